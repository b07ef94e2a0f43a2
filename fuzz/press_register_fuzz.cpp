// press_register_fuzz: the register's reading of a record file and its three searches, on a file
// of any bytes, such as another program may have left under the typed name.
//
// The input is two search keys as they lie in a record (31 bytes each: a length byte, which may
// claim more than 30 characters, and the characters), then the bytes of the file. Each search
// runs to its end; none may find more publications than the file holds or fail to return.

#include "Unit1.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The file the searches read, in the working directory; removed after each input.
const char* const register_file = "press_register_fuzz.dat";

ShortText30 key_from(const std::uint8_t* bytes)
{
    ShortText30 key;
    std::memcpy(&key, bytes, sizeof key);
    return key;
}

// The publications a search shows one by one: the first, then each next, until none is left.
template<typename First, typename Next> long count_shown(First first, Next next, long most)
{
    long shown = 0;
    for (bool found = first(); found; found = next()) {
        from_short_text(FoundTitle); // what Form5 shows of each
        if (++shown > most)
            std::abort();
    }
    return shown;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t key_size = sizeof(ShortText30);
    if (size < 2 * key_size)
        return 0;
    const ShortText30 house = key_from(data);
    const ShortText30 periodicity = key_from(data + key_size);
    {
        std::ofstream file(register_file, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data + 2 * key_size),
            static_cast<std::streamsize>(size - 2 * key_size));
    }

    PubFile.bind(register_file);
    if (OpenExisting() != 0)
        std::abort();
    const long records = PubFile.record_count();
    count_shown([&] { return FindDailyOfHouse(house); }, [] { return NextDailyOfHouse(); }, records);
    count_shown([&] { return FindTopOfPeriodicity(periodicity); }, [] { return false; }, records);
    count_shown([] { return FindTopHouse(); }, [] { return NextOfHouse(FoundHouse); }, records);
    CloseFile();
    std::filesystem::remove(register_file);
    return 0;
}
