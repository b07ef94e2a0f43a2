#ifndef CASE_RUNNER_CASE_FILES_H
#define CASE_RUNNER_CASE_FILES_H

// Reading and writing the files of a case, and what a directory holds.

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A case that cannot be run or compared at all, as opposed to a run that differs.
struct CaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string read_file(const fs::path& path);
void write_file(const fs::path& path, const std::string& content);
std::optional<std::string> read_optional(const fs::path& path);

// The lines of a text that are not empty.
std::vector<std::string> lines_of(const std::string& text);

// One thing in a directory: a regular file's bytes, or a link's target.
struct Entry {
    bool is_link;
    std::string content;
    bool operator==(const Entry&) const = default;
};

// What a directory holds, by relative path; an empty one when the directory does not exist.
using Snapshot = std::map<std::string, Entry>;
Snapshot snapshot(const fs::path& dir);

// Copies a directory's contents into another, links as links; nothing when from does not exist.
void seed(const fs::path& from, const fs::path& to);

// Makes a new directory of its own under TMPDIR (or /tmp), named from prefix.
fs::path make_temporary_directory(const std::string& prefix);

// A scratch directory, removed when it goes unless DEMOS_KEEP_SCRATCH is set or keep() was
// called; it holds an empty working directory, work().
class Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    fs::path work() const { return path_ / "work"; }
    fs::path operator/(const char* name) const { return path_ / name; }
    void keep() { kept_ = true; }

private:
    fs::path path_;
    bool kept_ = false;
};

#endif
