// The codec on iconv, which comes with the C library.
#include "codepage/cp1251_codec.h"

#include "codepage/iconv_converter.h"
#include "codepage/utf8_sequence.h"

#include <stdexcept>

namespace cp1251 {

namespace {

// The codec cannot do without its converter: iconv knows CP1251 wherever glibc is.
void require_open(const IconvConverter& converter, const char* to, const char* from)
{
    if (!converter.is_open())
        throw std::runtime_error(std::string("iconv has no conversion from ") + from + " to " + to);
}

} // namespace

FromUtf8 from_utf8(std::string_view utf8)
{
    IconvConverter converter("CP1251", "UTF-8");
    require_open(converter, "CP1251", "UTF-8");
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
    IconvConverter converter("UTF-8", "CP1251");
    require_open(converter, "UTF-8", "CP1251");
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
