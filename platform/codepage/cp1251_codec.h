#ifndef CP1251_CODEC_H
#define CP1251_CODEC_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The one conversion between UTF-8 and Windows code page 1251 that the project's tools and the
// record files share. It is built on iconv on Linux and on the Windows API on Windows.
namespace cp1251 {

// The CP1251 form of a UTF-8 text, and where the first character was that did not convert.
struct FromUtf8 {
    std::string text;
    std::optional<std::size_t> first_failure; // byte offset in the UTF-8 text
};

// Converts UTF-8 text to CP1251, one byte per character. A character that the code page lacks,
// and a byte that is not valid UTF-8, become "?" each.
FromUtf8 from_utf8(std::string_view utf8);

// Converts CP1251 bytes to UTF-8. The one byte the code page leaves undefined, 0x98, becomes
// U+0098, so that every byte comes back unchanged through from_utf8.
std::string to_utf8(std::string_view cp1251);

} // namespace cp1251

#endif
