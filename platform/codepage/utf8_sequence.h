#ifndef CP1251_UTF8_SEQUENCE_H
#define CP1251_UTF8_SEQUENCE_H

#include <cstddef>
#include <string_view>

namespace cp1251 {

// The length of the well-formed UTF-8 sequence at the start of text, or 0 when there is none:
// when a character does not convert, the converters skip the whole of it, or one byte of junk.
inline std::size_t utf8_sequence_length(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = lead < 0x80 ? 1
        : (lead >> 5) == 0x6         ? 2
        : (lead >> 4) == 0xE         ? 3
        : (lead >> 3) == 0x1E        ? 4
                                     : 0;
    if (length == 0 || length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80)
            return 0;
    return length;
}

// U+0098 in UTF-8, the character that stands for the byte 0x98.
inline constexpr std::string_view undefined_byte_utf8 = "\xC2\x98";
inline constexpr char undefined_byte = '\x98';

} // namespace cp1251

#endif
