// The codec for the web build. Its C library's iconv (musl's) writes "*" for a character that
// CP1251 lacks, and tells no failure; so only its decoding of the 256 bytes is taken, and the
// conversion to CP1251 looks each character up among what the bytes decode to.
#include "cp1251_codec.h"

#include "iconv_converter.h"
#include "utf8_sequence.h"

#include <array>
#include <stdexcept>
#include <unordered_map>

namespace cp1251 {

namespace {

struct Table {
    std::array<std::string, 256> utf8_of_byte;
    std::unordered_map<std::string, char> byte_of_utf8;
};

const Table& table()
{
    static const Table made = [] {
        IconvConverter converter("UTF-8", "CP1251");
        if (!converter.is_open())
            throw std::runtime_error("iconv has no conversion from CP1251 to UTF-8");
        Table table;
        for (int value = 0; value < 256; ++value) {
            const char byte = static_cast<char>(value);
            std::string& utf8 = table.utf8_of_byte[static_cast<std::size_t>(value)];
            if (byte == undefined_byte || converter.convert(std::string_view(&byte, 1), utf8) != 1)
                utf8 = undefined_byte_utf8;
            table.byte_of_utf8.emplace(utf8, byte);
        }
        return table;
    }();
    return made;
}

} // namespace

FromUtf8 from_utf8(std::string_view utf8)
{
    FromUtf8 result;
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::string_view rest = utf8.substr(at);
        std::size_t length = utf8_sequence_length(rest);
        auto found = length > 0 ? table().byte_of_utf8.find(std::string(rest.substr(0, length)))
                                : table().byte_of_utf8.end();
        if (found == table().byte_of_utf8.end() && !result.first_failure)
            result.first_failure = at;
        result.text += found != table().byte_of_utf8.end() ? found->second : '?';
        at += length > 0 ? length : 1;
    }
    return result;
}

std::string to_utf8(std::string_view bytes)
{
    std::string result;
    for (char byte : bytes)
        result += table().utf8_of_byte[static_cast<unsigned char>(byte)];
    return result;
}

} // namespace cp1251
