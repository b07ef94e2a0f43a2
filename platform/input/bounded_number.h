#ifndef BOUNDED_NUMBER_H
#define BOUNDED_NUMBER_H

#include <istream>

// Reading a number from a file or the keyboard within a fixed bound.
//
// `in >> value` takes every character that can continue the number: the library collects a
// floating-point number's characters in memory, and an endless stream of digits never ends
// an integer. `in >> bounded(value)` reads exactly as `in >> value` does, but a number longer
// than longest_number characters fails the stream after that many characters, as a number
// that does not read fails it. So a read takes a small, fixed amount of memory and always ends.

// The longest number read, in characters; far more than any value of the types needs.
constexpr std::streamsize longest_number = 4096;

template<typename Number> struct BoundedNumber {
    Number& value;
};

template<typename Number> BoundedNumber<Number> bounded(Number& value)
{
    return BoundedNumber<Number> {value};
}

// Defined for bool, int, float and double.
template<typename Number> std::istream& operator>>(std::istream& in, BoundedNumber<Number> number);

#endif
