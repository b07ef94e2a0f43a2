#ifndef TESTS_SCRATCH_FOLDER_H
#define TESTS_SCRATCH_FOLDER_H

// What the tests share for their files: a scratch folder of their own, and a file's bytes read
// and written whole. Header only, so that any test can use it without a library.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

// The bytes of the file at path; throws when it cannot be read.
inline std::string read_bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Makes the file at path hold exactly bytes; throws when it cannot be written.
inline void write_bytes(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// A new folder of its own in the temporary folder (TMPDIR on Linux), removed with all it holds
// when the ScratchFolder goes, unless keep() was called or DEMOS_KEEP_SCRATCH is set: then it
// stays, and its path is printed, for a look at what a failed test left.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view prefix = "demos_test") : path_(make_new(prefix)) { }
    ~ScratchFolder()
    {
        if (kept_ || std::getenv("DEMOS_KEEP_SCRATCH")) {
            std::cerr << "  scratch kept in " << path_.string() << '\n';
            return;
        }
        std::error_code ignored; // a destructor must not throw; a leftover in TMPDIR is harmless
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const fs::path& name) const { return path_ / name; }
    void keep() { kept_ = true; }

private:
    // create_directory makes the folder only when no other has its name, so two tests that draw
    // the same name at once cannot share it.
    static fs::path make_new(std::string_view prefix)
    {
        static std::mt19937_64 draw {std::random_device {}()};
        for (int attempt = 0; attempt < 100; ++attempt) {
            fs::path candidate =
                fs::temp_directory_path() / (std::string(prefix) + "." + std::to_string(draw()));
            if (fs::create_directory(candidate))
                return candidate;
        }
        throw std::runtime_error("cannot make a scratch folder in " + fs::temp_directory_path().string());
    }

    fs::path path_;
    bool kept_ = false;
};

#endif
