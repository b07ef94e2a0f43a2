// case_runner: runs one golden case of a console program and compares every byte.
//
//   case_runner test PROGRAM CASE_DIR PROGRAM_DIR
//       Seeds a fresh scratch directory, runs PROGRAM there and compares the run with the case.
//   case_runner compare CASE_DIR PROGRAM_DIR WORK_DIR STDOUT_FILE EXIT_CODE
//       Compares a run that somebody else made in WORK_DIR (./demos run does this).
//   case_runner sweep PROGRAM CASE_DIR PROGRAM_DIR OUTCOMES_FILE
//       Runs the case again and again with the first, second, ... nothrow allocation failing
//       (PROGRAM is a failing_new build) and checks that each run ends as the case or as one of
//       the failures that OUTCOMES_FILE allows.
//   case_runner skip REASON
//       Prints REASON and ends with 77, which CTest counts as a skipped test (a case that cannot
//       be run on this platform).
//
// A case is a folder (see tests/README.md):
//   before/     the working directory before the run; without it, PROGRAM_DIR/data/ is used
//   stdin       standard input of the run (default: empty)
//   env         extra environment, one NAME=value a line
//   fail_new    N: the N-th nothrow allocation fails (run against the failing_new build)
//   stdout      expected standard output; stdout.raw holds exact bytes instead
//   exit_code   expected exit status (default 0)
//   after/      expected files after the run; NAME.raw holds exact bytes of NAME
//   absent      names, one a line, that must not exist after the run
// DEMOS_RUN_UNDER, when set, is a command put before the program (a memory checker, say, or Wine).
// DEMOS_LINE_ENDS=crlf says that the program writes its text streams with CR LF line ends, as on
// Windows: every expected text (not the .raw files) then has each LF turned into CR LF.
// Texts are kept as UTF-8 and converted to CP1251 strictly before comparing. Every file of the
// working directory that is not listed in after/ must be as it was seeded, and the standard
// error stream must stay empty.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int run_time_limit_seconds = 60;

struct CaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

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

// Converts with iconv; throws with the offset of the first byte that cannot be converted.
std::string convert(const std::string& text, const char* from, const char* to, const std::string& what)
{
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw CaseError(std::string("no conversion from ") + from + " to " + to);
    std::string result(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    char* out = result.data();
    std::size_t out_left = result.size();
    std::size_t status = iconv(converter, &in, &in_left, &out, &out_left);
    iconv_close(converter);
    if (status == static_cast<std::size_t>(-1))
        throw CaseError(what + ": byte " + std::to_string(text.size() - in_left) +
            " cannot be converted from " + from + " to " + to);
    result.resize(result.size() - out_left);
    return result;
}

std::string utf8_to_cp1251(const std::string& text, const std::string& what)
{
    return convert(text, "UTF-8", "CP1251", what);
}

// A kept text as the program's text stream writes it: with CR LF line ends under
// DEMOS_LINE_ENDS=crlf, as it is otherwise.
std::string with_platform_line_ends(const std::string& text)
{
    const char* line_ends = std::getenv("DEMOS_LINE_ENDS");
    if (!line_ends || std::string(line_ends) != "crlf")
        return text;
    std::string result;
    for (char c : text) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

// An expected text: kept as UTF-8, written by the program as CP1251 with the platform's line ends.
std::string expected_text(const std::string& kept, const std::string& what)
{
    return with_platform_line_ends(utf8_to_cp1251(kept, what));
}

// For showing a CP1251 text on a UTF-8 terminal; the one byte CP1251 leaves undefined (0x98)
// is shown as an escape instead of failing.
std::string cp1251_for_display(const std::string& bytes)
{
    std::string shown;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) == 0x98)
            shown += "\\x98";
        else
            shown += convert(std::string(1, c), "CP1251", "UTF-8", "display");
    }
    return shown;
}

// What a directory holds: each regular file's bytes and each link's target, by relative path.
struct Entry {
    bool is_link;
    std::string content;
    bool operator==(const Entry&) const = default;
};
using Snapshot = std::map<std::string, Entry>;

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

fs::path seed_dir(const fs::path& case_dir, const fs::path& program_dir)
{
    if (fs::is_directory(case_dir / "before"))
        return case_dir / "before";
    return program_dir / "data";
}

void seed(const fs::path& from, const fs::path& to)
{
    if (fs::exists(from))
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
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

// DEMOS_RUN_UNDER names a command that runs the program for a checking tool, such as
// "/usr/bin/valgrind -q --error-exitcode=99"; its words are put before the program. Under
// valgrind, a valgrind.supp beside the program names the leaks that the program means to leave.
std::vector<std::string> wrapper_words(const fs::path& program_dir)
{
    std::vector<std::string> words;
    if (const char* wrapper = std::getenv("DEMOS_RUN_UNDER")) {
        std::istringstream in(wrapper);
        for (std::string word; in >> word;)
            words.push_back(word);
    }
    fs::path suppressions = program_dir / "valgrind.supp";
    if (!words.empty() && fs::path(words[0]).filename() == "valgrind" && fs::exists(suppressions))
        words.insert(words.begin() + 1, "--suppressions=" + fs::absolute(suppressions).string());
    return words;
}

// Runs PROGRAM in work_dir and returns its exit status; standard output and error go to files.
// extra_environment comes after the case's own, so it wins.
int run_program(const fs::path& program, const fs::path& case_dir, const fs::path& program_dir,
    const fs::path& work_dir, const fs::path& stdout_file, const fs::path& stderr_file,
    const std::vector<std::string>& extra_environment = {})
{
    fs::path stdin_file = fs::exists(case_dir / "stdin") ? case_dir / "stdin" : fs::path("/dev/null");
    std::vector<std::string> environment;
    if (auto env = read_optional(case_dir / "env"))
        environment = lines_of(*env);
    if (auto fail = read_optional(case_dir / "fail_new"))
        environment.push_back("DEMOS_FAIL_NEW=" + lines_of(*fail).at(0));
    if (fs::exists(program_dir / "lsan.supp"))
        environment.push_back("LSAN_OPTIONS=print_suppressions=0:suppressions=" +
            fs::absolute(program_dir / "lsan.supp").string());
    environment.insert(environment.end(), extra_environment.begin(), extra_environment.end());
    // Made before the child changes its directory, since the names may be relative.
    std::vector<std::string> command = wrapper_words(program_dir);
    command.push_back(program.string());

    pid_t child = fork();
    if (child < 0)
        throw CaseError("fork failed");
    if (child == 0) {
        int in = open(stdin_file.c_str(), O_RDONLY);
        int out = open(stdout_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || chdir(work_dir.c_str()) != 0)
            _exit(125);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        for (const std::string& setting : environment)
            putenv(strdup(setting.c_str()));
        std::vector<char*> command_args;
        for (std::string& word : command)
            command_args.push_back(word.data());
        command_args.push_back(nullptr);
        execv(command_args[0], command_args.data());
        _exit(126);
    }

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(run_time_limit_seconds);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            throw CaseError(
                "the program did not end within " + std::to_string(run_time_limit_seconds) + " s");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFSIGNALED(status))
        throw CaseError(std::string("the program was killed by signal ") + strsignal(WTERMSIG(status)));
    return WEXITSTATUS(status);
}

// Collects what differs between the case and the run.
class Comparison {
public:
    // A quiet comparison only counts; the sweep uses one to ask whether a run was the normal one.
    explicit Comparison(bool quiet = false) : quiet_(quiet) { }

    bool matches() const { return failures_ == 0; }

    void fail(const std::string& message)
    {
        ++failures_;
        if (!quiet_)
            std::cout << "  " << message << '\n';
    }

    // Compares two CP1251 texts and shows a unified diff of their readable forms.
    void compare_text(const std::string& what, const std::string& expected, const std::string& actual)
    {
        if (expected == actual)
            return;
        fail(what + " differs (- expected, + actual):");
        if (!quiet_)
            show_diff(cp1251_for_display(expected), cp1251_for_display(actual));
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
    static void show_diff(const std::string& expected, const std::string& actual)
    {
        char dir_template[] = "/tmp/case_diff.XXXXXX";
        const char* dir = mkdtemp(dir_template);
        if (!dir)
            return;
        fs::path base(dir);
        write_file(base / "expected", expected);
        write_file(base / "actual", actual);
        std::string command = "diff -u --label expected --label actual '" + (base / "expected").string() +
            "' '" + (base / "actual").string() + "' | sed -n '3,60p' | sed 's/^/    /; s/$/|/'";
        std::cout.flush();
        if (std::system(command.c_str()) != 0)
            std::cout << "    (diff could not be shown)\n";
        fs::remove_all(base);
    }

    bool quiet_;
    int failures_ = 0;
};

// The standard output that the case expects, as the program's bytes.
std::string expected_stdout(const fs::path& case_dir)
{
    if (auto raw = read_optional(case_dir / "stdout.raw"))
        return *raw;
    return expected_text(read_optional(case_dir / "stdout").value_or(""), "stdout");
}

// The working directory that the case expects after the run: the seed, with after/ laid over it.
Snapshot expected_files(const fs::path& case_dir, const fs::path& program_dir)
{
    Snapshot expected = snapshot(seed_dir(case_dir, program_dir));
    for (const auto& [name, entry] : snapshot(case_dir / "after")) {
        if (name.ends_with(".raw"))
            expected[name.substr(0, name.size() - 4)] = entry;
        else
            expected[name] = {entry.is_link, expected_text(entry.content, "after/" + name)};
    }
    return expected;
}

// Compares a finished run in work_dir with the case; prints what differs (unless quiet) and
// returns true on a match.
bool compare_run(const fs::path& case_dir, const fs::path& program_dir, const fs::path& work_dir,
    const std::string& actual_stdout, const std::string& actual_stderr, int exit_status, bool quiet = false)
{
    Comparison comparison(quiet);

    int expected_status = 0;
    if (auto code = read_optional(case_dir / "exit_code"))
        expected_status = std::stoi(*code);
    if (exit_status != expected_status)
        comparison.fail(
            "exit code " + std::to_string(exit_status) + ", expected " + std::to_string(expected_status));

    if (fs::exists(case_dir / "stdout.raw"))
        comparison.compare_bytes("standard output", expected_stdout(case_dir), actual_stdout);
    else
        comparison.compare_text("standard output", expected_stdout(case_dir), actual_stdout);

    if (!actual_stderr.empty())
        comparison.fail("the standard error stream is not empty:\n" + actual_stderr);

    Snapshot expected = expected_files(case_dir, program_dir);
    Snapshot actual = snapshot(work_dir);
    for (const auto& [name, entry] : expected) {
        auto found = actual.find(name);
        if (found == actual.end())
            comparison.fail("file " + name + " is missing");
        else if (entry.is_link != found->second.is_link)
            comparison.fail("file " + name + " changed its kind");
        else if (fs::exists(case_dir / "after" / (name + ".raw")))
            comparison.compare_bytes("file " + name, entry.content, found->second.content);
        else
            comparison.compare_text("file " + name, entry.content, found->second.content);
    }
    for (const auto& [name, entry] : actual)
        if (!expected.contains(name))
            comparison.fail("file " + name + " was written but is not expected");

    if (auto absent = read_optional(case_dir / "absent"))
        for (const std::string& name : lines_of(*absent))
            if (fs::exists(fs::symlink_status(work_dir / name)))
                comparison.fail(name + " exists but must not");

    return comparison.matches();
}

// A scratch directory with an empty working directory inside; removed when it goes, unless
// DEMOS_KEEP_SCRATCH is set or keep() was called.
class Scratch {
public:
    Scratch()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string dir_template = std::string(tmp && *tmp ? tmp : "/tmp") + "/demos_case.XXXXXX";
        if (!mkdtemp(dir_template.data()))
            throw CaseError("cannot make a scratch directory");
        path_ = dir_template;
        fs::create_directory(work());
    }
    ~Scratch()
    {
        if (kept_ || std::getenv("DEMOS_KEEP_SCRATCH"))
            std::cout << "  scratch kept in " << path_.string() << '\n';
        else
            fs::remove_all(path_);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    fs::path work() const { return path_ / "work"; }
    fs::path operator/(const char* name) const { return path_ / name; }
    void keep() { kept_ = true; }

private:
    fs::path path_;
    bool kept_ = false;
};

int run_test(const fs::path& program, const fs::path& case_dir, const fs::path& program_dir)
{
    Scratch scratch;
    seed(seed_dir(case_dir, program_dir), scratch.work());
    int status =
        run_program(program, case_dir, program_dir, scratch.work(), scratch / "stdout", scratch / "stderr");
    bool matches = compare_run(case_dir, program_dir, scratch.work(), read_file(scratch / "stdout"),
        read_file(scratch / "stderr"), status);
    return matches ? 0 : 1;
}

// ---- the allocation failure sweep ----------------------------------------------------------

// One way a program may end when memory fails it: its exit code and the message it prints last.
struct Outcome {
    int exit_code;
    std::string message; // CP1251
};

// Reads lines CODE | "MESSAGE"; inside the quotes \n stands for a line end, \t for a tab, \" for
// a quote and \\ for a backslash. Blank lines and lines beginning with # are skipped. A missing
// file allows no failure.
std::vector<Outcome> read_outcomes(const fs::path& file)
{
    std::vector<Outcome> outcomes;
    for (const std::string& line : lines_of(read_optional(file).value_or(""))) {
        if (line[0] == '#')
            continue;
        std::size_t open_quote = line.find(" | \"");
        if (open_quote == std::string::npos || line.size() < open_quote + 5 || !line.ends_with('"'))
            throw CaseError(file.string() + ": the line \"" + line + "\" is not CODE | \"MESSAGE\"");
        std::string message;
        for (std::size_t i = open_quote + 4; i + 1 < line.size(); ++i) {
            if (line[i] == '\\' && i + 2 < line.size()) {
                char escaped = line[++i];
                message += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
            } else {
                message += line[i];
            }
        }
        outcomes.push_back({std::stoi(line.substr(0, open_quote)), expected_text(message, file.string())});
    }
    return outcomes;
}

// What the normal run prints and leaves, and what a run that memory failed may end with.
struct SweepReference {
    std::string normal_stdout;
    Snapshot seeded;
    Snapshot normal_files;
    std::vector<Outcome> outcomes;
};

// Says what is wrong with a run whose allocation failed, or nothing when it ended as the
// program's own failure: the start of the normal output, then one of the failure messages, with
// that message's exit code; no stderr; every file as seeded or holding the start of what the
// normal run writes, and no file lost.
std::optional<std::string> failure_run_problem(const SweepReference& reference, const std::string& out,
    const std::string& err, int status, const fs::path& work_dir)
{
    if (!err.empty())
        return "the standard error stream is not empty:\n" + err;
    bool known_outcome = false;
    for (const Outcome& outcome : reference.outcomes) {
        if (status != outcome.exit_code || !out.ends_with(outcome.message))
            continue;
        std::string before = out.substr(0, out.size() - outcome.message.size());
        known_outcome = known_outcome || reference.normal_stdout.starts_with(before);
    }
    if (!known_outcome)
        return "exit code " + std::to_string(status) +
            " and this output are not one of the program's failures:\n" + cp1251_for_display(out);

    Snapshot actual = snapshot(work_dir);
    for (const auto& [name, entry] : actual) {
        auto seeded = reference.seeded.find(name);
        if (seeded != reference.seeded.end() && seeded->second == entry)
            continue;
        auto normal = reference.normal_files.find(name);
        if (normal == reference.normal_files.end() || normal->second.is_link != entry.is_link ||
            !normal->second.content.starts_with(entry.content))
            return "file " + name + " is neither as seeded nor the start of what the normal run writes";
    }
    for (const auto& [name, entry] : reference.normal_files)
        if (reference.seeded.contains(name) && !actual.contains(name))
            return "file " + name + " is lost";
    return std::nullopt;
}

// Fails the first, second, ... nothrow allocation of the normal run in turn, until a run no
// longer reaches the allocation chosen to fail; that run must then be the normal one.
int run_sweep(const fs::path& program, const fs::path& case_dir, const fs::path& program_dir,
    const fs::path& outcomes_file)
{
    constexpr long most_allocations = 10000;
    const SweepReference reference {expected_stdout(case_dir), snapshot(seed_dir(case_dir, program_dir)),
        expected_files(case_dir, program_dir), read_outcomes(outcomes_file)};
    for (long allocation = 1; allocation <= most_allocations; ++allocation) {
        Scratch scratch;
        seed(seed_dir(case_dir, program_dir), scratch.work());
        int status = 0;
        try {
            status = run_program(program, case_dir, program_dir, scratch.work(), scratch / "stdout",
                scratch / "stderr",
                {"DEMOS_FAIL_NEW=" + std::to_string(allocation),
                    "DEMOS_FAIL_NEW_LOG=" + (scratch / "failed_allocation").string()});
        } catch (const CaseError& error) {
            std::cout << "  when allocation " << allocation << " fails: " << error.what() << '\n';
            scratch.keep();
            return 1;
        }
        std::string out = read_file(scratch / "stdout");
        std::string err = read_file(scratch / "stderr");
        if (!fs::exists(scratch / "failed_allocation")) {
            if (!compare_run(case_dir, program_dir, scratch.work(), out, err, status))
                return 1;
            std::cout << "  " << allocation - 1 << " allocations failed in turn, each handled\n";
            return 0;
        }
        if (compare_run(case_dir, program_dir, scratch.work(), out, err, status, true))
            continue;
        if (auto problem = failure_run_problem(reference, out, err, status, scratch.work())) {
            std::cout << "  when allocation " << allocation << " fails: " << *problem << '\n';
            scratch.keep();
            return 1;
        }
    }
    std::cout << "  the program still allocates after " << most_allocations << " allocations\n";
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 4 && args[0] == "test")
            return run_test(fs::absolute(args[1]), args[2], args[3]);
        if (args.size() == 6 && args[0] == "compare")
            return compare_run(args[1], args[2], args[3], read_file(args[4]), "", std::stoi(args[5])) ? 0 : 1;
        if (args.size() == 5 && args[0] == "sweep")
            return run_sweep(fs::absolute(args[1]), args[2], args[3], args[4]);
        if (args.size() == 2 && args[0] == "skip") {
            std::cout << "  skipped: " << args[1] << '\n';
            return 77;
        }
    } catch (const std::exception& error) {
        std::cout << "  case cannot be run: " << error.what() << '\n';
        return 2;
    }
    std::cerr << "usage: case_runner test PROGRAM CASE_DIR PROGRAM_DIR\n"
                 "       case_runner compare CASE_DIR PROGRAM_DIR WORK_DIR STDOUT_FILE EXIT_CODE\n"
                 "       case_runner sweep PROGRAM CASE_DIR PROGRAM_DIR OUTCOMES_FILE\n"
                 "       case_runner skip REASON\n";
    return 2;
}
