#ifndef RTL_CP1251_H
#define RTL_CP1251_H

#include <string>
#include <string_view>

namespace rtl {

// Converts UTF-8 text to Windows code page 1251, one byte per character. A character that
// the code page lacks, and a byte that is not valid UTF-8, become "?".
std::string utf8_to_cp1251(std::string_view utf8);

// Converts code page 1251 bytes to UTF-8. The one byte the code page leaves undefined, 0x98,
// becomes U+0098, so that every byte comes back unchanged.
std::string cp1251_to_utf8(std::string_view cp1251);

} // namespace rtl

#endif
