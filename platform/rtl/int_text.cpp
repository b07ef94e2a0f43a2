/*
 * Parses a number in one pass from left to right: blanks are skipped, the prefix selects
 * hexadecimal or decimal, and the chosen converter receives the index just after the blanks or the
 * hexadecimal prefix. The converters return 0 or the position that stopped them, and set value
 * only once the whole text has been accepted.
 */
#include "rtl/int_text.h"

#include <cstddef>
#include <limits>

namespace rtl {

namespace {

int hex_digit_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Positions in the result count from 1.
int position_of(std::size_t index)
{
    return static_cast<int>(index) + 1;
}

int convert_hex(std::string_view text, std::size_t i, std::int32_t& value)
{
    const std::size_t first_digit = i;
    std::uint32_t bits = 0;
    for (; i < text.size(); ++i) {
        int digit = hex_digit_value(text[i]);
        // A ninth digit is refused before it can push bits out of the 32: "$123456789" gives 10.
        if (digit < 0 || i - first_digit == 8)
            return position_of(i);
        bits = bits * 16 + static_cast<std::uint32_t>(digit);
    }
    // A prefix without digits, such as "$", gives 2, one past the end.
    if (i == first_digit)
        return position_of(i);
    value = static_cast<std::int32_t>(bits); // eight digits may set the sign bit, as intended
    return 0;
}

int convert_decimal(std::string_view text, std::size_t i, std::int32_t& value)
{
    bool negative = false;
    // Reading text[i] needs i inside the text, which text_to_int32 ensures by returning early on
    // blank text.
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t first_digit = i;
    // The magnitude may reach 2^31 for a negative number; 64 bits hold that without overflow.
    const std::int64_t limit = std::int64_t {std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!is_digit(text[i]))
            return position_of(i);
        magnitude = magnitude * 10 + (text[i] - '0');
        // Testing after each digit keeps magnitude far below the 64-bit limit. "2147483648" stops
        // at position 10, while "-2147483648" passes.
        if (magnitude > limit)
            return position_of(i);
    }
    if (i == first_digit)
        return position_of(i);
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return 0;
}

} // namespace

int text_to_int32(std::string_view text, std::int32_t& value)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i == text.size())
        return position_of(i);
    if (text[i] == '$' || text[i] == 'x' || text[i] == 'X')
        return convert_hex(text, i + 1, value);
    // Tested before decimal, which would take the 0 and stop at the x.
    if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        return convert_hex(text, i + 2, value);
    return convert_decimal(text, i, value);
}

} // namespace rtl
