#ifndef CASE_RUNNER_CASE_FILES_H
#define CASE_RUNNER_CASE_FILES_H

// Reading and writing the files of a case, and what a directory holds.

#include "scratch_folder.h"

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

// A scratch folder that holds an empty working directory, work(), for one run of a program.
class Scratch : public ScratchFolder {
public:
    Scratch() : ScratchFolder("demos_case") { fs::create_directory(work()); }
    fs::path work() const { return path() / "work"; }
};

#endif
