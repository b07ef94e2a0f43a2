// int_text_fuzz: the register's conversion of a typed text to a 32-bit integer, on any bytes.
//
// Besides running clean under the sanitizers, every result must keep the function's promises:
// a failure names a position inside the text or one past its end and leaves the value alone,
// and a value that was accepted comes back unchanged from its own decimal text.

#include "rtl/int_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::int32_t untouched = 0x5eed;
    std::int32_t value = untouched;
    int position = rtl::text_to_int32(text, value);

    if (position < 0 || static_cast<std::size_t>(position) > size + 1)
        std::abort();
    if (position != 0) {
        if (value != untouched)
            std::abort();
        return 0;
    }
    std::int32_t again = 0;
    if (rtl::text_to_int32(std::to_string(value), again) != 0 || again != value)
        std::abort();
    return 0;
}
