// output_view: shows a program's CP1251 output on this terminal as it arrives, and keeps a copy.
//
//   program | output_view CHARSET COPY_FILE
//
// Every byte read from standard input goes unchanged into COPY_FILE and, converted from CP1251
// to CHARSET (or unchanged when CHARSET is "raw"), to standard output at once, so that a prompt
// shows before the program waits for the keyboard. CP1251 has one byte per character, so each
// piece that arrives converts on its own.

#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <string>
#include <unistd.h>

namespace {

bool write_all(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Converts one piece; a byte that has no character in CP1251 is shown as '?'.
std::string convert_piece(iconv_t converter, const char* data, std::size_t size)
{
    std::string result;
    for (std::size_t i = 0; i < size; ++i) {
        char in_byte = data[i];
        char out[8];
        char* in = &in_byte;
        std::size_t in_left = 1;
        char* out_at = out;
        std::size_t out_left = sizeof out;
        if (iconv(converter, &in, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1))
            result += '?';
        else
            result.append(out, sizeof out - out_left);
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: output_view CHARSET|raw COPY_FILE\n");
        return 2;
    }
    bool raw = std::strcmp(argv[1], "raw") == 0;
    iconv_t converter = raw ? nullptr : iconv_open(argv[1], "CP1251");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "output_view: no conversion from CP1251 to %s\n", argv[1]);
        return 2;
    }
    std::FILE* copy = std::fopen(argv[2], "wb");
    if (!copy) {
        std::fprintf(stderr, "output_view: cannot write %s\n", argv[2]);
        return 2;
    }
    char buffer[4096];
    ssize_t got;
    while ((got = read(0, buffer, sizeof buffer)) > 0) {
        std::size_t size = static_cast<std::size_t>(got);
        std::fwrite(buffer, 1, size, copy);
        std::fflush(copy);
        if (raw) {
            write_all(1, buffer, size);
        } else {
            std::string shown = convert_piece(converter, buffer, size);
            write_all(1, shown.data(), shown.size());
        }
    }
    std::fclose(copy);
    return 0;
}
