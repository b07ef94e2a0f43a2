// case_runner test, seed and what every command does with a case: seed its working directory,
// run its program, and compare the run with what the case expects.
//
//   case_runner test [--in WORK_DIR] PROGRAM CASE_DIR PROGRAM_DIR
//       Seeds a fresh scratch directory, runs PROGRAM there and compares the run with the case.
//       --in: runs PROGRAM in WORK_DIR as it is instead, as a user does in a folder that holds
//       the program and its data: WORK_DIR must hold the files the case is seeded with, and
//       what else it holds must stay as it is.
//   case_runner seed [--with FILE NAME]... PROGRAM_DIR WORK_DIR
//       Makes WORK_DIR afresh and puts PROGRAM_DIR/data's files in it, and each FILE as NAME (a
//       FILE may lie in WORK_DIR itself).

#include "case_runner.h"
#include "codepage/cp1251_codec.h"
#include "program_run.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <ostream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
namespace {

std::string to_cp1251_strictly(const std::string& utf8, const std::string& what)
{
    cp1251::FromUtf8 converted = cp1251::from_utf8(utf8);
    if (converted.first_failure)
        throw CaseError(what + ": byte " + std::to_string(*converted.first_failure) +
            " cannot be converted from UTF-8 to CP1251");
    return converted.text;
}

// Shows a unified diff of two texts, lines 3 to 60 of diff's output, each line set off.
void show_diff(const std::string& expected, const std::string& actual, std::ostream& out)
{
    ScratchFolder dir("demos_diff");
    write_bytes(dir / "expected", expected);
    write_bytes(dir / "actual", actual);
    Command diff {{"diff", "-u", "--label", "expected", "--label", "actual", (dir / "expected").string(),
                      (dir / "actual").string()},
        {}, dir.path()};
    Ending ending = run_with_files(diff, "/dev/null", dir / "diff", "/dev/null");
    if (ending.signal || ending.exit_status != 1) {
        out << "    (diff could not be shown)\n";
        return;
    }
    std::string lines = read_bytes(dir / "diff");
    for (std::size_t at = 0, line = 1; at < lines.size() && line <= 60; ++line) {
        std::size_t end = std::min(lines.find('\n', at), lines.size());
        if (line >= 3)
            out << "    " << lines.substr(at, end - at) << "|\n";
        at = end + 1;
    }
}

fs::path stdin_of(const fs::path& case_dir)
{
    return fs::exists(case_dir / "stdin") ? case_dir / "stdin" : fs::path("/dev/null");
}

// The N of the case's fail_new: a whole number from 1 up, alone on its line.
std::string failing_allocation_of(const fs::path& case_dir)
{
    std::string text = read_bytes(case_dir / "fail_new");
    std::vector<std::string> lines = lines_of(text);
    bool is_count = lines.size() == 1 && lines[0].size() <= 9 &&
        lines[0].find_first_not_of("0123456789") == std::string::npos && std::stol(lines[0]) >= 1;
    if (!is_count)
        throw CaseError((case_dir / "fail_new").string() + " must hold one whole number N from 1 up, " +
            "for the N-th allocation to fail; it holds \"" +
            text.substr(0, text.find_last_not_of(" \n") + 1) + "\"");
    return lines[0];
}

// Collects what differs between the case and the run; a quiet one (no report) only counts.
class Comparison {
public:
    explicit Comparison(std::ostream* report) : report_(report) { }

    bool matches() const { return failures_ == 0; }

    void fail(const std::string& message)
    {
        ++failures_;
        if (report_)
            *report_ << "  " << message << '\n';
    }

    // Compares two CP1251 texts and shows a unified diff of their readable forms.
    void compare_text(const std::string& what, const std::string& expected, const std::string& actual)
    {
        if (expected == actual)
            return;
        fail(what + " differs (- expected, + actual):");
        if (report_)
            show_diff(for_diff(expected), for_diff(actual), *report_);
    }

    void compare_bytes(const std::string& what, const std::string& expected, const std::string& actual)
    {
        if (expected == actual)
            return;
        std::size_t at = 0;
        while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
            ++at;
        fail(what + " differs from byte " + std::to_string(at) + " on (expected " +
            std::to_string(expected.size()) + " bytes, got " + std::to_string(actual.size()) + ")");
    }

private:
    std::ostream* report_;
    int failures_ = 0;
};

bool lies_inside(const fs::path& file, const fs::path& dir)
{
    if (!fs::exists(dir))
        return false;
    fs::path relative = fs::canonical(file).lexically_relative(fs::canonical(dir));
    return !relative.empty() && *relative.begin() != "..";
}

// Copies bytes of in to the same places in out, from at up to end or to in's end, whichever
// comes first; returns where it stopped.
off_t copy_stretch(int in, int out, off_t at, off_t end)
{
    char piece[1 << 16];
    while (at < end) {
        std::size_t wanted = static_cast<std::size_t>(std::min<off_t>(end - at, sizeof piece));
        ssize_t got = pread(in, piece, wanted, at);
        if (got == 0)
            break;
        if (got < 0 || pwrite(out, piece, static_cast<std::size_t>(got), at) != got)
            throw CaseError("cannot copy a file: " + std::string(std::strerror(errno)));
        at += got;
    }
    return at;
}

// The size of the copy of in, made in out: the stretches of data that in holds are copied, and
// its holes are left as holes, so a sparse file costs no more than the data it holds. A file that
// reports no size (those of /proc) is read to its end.
off_t copy_data(int in, int out)
{
    struct stat status { };
    if (fstat(in, &status) != 0)
        throw CaseError("cannot copy a file: " + std::string(std::strerror(errno)));
    if (status.st_size == 0)
        return copy_stretch(in, out, 0, std::numeric_limits<off_t>::max());
    off_t at = 0;
    while (at < status.st_size) {
        off_t data = lseek(in, at, SEEK_DATA);
        if (data < 0 && errno == ENXIO)
            return status.st_size; // a hole to the end
        if (data < 0)
            data = at; // a file system that tells no holes: all of it is data
        off_t hole = lseek(in, data, SEEK_HOLE);
        if (hole < 0)
            hole = status.st_size;
        at = copy_stretch(in, out, data, hole);
        if (at < hole)
            return at; // the file ended sooner than it said
    }
    return at;
}

// Copies the file from to the file to, replacing it.
void copy_whole(const fs::path& from, const fs::path& to)
{
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool copied = false;
    if (in >= 0 && out >= 0)
        copied = ftruncate(out, copy_data(in, out)) == 0;
    for (int fd : {in, out})
        if (fd >= 0)
            close(fd);
    if (!copied)
        throw CaseError("cannot copy " + from.string() + " to " + to.string());
}

// Makes dir an empty folder. One that is there is emptied, not made anew, since a shell may
// stand in it.
void empty_folder(const fs::path& dir)
{
    if (!fs::is_directory(fs::symlink_status(dir))) {
        fs::remove(dir);
        fs::create_directories(dir);
        return;
    }
    for (const auto& entry : fs::directory_iterator(dir))
        fs::remove_all(entry.path());
}

} // namespace

bool crlf_line_ends()
{
    const char* line_ends = std::getenv("DEMOS_LINE_ENDS");
    return line_ends && std::strcmp(line_ends, "crlf") == 0;
}

std::string expected_text(const std::string& utf8, const std::string& what)
{
    if (!crlf_line_ends())
        return to_cp1251_strictly(utf8, what);
    std::string with_crlf;
    for (char c : utf8) {
        if (c == '\n')
            with_crlf += '\r';
        with_crlf += c;
    }
    return to_cp1251_strictly(with_crlf, what);
}

std::string for_diff(const std::string& bytes)
{
    std::string shown;
    std::size_t at = 0;
    while (at <= bytes.size()) {
        std::size_t end = std::min(bytes.find('\x98', at), bytes.size());
        shown += cp1251::to_utf8(std::string_view(bytes).substr(at, end - at));
        if (end < bytes.size())
            shown += "\\x98";
        at = end + 1;
    }
    return shown;
}

fs::path seed_dir(const fs::path& case_dir, const fs::path& program_dir)
{
    if (fs::is_directory(case_dir / "before"))
        return case_dir / "before";
    return program_dir / "data";
}

bool on_windows()
{
    const char* platform = std::getenv("DEMOS_PLATFORM");
    return platform && std::strcmp(platform, "windows") == 0;
}

fs::path expectation_dir(const fs::path& case_dir)
{
    if (on_windows() && fs::is_directory(case_dir / "windows"))
        return case_dir / "windows";
    return case_dir;
}

std::string expected_stdout(const fs::path& case_dir)
{
    const fs::path expected = expectation_dir(case_dir);
    if (auto raw = read_optional(expected / "stdout.raw"))
        return *raw;
    return expected_text(read_optional(expected / "stdout").value_or(""), "stdout");
}

Snapshot expected_files(const fs::path& case_dir, const Snapshot& seeded)
{
    Snapshot expected = seeded;
    for (const auto& [name, entry] : snapshot(expectation_dir(case_dir) / "after")) {
        if (name.ends_with(".raw"))
            expected[name.substr(0, name.size() - 4)] = entry;
        else
            expected[name] = {
                entry.is_link, entry.is_link ? entry.content : expected_text(entry.content, "after/" + name)};
    }
    return expected;
}

int run_case(const fs::path& program, const fs::path& case_dir, const fs::path& program_dir,
    const fs::path& work_dir, const fs::path& stdout_file, const fs::path& stderr_file,
    const std::vector<std::string>& extra_environment)
{
    Command command = command_for(program, program_dir, work_dir);
    std::vector<std::string> environment;
    if (auto env = read_optional(case_dir / "env"))
        environment = lines_of(*env);
    if (fs::exists(case_dir / "fail_new"))
        environment.push_back("DEMOS_FAIL_NEW=" + failing_allocation_of(case_dir));
    environment.insert(environment.end(), command.environment.begin(), command.environment.end());
    environment.insert(environment.end(), extra_environment.begin(), extra_environment.end());
    command.environment = environment;
    Ending ending = run_with_files(command, stdin_of(case_dir), stdout_file, stderr_file);
    if (ending.signal)
        throw CaseError("the program was " + ending.described());
    return ending.exit_status;
}

bool compare_run(const fs::path& case_dir, const Snapshot& seeded, const fs::path& work_dir,
    const std::string& actual_stdout, const std::string& actual_stderr, int exit_status, std::ostream* report)
{
    Comparison comparison(report);
    const fs::path expected_dir = expectation_dir(case_dir);

    int expected_status = 0;
    if (auto code = read_optional(expected_dir / "exit_code"))
        expected_status = std::stoi(*code);
    if (exit_status != expected_status)
        comparison.fail(
            "exit code " + std::to_string(exit_status) + ", expected " + std::to_string(expected_status));

    if (fs::exists(expected_dir / "stdout.raw"))
        comparison.compare_bytes("standard output", expected_stdout(case_dir), actual_stdout);
    else
        comparison.compare_text("standard output", expected_stdout(case_dir), actual_stdout);

    if (!actual_stderr.empty())
        comparison.fail("the standard error stream is not empty:\n" + actual_stderr);

    Snapshot expected = expected_files(case_dir, seeded);
    Snapshot actual = snapshot(work_dir);
    for (const auto& [name, entry] : expected) {
        auto found = actual.find(name);
        if (found == actual.end())
            comparison.fail("file " + name + " is missing");
        else if (entry.is_link != found->second.is_link)
            comparison.fail("file " + name + " changed its kind");
        else if (entry.large || found->second.large) {
            if (!(entry == found->second))
                comparison.fail("file " + name + " differs; it is too large to show");
        } else if (fs::exists(expected_dir / "after" / (name + ".raw")))
            comparison.compare_bytes("file " + name, entry.content, found->second.content);
        else
            comparison.compare_text("file " + name, entry.content, found->second.content);
    }
    for (const auto& [name, entry] : actual)
        if (!expected.contains(name))
            comparison.fail("file " + name + " was written but is not expected");

    if (auto absent = read_optional(expected_dir / "absent"))
        for (const std::string& name : lines_of(*absent))
            if (fs::exists(fs::symlink_status(work_dir / name)))
                comparison.fail(name + " exists but must not");

    return comparison.matches();
}

int run_test(const fs::path& program, const fs::path& case_dir, const fs::path& program_dir)
{
    Scratch scratch;
    fs::path seeded_from = seed_dir(case_dir, program_dir);
    seed(seeded_from, scratch.work());
    int status =
        run_case(program, case_dir, program_dir, scratch.work(), scratch / "stdout", scratch / "stderr");
    bool matches = compare_run(case_dir, snapshot(seeded_from), scratch.work(),
        read_bytes(scratch / "stdout"), read_bytes(scratch / "stderr"), status, &std::cout);
    return matches ? 0 : 1;
}

// Runs the case in work_dir as it is, once it holds the case's seed files.
int run_test_in(
    const fs::path& work_dir, const fs::path& program, const fs::path& case_dir, const fs::path& program_dir)
{
    if (!fs::is_directory(work_dir))
        throw CaseError(work_dir.string() + " is not there");
    Snapshot found = snapshot(work_dir);
    for (const auto& [name, entry] : snapshot(seed_dir(case_dir, program_dir))) {
        auto there = found.find(name);
        if (there == found.end() || !(there->second == entry)) {
            std::cout << "  " << work_dir.string() << " does not hold the file " << name
                      << " that the case is seeded with\n";
            return 1;
        }
    }
    Scratch scratch;
    int status = run_case(program, case_dir, program_dir, work_dir, scratch / "stdout", scratch / "stderr");
    bool matches = compare_run(case_dir, found, work_dir, read_bytes(scratch / "stdout"),
        read_bytes(scratch / "stderr"), status, &std::cout);
    return matches ? 0 : 1;
}

// Makes work_dir afresh, with PROGRAM_DIR/data and each --with FILE NAME in it.
int seed_command(const std::vector<std::string>& args)
{
    std::vector<std::pair<fs::path, std::string>> files;
    std::size_t at = 1;
    for (; at + 2 < args.size() && args[at] == "--with"; at += 3)
        files.emplace_back(args[at + 1], args[at + 2]);
    if (args.size() - at != 2)
        throw CaseError("seed takes [--with FILE NAME]... PROGRAM_DIR WORK_DIR");
    fs::path program_dir = args[at], work_dir = args[at + 1];
    for (const auto& [file, name] : files)
        if (!fs::is_regular_file(file))
            throw CaseError(file.string() + " is not a file");
    // A file given from the folder itself would go with it: it waits in a scratch folder.
    ScratchFolder waiting("demos_seed");
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!lies_inside(files[i].first, work_dir))
            continue;
        fs::path kept = waiting / std::to_string(i);
        copy_whole(files[i].first, kept);
        files[i].first = kept;
    }
    empty_folder(work_dir);
    seed(program_dir / "data", work_dir);
    for (const auto& [file, name] : files)
        copy_whole(file, work_dir / name);
    return 0;
}
