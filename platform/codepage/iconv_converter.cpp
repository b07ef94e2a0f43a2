/*
 * Wraps one iconv descriptor and turns its differing treatment of unconvertible characters into
 * one result: the output stops just before the first such character. A fast pass converts in bulk;
 * if iconv reports that it substituted anything, that output is dropped and the text is converted
 * again character by character. Callers check is_open() before converting.
 */
#include "iconv_converter.h"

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
    // Kept apart from out, so that a pass with substitutes in it leaves no trace there.
    std::string whole;
    bool replaced = false;
    const std::size_t used = convert_until_refused(text, whole, replaced);
    if (!replaced) {
        out += whole;
        return used;
    }
    return convert_exactly(text, out);
}

std::size_t IconvConverter::convert_until_refused(std::string_view text, std::string& out, bool& replaced)
{
    char* in = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    char piece[256];
    while (in_left > 0) {
        char* piece_end = piece;
        std::size_t piece_left = sizeof piece;
        std::size_t status = iconv(descriptor, &in, &in_left, &piece_end, &piece_left);
        out.append(piece, static_cast<std::size_t>(piece_end - piece));
        // E2BIG only means piece is full, and iconv has moved in past what it converted, so the
        // loop goes on. Any other error leaves in at the refused byte, which makes the returned
        // count its offset.
        if (status == static_cast<std::size_t>(-1) && errno != E2BIG)
            break;
        if (status != static_cast<std::size_t>(-1) && status > 0)
            replaced = true;
    }
    return text.size() - in_left;
}

std::size_t IconvConverter::convert_exactly(std::string_view text, std::string& out)
{
    iconv(descriptor, nullptr, nullptr, nullptr, nullptr); // back to the initial state
    std::size_t at = 0;
    while (at < text.size()) {
        // The shortest stretch that makes a whole character: iconv says EINVAL to a part of one.
        std::size_t length = 1;
        std::size_t status = 0;
        char piece[16];
        char* piece_end = piece;
        for (;; ++length) {
            char* in = const_cast<char*>(text.data() + at);
            std::size_t in_left = length;
            piece_end = piece;
            std::size_t piece_left = sizeof piece;
            status = iconv(descriptor, &in, &in_left, &piece_end, &piece_left);
            // A two-byte letter gives EINVAL at length 1 and converts at length 2; a sequence cut
            // off by the end of text stops here too.
            if (status != static_cast<std::size_t>(-1) || errno != EINVAL || at + length == text.size())
                break;
        }
        // A positive status counts inexact conversions, so a substitute ends the run like an
        // error, before piece is appended.
        if (status != 0)
            break;
        out.append(piece, static_cast<std::size_t>(piece_end - piece));
        at += length;
    }
    return at;
}

void IconvConverter::finish(std::string& out)
{
    char piece[256];
    char* piece_end = piece;
    std::size_t piece_left = sizeof piece;
    iconv(descriptor, nullptr, nullptr, &piece_end, &piece_left);
    out.append(piece, static_cast<std::size_t>(piece_end - piece));
}
