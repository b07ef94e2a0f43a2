#include "case_files.h"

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

Snapshot snapshot(const fs::path& dir)
{
    Snapshot result;
    if (!fs::exists(dir))
        return result;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
        std::string name = it->path().lexically_relative(dir).string();
        if (it->is_symlink())
            result[name] = {true, fs::read_symlink(it->path()).string()};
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
