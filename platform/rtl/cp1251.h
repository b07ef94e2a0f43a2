#ifndef RTL_CP1251_H
#define RTL_CP1251_H

// The run-time library's names for the project's one CP1251 codec (platform/codepage), with
// which the register converts the texts of its records.

#include "codepage/cp1251_codec.h"

#include <string>
#include <string_view>

namespace rtl {

// Converts UTF-8 text to Windows code page 1251, one byte per character. A character that
// the code page lacks, and a byte that is not valid UTF-8, become "?".
inline std::string utf8_to_cp1251(std::string_view utf8)
{
    return cp1251::from_utf8(utf8).text;
}

// Converts code page 1251 bytes to UTF-8; every byte comes back unchanged through utf8_to_cp1251.
inline std::string cp1251_to_utf8(std::string_view cp1251)
{
    return cp1251::to_utf8(cp1251);
}

} // namespace rtl

#endif
