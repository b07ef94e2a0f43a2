#ifndef LITERAL_ESCAPES_H
#define LITERAL_ESCAPES_H

// The CP1251 bytes of a C++ source's narrow literals, written as escapes, for a compiler that
// writes literals in UTF-8 only (Clang): each non-ASCII character of a string or character
// literal without an encoding prefix becomes the octal escape of its CP1251 byte, as GCC's
// -fexec-charset=CP1251 writes it. An octal escape takes three digits at most, so the digit or
// letter that follows it stays a character of its own. A raw string is split around its
// non-ASCII characters into raw and plain pieces, a blank apart, which the compiler joins
// again. Comments, header names, and the literals of u8, u, U and L keep their UTF-8; every
// line stays on its line.

#include <cstddef>
#include <string>
#include <string_view>

struct EscapedSource {
    std::string text;
    std::string error; // empty when the source converted; else what stopped it
    std::size_t error_line = 0; // from 1
};

EscapedSource escape_cp1251_literals(std::string_view source);

// The copy of the source named source_name that Clang reads in its place: its literals
// rewritten, or, when one cannot be, the source as it is under an #error that names that
// literal's line. A compile that reads the copy then stops there, as GCC's does, and the
// sources that no CP1251 target compiles are left alone. A #line keeps the lines' numbers.
std::string cp1251_copy(std::string_view source_name, std::string_view source);

#endif
