// replay_main: runs a function target on whole files, where AFL++'s libAFLDriver is not used.
//
//   TARGET              one input, read from standard input (how afl-fuzz hands it over)
//   TARGET PATH...      every file named, and every file in each folder named, one at a time
//
// A target reports a fault by crashing or through a sanitizer; otherwise the run ends with 0.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void run_on(const std::string& bytes)
{
    // A copy of its own, so that a read past the end of the input is caught.
    std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

std::string read_all(std::istream& in)
{
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void run_on_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    run_on(read_all(in));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 1) {
        run_on(read_all(std::cin));
        return 0;
    }
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file()) {
                    run_on_file(entry.path());
                    ++files;
                }
        } else if (std::filesystem::exists(path)) {
            run_on_file(path);
            ++files;
        }
    }
    std::cout << files << " inputs run\n";
    return 0;
}
