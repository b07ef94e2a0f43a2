// console_text_fuzz: the conversion of CP1251 text for the console, on any bytes and charsets.
//
// The first byte of the input picks the console's character set, the rest is the text. The
// converted text must fill exactly the length that oem_length promised, and a buffer too short
// for it must be written within its bounds (AddressSanitizer watches the exact-size buffers).

#include "console/console_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const charsets[] = {"UTF-8", "CP866", "CP1251", "ISO-8859-1", "KOI8-R", "ASCII", "no such set",
    "", "UTF-16", "UTF-32", "UCS-2", "UCS-4", "UTF-16LE"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string charset = charsets[data[0] % std::size(charsets)];
    // The functions take a zero-terminated text, so a zero byte in the input ends it.
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::size_t length = oem_length(text.c_str(), charset);
    std::vector<char> oem(length + 1, 'X');
    char_to_oem(text.c_str(), oem.data(), oem.size(), charset);
    if (oem[length] != '\0' || std::strlen(oem.data()) != length)
        std::abort();

    std::size_t short_size = length / 2 + 1;
    std::vector<char> too_short(short_size, 'X');
    char_to_oem(text.c_str(), too_short.data(), too_short.size(), charset);
    return 0;
}
