// case_runner: the one tool that runs a program for a golden case, for the tests and for
// ./demos run and ./demos record alike, so that every run has the same time limit, the same
// environment and the same DEMOS_RUN_UNDER wrapper.
//
//   case_runner test [--in WORK_DIR] PROGRAM CASE_DIR PROGRAM_DIR
//       Seeds a fresh scratch directory, runs PROGRAM there and compares the run with the case.
//       --in: runs PROGRAM in WORK_DIR as it is instead, as a user does in a folder that holds
//       the program and its data: WORK_DIR must hold the files the case is seeded with, and
//       what else it holds must stay as it is.
//   case_runner record PROGRAM CASE_DIR PROGRAM_DIR
//       Runs PROGRAM on the case's input as test does, and writes what it printed, its exit code
//       and the files it wrote into the case as the expected output; for a Windows build
//       (DEMOS_PLATFORM=windows), into the case's windows/ folder.
//   case_runner seed [--with FILE NAME]... PROGRAM_DIR WORK_DIR
//       Makes WORK_DIR afresh and puts PROGRAM_DIR/data's files in it, and each FILE as NAME (a
//       FILE may lie in WORK_DIR itself).
//   case_runner run [--raw] [--unconverted] PROGRAM PROGRAM_DIR WORK_DIR
//       Runs PROGRAM in WORK_DIR as it is, on this process's standard input. Shows what it
//       printed and wrote, converted for the console, and says whether the kept case with the
//       same input (the same files before the run, the same standard input, its env settings in
//       force) did the same, or else how the nearest kept case differs. The input is kept in
//       WORK_DIR.stdin. --raw: standard output carries only the program's bytes,
//       all else goes to standard error; --unconverted: the output is shown as it is (for a
//       program that converts its text for the console itself). Ends with the program's exit
//       status, or 128 plus the signal that ended it.
//   case_runner files SEED_DIR WORK_DIR
//       Shows the files of WORK_DIR that differ from SEED_DIR, as run does.
//   case_runner sweep PROGRAM CASE_DIR PROGRAM_DIR OUTCOMES_FILE
//       Runs the case again and again with the first, second, ... nothrow allocation failing
//       (PROGRAM is a failing_new build) and checks that each run ends as the case or as one of
//       the failures that OUTCOMES_FILE allows.
//   case_runner failures PROGRAM_DIR [SHARED_CODE]...
//       Checks that the failure table in PROGRAM_DIR/README.md names every case that ends with a
//       failure, in the row of its exit code; a SHARED_CODE is one that every program has.
//   case_runner skip REASON...
//       Says why a case is skipped and ends with 77, which CTest counts as a skip.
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
//   windows/    where a Windows build does otherwise: its stdout, exit_code, after/ and absent,
//               in place of the case's own when DEMOS_PLATFORM=windows
// Texts are kept as UTF-8 and converted to CP1251 strictly before comparing; with
// DEMOS_LINE_ENDS=crlf each of their line ends is CR LF. Every file of the working directory
// that is not listed in after/ must be as it was seeded, and the standard error stream must
// stay empty.

#include "case_files.h"
#include "codepage/cp1251_codec.h"
#include "console_text.h"
#include "file_view.h"
#include "program_run.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

// ---- texts -------------------------------------------------------------------------------------

std::string to_cp1251_strictly(const std::string& utf8, const std::string& what)
{
    cp1251::FromUtf8 converted = cp1251::from_utf8(utf8);
    if (converted.first_failure)
        throw CaseError(what + ": byte " + std::to_string(*converted.first_failure) +
            " cannot be converted from UTF-8 to CP1251");
    return converted.text;
}

// Whether the programs under test end their text lines with CR LF (DEMOS_LINE_ENDS=crlf), as
// Windows builds do.
bool crlf_line_ends()
{
    const char* line_ends = std::getenv("DEMOS_LINE_ENDS");
    return line_ends && std::strcmp(line_ends, "crlf") == 0;
}

// An expected text as the program must write it: in CP1251, with CR LF line ends when the
// programs under test are Windows builds.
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

// A CP1251 text for a diff on a UTF-8 terminal; the byte CP1251 leaves undefined shows as \x98.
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

// ---- a case ------------------------------------------------------------------------------------

fs::path seed_dir(const fs::path& case_dir, const fs::path& program_dir)
{
    if (fs::is_directory(case_dir / "before"))
        return case_dir / "before";
    return program_dir / "data";
}

fs::path stdin_of(const fs::path& case_dir)
{
    return fs::exists(case_dir / "stdin") ? case_dir / "stdin" : fs::path("/dev/null");
}

// Whether the programs under test are Windows builds (DEMOS_PLATFORM=windows).
bool on_windows()
{
    const char* platform = std::getenv("DEMOS_PLATFORM");
    return platform && std::strcmp(platform, "windows") == 0;
}

// Where the case keeps what it expects of the run: its windows/ folder when the programs under
// test are Windows builds and the case has one, else the case itself.
fs::path expectation_dir(const fs::path& case_dir)
{
    if (on_windows() && fs::is_directory(case_dir / "windows"))
        return case_dir / "windows";
    return case_dir;
}

// Why the case cannot be made on the platform under test: the first line of its windows_skip
// under a Windows build; nothing when it can.
std::optional<std::string> skip_reason(const fs::path& case_dir)
{
    if (!on_windows())
        return std::nullopt;
    std::optional<std::string> reason = read_optional(case_dir / "windows_skip");
    if (reason)
        reason = reason->substr(0, reason->find('\n'));
    return reason;
}

// The standard output that the case expects, as the program's bytes.
std::string expected_stdout(const fs::path& case_dir)
{
    const fs::path expected = expectation_dir(case_dir);
    if (auto raw = read_optional(expected / "stdout.raw"))
        return *raw;
    return expected_text(read_optional(expected / "stdout").value_or(""), "stdout");
}

// The working directory that the case expects after the run: what it held before the run, with
// after/ laid over it.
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

// Runs PROGRAM for the case in work_dir, with the case's input and environment; settings in
// extra_environment come last, so they win. Throws when the program is killed.
int run_case(const fs::path& program, const fs::path& case_dir, const fs::path& program_dir,
    const fs::path& work_dir, const fs::path& stdout_file, const fs::path& stderr_file,
    const std::vector<std::string>& extra_environment = {})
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

// Compares a finished run in work_dir, which held the seeded files before it, with the case;
// tells report what differs and returns true on a match.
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

// ---- recording a case --------------------------------------------------------------------------

// A text as a case keeps it: with LF line ends where the programs under test end their lines
// with CR LF; nothing when it has a line end that is not CR LF there, as the case could not
// give those bytes back.
std::optional<std::string> kept_text(const std::string& bytes)
{
    if (!crlf_line_ends())
        return bytes;
    std::string kept;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        bool line_end_follows = bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n';
        if (bytes[at] == '\n' && (at == 0 || bytes[at - 1] != '\r'))
            return std::nullopt;
        if (!line_end_follows)
            kept += bytes[at];
    }
    return kept;
}

// Keeps what a program wrote as an expected file: as UTF-8 text at path, or, when it is not a
// text, as its exact bytes at path.raw.
void store_expected(const Entry& entry, const fs::path& path)
{
    fs::remove(path);
    fs::remove(path.string() + ".raw");
    fs::create_directories(path.parent_path());
    std::optional<std::string> text = kept_text(entry.content);
    if (entry.is_link)
        fs::create_symlink(entry.content, path);
    else if (looks_like_text(entry.content) && text)
        write_bytes(path, cp1251::to_utf8(*text));
    else
        write_bytes(path.string() + ".raw", entry.content);
}

int record_case(const fs::path& program, const fs::path& case_dir, const fs::path& program_dir)
{
    if (fs::exists(case_dir / "preload"))
        throw CaseError(case_dir.string() +
            " runs with a preloaded library, which only its test sets up: "
            "write its expected output by hand");
    Scratch scratch;
    fs::path seeded_from = seed_dir(case_dir, program_dir);
    seed(seeded_from, scratch.work());
    int status =
        run_case(program, case_dir, program_dir, scratch.work(), scratch / "stdout", scratch / "stderr");
    Snapshot seeded = snapshot(seeded_from);
    Snapshot written;
    for (const auto& [name, entry] : snapshot(scratch.work())) {
        auto before = seeded.find(name);
        if (before != seeded.end() && before->second == entry)
            continue;
        if (entry.large)
            throw CaseError("the run wrote " + name + ", which is too large to keep in a case: over " +
                std::to_string(whole_file_limit >> 20) + " MiB");
        written[name] = entry;
    }

    // A Windows build's run is kept in windows/, which stands in for all the case expects.
    const fs::path into = on_windows() ? case_dir / "windows" : case_dir;
    fs::create_directories(into);
    std::string out = read_bytes(scratch / "stdout");
    fs::remove(into / "stdout");
    fs::remove(into / "stdout.raw");
    if (!out.empty())
        store_expected({false, out}, into / "stdout");
    fs::remove(into / "exit_code");
    if (status != 0)
        write_bytes(into / "exit_code", std::to_string(status) + "\n");
    fs::remove_all(into / "after");
    for (const auto& [name, entry] : written)
        store_expected(entry, into / "after" / name);
    if (into != case_dir && fs::exists(case_dir / "absent"))
        fs::copy_file(case_dir / "absent", into / "absent", fs::copy_options::overwrite_existing);

    std::cout << "Recorded " << into.string() << " (exit code " << status
              << "). Read it through before you keep it:\n";
    for (const auto& [name, entry] : snapshot(into))
        std::cout << "  " << name << '\n';
    std::string err = read_bytes(scratch / "stderr");
    if (err.empty())
        return 0;
    std::cout << "The program wrote to its standard error stream, which a case expects empty:\n" << err;
    return 1;
}

// ---- running a program for the user -------------------------------------------------------------

struct RunOptions {
    bool raw = false; // standard output: the program's bytes only
    bool unconverted = false; // the program converts its text for the console itself
};

// How the input of a run differs from a kept case's: the files before the run, what was typed,
// and the settings of the case's env file that were not in force.
struct InputDifference {
    std::vector<std::string> files;
    bool typed = false;
    std::vector<std::string> settings;
    // The case names the locale in force by another name of the same character set.
    bool locale_spelled_otherwise = false;

    int kinds() const { return !files.empty() + typed + !settings.empty(); }
};

bool is_locale_variable(const std::string& name)
{
    return name == "LC_ALL" || name == "LC_CTYPE" || name == "LANG";
}

// The locale in force when settings are laid over this process's environment: LC_ALL, LC_CTYPE
// or LANG, the first one set; null when none is.
const char* locale_in_force(const std::map<std::string, std::string>& settings)
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        auto found = settings.find(variable);
        const char* value = found != settings.end() ? found->second.c_str() : std::getenv(variable);
        if (value && *value)
            return value;
    }
    return nullptr;
}

// Notes each setting of the case's env file that this process's environment, which the run had,
// does not hold. A program sees of the locale only the character set it shows, so the case's
// locale settings count as in force when the locale they make shows the run's character set.
// Under Wine they always are: its programs run in the locale of the Windows build, whatever
// the case sets.
void compare_settings(const fs::path& case_dir, InputDifference& difference)
{
    std::map<std::string, std::string> locale_settings;
    bool locale_differs = false;
    for (const std::string& setting : lines_of(read_optional(case_dir / "env").value_or(""))) {
        std::size_t equals = setting.find('=');
        std::string name = setting.substr(0, equals);
        const char* value = std::getenv(name.c_str());
        bool in_force = equals != std::string::npos && value && setting.substr(equals + 1) == value;
        if (is_locale_variable(name) && on_windows())
            continue;
        if (is_locale_variable(name) && equals != std::string::npos) {
            locale_settings[name] = setting.substr(equals + 1);
            locale_differs = locale_differs || !in_force;
        } else if (!in_force) {
            difference.settings.push_back(setting);
        }
    }
    if (!locale_differs)
        return;
    if (console_charset_for(locale_in_force(locale_settings)) == console_charset()) {
        difference.locale_spelled_otherwise = true;
        return;
    }
    for (const auto& [name, value] : locale_settings)
        difference.settings.push_back(name + "=" + value);
}

// Whether the case expects the run to write the file name: what an earlier run left of it in the
// folder (./demos run --again) is the program's output, not its input.
bool written_by_the_run(const fs::path& case_dir, const std::string& name)
{
    const fs::path after = expectation_dir(case_dir) / "after";
    return fs::exists(fs::symlink_status(after / name)) || fs::exists(after / (name + ".raw"));
}

InputDifference difference_from(
    const fs::path& case_dir, const fs::path& program_dir, const Snapshot& seeded, const std::string& input)
{
    InputDifference difference;
    Snapshot kept = snapshot(seed_dir(case_dir, program_dir));
    for (const auto& [name, entry] : seeded)
        if (kept.contains(name) ? !(kept.at(name) == entry) : !written_by_the_run(case_dir, name))
            difference.files.push_back(name);
    for (const auto& [name, entry] : kept)
        if (!seeded.contains(name))
            difference.files.push_back(name);
    difference.typed = read_optional(case_dir / "stdin").value_or("") != input;
    compare_settings(case_dir, difference);
    return difference;
}

// The kept cases that a user's run may meet, sample first: not those that fail an allocation or
// preload a library, which no run at the keyboard does.
std::vector<fs::path> cases_a_user_meets(const fs::path& program_dir)
{
    fs::path cases = program_dir / "cases";
    std::vector<fs::path> found;
    if (!fs::is_directory(cases))
        return found;
    for (const auto& entry : fs::directory_iterator(cases))
        if (entry.is_directory() && !fs::exists(entry.path() / "fail_new") &&
            !fs::exists(entry.path() / "preload"))
            found.push_back(entry.path());
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return std::make_pair(a.filename() != "sample", a) < std::make_pair(b.filename() != "sample", b);
    });
    return found;
}

// The kept case whose input is the run's, or else the one nearest to it, with how it differs.
// Of two with the run's input, one that the platform makes wins, and then the one whose locale
// is spelled as the run's.
struct NearestCase {
    fs::path case_dir;
    InputDifference difference;
    std::optional<std::string> skipped; // why the platform does not make it
};

std::optional<NearestCase> nearest_case(
    const fs::path& program_dir, const Snapshot& seeded, const std::string& input)
{
    std::optional<NearestCase> nearest;
    auto rank = [](const NearestCase& found) {
        return std::make_tuple(
            found.difference.kinds(), found.skipped.has_value(), found.difference.locale_spelled_otherwise);
    };
    for (const fs::path& case_dir : cases_a_user_meets(program_dir)) {
        NearestCase found {
            case_dir, difference_from(case_dir, program_dir, seeded, input), skip_reason(case_dir)};
        if (!nearest || rank(found) < rank(*nearest))
            nearest = found;
    }
    return nearest;
}

// "a, b and c"
std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return text;
}

// The line text, folded at blanks to stay within 80 columns of a terminal, its first line
// indented by indent and each further one by further; a word longer than a line stays whole.
std::string folded(const std::string& text, const std::string& indent = "", const std::string& further = "  ")
{
    constexpr std::size_t columns = 80;
    auto width = [](std::string_view piece) { // UTF-8: a character is a byte that no other continues
        return static_cast<std::size_t>(
            std::count_if(piece.begin(), piece.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    };
    std::istringstream words(text);
    std::string shown, line = indent;
    bool has_words = false;
    for (std::string word; words >> word; has_words = true) {
        if (has_words && width(line) + 1 + width(word) > columns) {
            shown += line + "\n";
            line = further;
        } else if (has_words) {
            line += ' ';
        }
        line += word;
    }
    return shown + line + "\n";
}

// Says what the run's input has that the nearest kept case's has not.
void tell_difference(const NearestCase& nearest, std::ostream& out)
{
    std::vector<std::string> kinds;
    const InputDifference& difference = nearest.difference;
    if (!difference.files.empty())
        kinds.push_back("the files before the run (" + joined(difference.files) + ")");
    if (difference.typed)
        kinds.push_back("what was typed");
    if (!difference.settings.empty())
        kinds.push_back("the environment (the case sets " + joined(difference.settings) + ")");
    out << folded("The nearest kept case, " + nearest.case_dir.string() + "/,")
        << folded("differs in " + joined(kinds) + ".");
}

void tell_verdict(const fs::path& program_dir, const Snapshot& seeded, const Transcript& transcript,
    const fs::path& work_dir, const Ending& ending, std::ostream& out)
{
    if (ending.signal) {
        out << "The run was stopped before it ended, so it is compared with no kept case.\n";
        return;
    }
    std::optional<NearestCase> nearest = nearest_case(program_dir, seeded, transcript.input);
    if (!nearest || nearest->difference.kinds() > 0) {
        out << "No kept case has this input; here is what it did: the run above.\n";
        if (nearest)
            tell_difference(*nearest, out);
        return;
    }
    const fs::path& case_dir = nearest->case_dir;
    std::string name = case_dir.string() + "/";
    if (nearest->skipped) {
        out << folded("The case kept in " + name + ", which has this input, is not made on Windows:")
            << folded(*nearest->skipped, "  ", "  ");
        return;
    }
    int status = ending.shell_status();
    if (compare_run(case_dir, seeded, work_dir, transcript.output, transcript.errors, status, nullptr)) {
        out << folded("The run matches the case kept in " + name + ", which has this input.");
        return;
    }
    out << folded("The run differs from the case kept in " + name + ", which has this input:");
    compare_run(case_dir, seeded, work_dir, transcript.output, transcript.errors, status, &out);
}

// A piece of the program's output as the console shows it: converted from CP1251; from the OEM
// code page 866 for a Windows program that converts its text for the console itself; or, raw
// or from a Linux program that converts it itself, as it is.
std::string shown_output(const std::string& piece, const RunOptions& options)
{
    if (options.raw)
        return piece;
    if (!options.unconverted)
        return for_console(piece);
    return on_windows() ? oem_for_console(piece) : piece;
}

// Runs PROGRAM in work_dir as it is, on this process's standard input, and shows what it did.
int run_for_user(
    const fs::path& program, const fs::path& program_dir, const fs::path& work_dir, const RunOptions& options)
{
    if (!fs::is_directory(work_dir))
        throw CaseError(work_dir.string() + " is not there");
    std::ostream& banner = options.raw ? std::cerr : std::cout;
    Snapshot seeded = snapshot(work_dir);

    Transcript transcript;
    auto show_output = [&](const std::string& piece) {
        std::cout << shown_output(piece, options) << std::flush;
    };
    auto show_errors = [](const std::string& piece) { std::cerr << piece << std::flush; };
    Ending ending =
        run_interactively(command_for(program, program_dir, work_dir), transcript, show_output, show_errors);
    fs::path kept_input = work_dir.string() + ".stdin";
    write_bytes(kept_input, transcript.input);

    if (transcript.output.empty())
        banner << "(printed nothing)\n";
    else if (!transcript.output.ends_with('\n'))
        banner << '\n';
    banner << "== " << ending.described() << '\n';
    show_changed_files(seeded, snapshot(work_dir), banner);
    tell_verdict(program_dir, seeded, transcript, work_dir, ending, banner);
    if (!transcript.input.empty())
        banner << folded("Its standard input is kept in " + kept_input.string() + ".");
    return ending.shell_status();
}

int run_command(const std::vector<std::string>& args)
{
    RunOptions options;
    std::size_t at = 1;
    for (; at < args.size() && args[at].starts_with("--"); ++at) {
        if (args[at] == "--raw")
            options.raw = true;
        else if (args[at] == "--unconverted")
            options.unconverted = true;
        else
            throw CaseError("run has no option " + args[at]);
    }
    if (args.size() - at != 3)
        throw CaseError("run takes PROGRAM PROGRAM_DIR WORK_DIR after its options");
    return run_for_user(args[at], args[at + 1], args[at + 2], options);
}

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

// ---- the allocation failure sweep --------------------------------------------------------------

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
            " and this output are not one of the program's failures:\n" + for_diff(out);

    Snapshot actual = snapshot(work_dir);
    for (const auto& [name, entry] : actual) {
        auto seeded = reference.seeded.find(name);
        if (seeded != reference.seeded.end() && seeded->second == entry)
            continue;
        auto normal = reference.normal_files.find(name);
        if (normal == reference.normal_files.end() || normal->second.is_link != entry.is_link ||
            normal->second.large || entry.large || !normal->second.content.starts_with(entry.content))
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
    const Snapshot seeded = snapshot(seed_dir(case_dir, program_dir));
    const SweepReference reference {
        expected_stdout(case_dir), seeded, expected_files(case_dir, seeded), read_outcomes(outcomes_file)};
    for (long allocation = 1; allocation <= most_allocations; ++allocation) {
        Scratch scratch;
        seed(seed_dir(case_dir, program_dir), scratch.work());
        int status = 0;
        try {
            status = run_case(program, case_dir, program_dir, scratch.work(), scratch / "stdout",
                scratch / "stderr",
                {"DEMOS_FAIL_NEW=" + std::to_string(allocation),
                    "DEMOS_FAIL_NEW_LOG=" + (scratch / "failed_allocation").string()});
        } catch (const std::runtime_error& error) {
            std::cout << "  when allocation " << allocation << " fails: " << error.what() << '\n';
            scratch.keep();
            return 1;
        }
        std::string out = read_bytes(scratch / "stdout");
        std::string err = read_bytes(scratch / "stderr");
        if (!fs::exists(scratch / "failed_allocation")) {
            if (!compare_run(case_dir, reference.seeded, scratch.work(), out, err, status, &std::cout))
                return 1;
            std::cout << "  " << allocation - 1 << " allocations failed in turn, each handled\n";
            return 0;
        }
        if (compare_run(case_dir, reference.seeded, scratch.work(), out, err, status, nullptr))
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

// ---- the failures a program's README lists ----------------------------------------------------

// The numbers of a table row's first cell ("30, 40"), or none when it holds something else.
std::vector<int> codes_of_cell(const std::string& cell)
{
    std::vector<int> codes;
    std::istringstream in(cell);
    for (std::string word; in >> word;) {
        if (word.ends_with(','))
            word.pop_back();
        if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos)
            return {};
        codes.push_back(std::stoi(word));
    }
    return codes;
}

// The case names of a table row's last cell: the words in backquotes that are plain names.
std::vector<std::string> cases_of_cell(const std::string& cell)
{
    std::vector<std::string> names;
    for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
        std::size_t close = cell.find('`', open + 1);
        if (close == std::string::npos)
            break;
        std::string name = cell.substr(open + 1, close - open - 1);
        if (!name.empty() &&
            name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos)
            names.push_back(name);
        open = close + 1;
    }
    return names;
}

std::vector<std::string> cells_of(const std::string& row)
{
    std::vector<std::string> cells;
    std::size_t at = 1;
    for (std::size_t bar = row.find('|', at); bar != std::string::npos; bar = row.find('|', at)) {
        cells.push_back(row.substr(at, bar - at));
        at = bar + 1;
    }
    return cells;
}

// The exit codes other than 0 that a case expects, on Linux and, from its windows/ folder, on
// Windows: the README is the same on both.
std::vector<int> failure_codes_of(const fs::path& case_dir)
{
    std::vector<int> codes;
    for (const fs::path& expected : {case_dir, case_dir / "windows"}) {
        int status = std::stoi(read_optional(expected / "exit_code").value_or("0"));
        if (status != 0 && std::find(codes.begin(), codes.end(), status) == codes.end())
            codes.push_back(status);
    }
    return codes;
}

// Checks that the failure table of PROGRAM_DIR/README.md (rows "| CODES | when | CASES |") names
// every case that ends with a failure, each in the row of its exit code. Exit codes given in
// shared_codes belong to every program and are documented once, elsewhere.
int check_failures(const fs::path& program_dir, const std::vector<std::string>& shared_codes)
{
    std::map<std::string, std::vector<int>> listed; // case -> the codes of the rows naming it
    for (const std::string& row : lines_of(read_bytes(program_dir / "README.md"))) {
        if (!row.starts_with('|'))
            continue;
        std::vector<std::string> cells = cells_of(row);
        if (cells.size() < 2)
            continue;
        std::vector<int> codes = codes_of_cell(cells.front());
        if (codes.empty())
            continue;
        for (const std::string& name : cases_of_cell(cells.back()))
            listed[name].insert(listed[name].end(), codes.begin(), codes.end());
    }
    int problems = 0;
    auto problem = [&](const std::string& text) {
        std::cout << "  " << (program_dir / "README.md").string() << ": " << text << '\n';
        ++problems;
    };
    for (const auto& [name, codes] : listed) {
        fs::path case_dir = program_dir / "cases" / name;
        if (!fs::is_directory(case_dir)) {
            problem("the failure table names " + name + ", which is no case");
            continue;
        }
        std::vector<int> failures = failure_codes_of(case_dir);
        if (failures.empty())
            problem("the case " + name + " ends with 0, not in its row");
        for (int status : failures)
            if (std::find(codes.begin(), codes.end(), status) == codes.end())
                problem("the case " + name + " ends with " + std::to_string(status) + ", not in its row");
    }
    for (const auto& entry : fs::directory_iterator(program_dir / "cases")) {
        if (!entry.is_directory() || listed.contains(entry.path().filename().string()))
            continue;
        for (int code : failure_codes_of(entry.path())) {
            std::string status = std::to_string(code);
            if (std::find(shared_codes.begin(), shared_codes.end(), status) == shared_codes.end())
                problem("the failure table does not name the case " + entry.path().filename().string() +
                    ", which ends with " + status);
        }
    }
    return problems == 0 ? 0 : 1;
}

constexpr int skipped_status = 77;

int skip(const std::vector<std::string>& args)
{
    std::cout << "  skipped:";
    for (std::size_t i = 1; i < args.size(); ++i)
        std::cout << ' ' << args[i];
    std::cout << '\n';
    return skipped_status;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 4 && args[0] == "test")
            return run_test(args[1], args[2], args[3]);
        if (args.size() == 6 && args[0] == "test" && args[1] == "--in")
            return run_test_in(args[2], args[3], args[4], args[5]);
        if (args.size() == 4 && args[0] == "record")
            return record_case(args[1], args[2], args[3]);
        if (!args.empty() && args[0] == "seed")
            return seed_command(args);
        if (!args.empty() && args[0] == "run")
            return run_command(args);
        if (args.size() == 3 && args[0] == "files") {
            show_changed_files(snapshot(args[1]), snapshot(args[2]), std::cout);
            return 0;
        }
        if (args.size() == 5 && args[0] == "sweep")
            return run_sweep(args[1], args[2], args[3], args[4]);
        if (args.size() >= 2 && args[0] == "failures")
            return check_failures(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
        if (args.size() >= 2 && args[0] == "skip")
            return skip(args);
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << "case_runner: " << error.what() << '\n';
        return 2;
    }
    std::cerr << "usage: case_runner test [--in WORK_DIR] PROGRAM CASE_DIR PROGRAM_DIR\n"
                 "       case_runner record PROGRAM CASE_DIR PROGRAM_DIR\n"
                 "       case_runner seed [--with FILE NAME]... PROGRAM_DIR WORK_DIR\n"
                 "       case_runner run [--raw] [--unconverted] PROGRAM PROGRAM_DIR WORK_DIR\n"
                 "       case_runner files SEED_DIR WORK_DIR\n"
                 "       case_runner sweep PROGRAM CASE_DIR PROGRAM_DIR OUTCOMES_FILE\n"
                 "       case_runner failures PROGRAM_DIR [SHARED_CODE]...\n"
                 "       case_runner skip REASON...\n";
    return 2;
}
