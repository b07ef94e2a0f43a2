// The codec on iconv, which comes with the C library.
#include "cp1251_codec.h"

#include "utf8_sequence.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace cp1251 {

namespace {

// One iconv conversion descriptor, closed when it goes.
class Converter {
public:
    Converter(const char* to, const char* from) : descriptor(iconv_open(to, from))
    {
        if (descriptor == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv has no conversion from ") + from + " to " + to);
    }
    ~Converter() { iconv_close(descriptor); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much of text as it can onto out; returns the number of bytes of text used.
    std::size_t convert(std::string_view text, std::string& out)
    {
        char* in = const_cast<char*>(text.data());
        std::size_t in_left = text.size();
        char piece[256];
        while (in_left > 0) {
            char* piece_end = piece;
            std::size_t piece_left = sizeof piece;
            std::size_t status = iconv(descriptor, &in, &in_left, &piece_end, &piece_left);
            out.append(piece, static_cast<std::size_t>(piece_end - piece));
            if (status == static_cast<std::size_t>(-1) && errno != E2BIG)
                break;
        }
        return text.size() - in_left;
    }

private:
    iconv_t descriptor;
};

} // namespace

FromUtf8 from_utf8(std::string_view utf8)
{
    Converter converter("CP1251", "UTF-8");
    FromUtf8 result;
    std::size_t at = 0;
    while (at < utf8.size()) {
        at += converter.convert(utf8.substr(at), result.text);
        if (at == utf8.size())
            break;
        std::string_view rest = utf8.substr(at);
        if (rest.starts_with(undefined_byte_utf8)) {
            result.text += undefined_byte;
            at += undefined_byte_utf8.size();
            continue;
        }
        if (!result.first_failure)
            result.first_failure = at;
        result.text += '?';
        std::size_t length = utf8_sequence_length(rest);
        at += length > 0 ? length : 1;
    }
    return result;
}

std::string to_utf8(std::string_view bytes)
{
    Converter converter("UTF-8", "CP1251");
    std::string result;
    std::size_t at = 0;
    while (at < bytes.size()) {
        at += converter.convert(bytes.substr(at), result);
        if (at == bytes.size())
            break;
        // Only the undefined byte stops the conversion: every other byte is a character.
        result += undefined_byte_utf8;
        ++at;
    }
    return result;
}

} // namespace cp1251
