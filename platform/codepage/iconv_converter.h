#ifndef CODEPAGE_ICONV_CONVERTER_H
#define CODEPAGE_ICONV_CONVERTER_H

// The one wrapper of iconv, the C library's conversion between character sets, for the codec
// and the console text of the Linux and the web builds.

#include <cstddef>
#include <iconv.h>
#include <string>
#include <string_view>

// One iconv conversion descriptor, closed when it goes.
class IconvConverter {
public:
    // A converter from the charset named from to the one named to; is_open() tells whether
    // iconv knows that conversion.
    IconvConverter(const char* to, const char* from);
    ~IconvConverter();
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    bool is_open() const;

    // Converts as much of text as it can onto out, up to its end or to the first byte that does
    // not convert; returns the number of bytes of text used.
    std::size_t convert(std::string_view text, std::string& out);

    // Puts onto out what ends a shift state, for a charset that has one.
    void finish(std::string& out);

private:
    // As iconv converts: up to the first byte it refuses (glibc's way with a character that the
    // target lacks). replaced tells whether it wrote a stand-in for such a character instead
    // and went on, as musl's iconv (the web build's) writes '*'.
    std::size_t convert_until_refused(std::string_view text, std::string& out, bool& replaced);
    // One character at a time, up to the first that does not convert exactly.
    std::size_t convert_exactly(std::string_view text, std::string& out);

    iconv_t descriptor;
};

#endif
