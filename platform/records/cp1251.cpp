#include "cp1251.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace rtl {

namespace {

// The characters of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are А to я in order.
constexpr std::array<char32_t, 64> upper_half = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
};

char32_t character_of(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return 0x0410 + (byte - 0xC0);
    return upper_half[byte - 0x80];
}

char byte_of(char32_t character)
{
    if (character < 0x80)
        return static_cast<char>(character);
    if (character >= 0x0410 && character <= 0x044F)
        return static_cast<char>(0xC0 + (character - 0x0410));
    auto found = std::find(upper_half.begin(), upper_half.end(), character);
    if (found == upper_half.end())
        return '?';
    return static_cast<char>(0x80 + (found - upper_half.begin()));
}

// Reads one UTF-8 sequence at i and moves i past it. An invalid sequence yields U+FFFD
// and moves on by one byte, so that no input can make the loop stall or run past the end.
char32_t next_character(std::string_view utf8, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = lead < 0x80  ? 1
        : (lead >> 5) == 0x6  ? 2
        : (lead >> 4) == 0xE  ? 3
        : (lead >> 3) == 0x1E ? 4
                              : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t character = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto follow = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
        if ((follow & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        character = (character << 6) | (follow & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return character;
}

void append_utf8(std::string& out, char32_t character)
{
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

} // namespace

std::string utf8_to_cp1251(std::string_view utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();)
        out += byte_of(next_character(utf8, i));
    return out;
}

std::string cp1251_to_utf8(std::string_view cp1251)
{
    std::string out;
    for (char byte : cp1251)
        append_utf8(out, character_of(static_cast<unsigned char>(byte)));
    return out;
}

} // namespace rtl
