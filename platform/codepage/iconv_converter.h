#ifndef CODEPAGE_ICONV_CONVERTER_H
#define CODEPAGE_ICONV_CONVERTER_H

// The one wrapper of iconv, the C library's conversion between character sets, for the codec
// and the console text of the Linux build.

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
    iconv_t descriptor;
};

#endif
