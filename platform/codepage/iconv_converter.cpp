#include "codepage/iconv_converter.h"

#include <cerrno>

namespace {

const iconv_t not_open = reinterpret_cast<iconv_t>(-1);

} // namespace

IconvConverter::IconvConverter(const char* to, const char* from) : descriptor(iconv_open(to, from))
{
}

IconvConverter::~IconvConverter()
{
    if (is_open())
        iconv_close(descriptor);
}

bool IconvConverter::is_open() const
{
    return descriptor != not_open;
}

std::size_t IconvConverter::convert(std::string_view text, std::string& out)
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

void IconvConverter::finish(std::string& out)
{
    char piece[256];
    char* piece_end = piece;
    std::size_t piece_left = sizeof piece;
    iconv(descriptor, nullptr, nullptr, &piece_end, &piece_left);
    out.append(piece, static_cast<std::size_t>(piece_end - piece));
}
