#include "case_files.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CaseError("cannot read " + path.string());
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void write_file(const fs::path& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
    if (!out)
        throw CaseError("cannot write " + path.string());
}

std::optional<std::string> read_optional(const fs::path& path)
{
    if (!fs::exists(path))
        return std::nullopt;
    return read_file(path);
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
            result[name] = {false, read_file(it->path())};
    }
    return result;
}

void seed(const fs::path& from, const fs::path& to)
{
    if (fs::exists(from))
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

fs::path make_temporary_directory(const std::string& prefix)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string dir_template = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + ".XXXXXX";
    if (!mkdtemp(dir_template.data()))
        throw CaseError("cannot make a temporary directory");
    return dir_template;
}

Scratch::Scratch() : path_(make_temporary_directory("demos_case"))
{
    fs::create_directory(work());
}

Scratch::~Scratch()
{
    if (kept_ || std::getenv("DEMOS_KEEP_SCRATCH"))
        std::cout << "  scratch kept in " << path_.string() << '\n';
    else
        fs::remove_all(path_);
}
