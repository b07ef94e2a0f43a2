#ifndef CASE_RUNNER_CASE_FILES_H
#define CASE_RUNNER_CASE_FILES_H

// Reading and writing the files of a case, and what a directory holds.

#include "scratch_folder.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A case that cannot be run or compared at all, as opposed to a run that differs.
struct CaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The bytes of the file at path, or nothing when there is no such file.
std::optional<std::string> read_optional(const fs::path& path);

// The lines of a text that are not empty.
std::vector<std::string> lines_of(const std::string& text);

// A file too large to hold in memory as a whole (one given with ./demos run --with, say): its
// size and a digest of its bytes, read block by block.
struct LargeFile {
    std::uintmax_t size;
    std::uint64_t digest;
    bool operator==(const LargeFile&) const = default;
};

// One thing in a directory: a regular file's bytes, or a link's target. Of a file larger than
// whole_file_limit, content holds only its first bytes, and large tells the rest.
struct Entry {
    bool is_link;
    std::string content;
    std::optional<LargeFile> large = std::nullopt;
    bool operator==(const Entry&) const = default;
};
constexpr std::uintmax_t whole_file_limit = 16 << 20;

// What a directory holds, by relative path; an empty one when the directory does not exist.
using Snapshot = std::map<std::string, Entry>;
Snapshot snapshot(const fs::path& dir);

// Copies a directory's contents into another, links as links; nothing when from does not exist.
void seed(const fs::path& from, const fs::path& to);

// A scratch folder that holds an empty working directory, work(), for one run of a program.
class Scratch : public ScratchFolder {
public:
    Scratch() : ScratchFolder("demos_case") { fs::create_directory(work()); }
    fs::path work() const { return path() / "work"; }
};

#endif
