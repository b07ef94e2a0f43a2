// On Windows the floor is a loop of ReadFile over the file in blocks of 256 KiB, in the same
// process: no lock, no size, no records, only the reads.

#include "plain_read.h"

#include <windows.h>

#include <cstdio>
#include <vector>

const PlainRead plain_read {"ReadFile, 256 KiB a block", 2.0};

void read_plainly(const std::filesystem::path& name)
{
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "register_bench: cannot open %ls\n", name.c_str());
        return;
    }
    std::vector<char> block(256 * 1024);
    DWORD got = 0;
    while (ReadFile(file, block.data(), static_cast<DWORD>(block.size()), &got, nullptr) && got > 0) { }
    CloseHandle(file);
}
