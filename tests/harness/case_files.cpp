#include "case_files.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

std::optional<std::string> read_optional(const fs::path& path)
{
    if (!fs::exists(path))
        return std::nullopt;
    return read_bytes(path);
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

namespace {

constexpr std::size_t large_file_head = 64;

// The eight bytes at bytes as one number, or the last few when fewer are left.
std::uint64_t word_at(const char* bytes, std::size_t left)
{
    std::uint64_t word = 0;
    if (left >= sizeof word)
        std::memcpy(&word, bytes, sizeof word);
    else
        std::memcpy(&word, bytes, left);
    return word;
}

// A large file's entry, read a block at a time: its first bytes, its size and the FNV-1a digest
// of its bytes taken eight at a time, which tells a changed file from an unchanged one.
Entry large_file_entry(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::vector<char> block(1 << 16);
    Entry entry {false, "", LargeFile {0, 14695981039346656037u}};
    LargeFile& large = *entry.large;
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        auto count = static_cast<std::size_t>(in.gcount());
        if (large.size == 0)
            entry.content.assign(block.data(), std::min(count, large_file_head));
        for (std::size_t at = 0; at < count; at += sizeof(std::uint64_t))
            large.digest = (large.digest ^ word_at(block.data() + at, count - at)) * 1099511628211u;
        large.size += count;
    }
    if (in.bad())
        throw std::runtime_error("cannot read " + path.string());
    return entry;
}

} // namespace

Snapshot snapshot(const fs::path& dir)
{
    Snapshot result;
    if (!fs::exists(dir))
        return result;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
        std::string name = it->path().lexically_relative(dir).string();
        if (it->is_symlink())
            result[name] = {true, fs::read_symlink(it->path()).string()};
        else if (it->is_regular_file() && it->file_size() > whole_file_limit)
            result[name] = large_file_entry(it->path());
        else if (it->is_regular_file())
            result[name] = {false, read_bytes(it->path())};
    }
    return result;
}

void seed(const fs::path& from, const fs::path& to)
{
    if (fs::exists(from))
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}
