#ifndef RTL_INT_TEXT_H
#define RTL_INT_TEXT_H

#include <cstdint>
#include <string_view>

namespace rtl {

// Converts a text to a 32-bit signed integer, as the course's run-time library does.
//
// Accepted: leading blanks, then either an optional + or - and decimal digits whose value lies
// in the 32-bit signed range, or, with no sign, $, x, X, 0x or 0X followed by one to eight
// hexadecimal digits (eight digits may give a negative value, as the bits say). Nothing may
// follow the digits. Returns 0 and sets value on success; otherwise returns the position,
// counted from 1, of the first character that could not be used (one past the end when the
// text stops too early) and leaves value alone.
int text_to_int32(std::string_view text, std::int32_t& value);

} // namespace rtl

#endif
