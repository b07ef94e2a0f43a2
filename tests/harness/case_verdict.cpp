// case_runner run and files: a user's run, shown, and its verdict against the nearest kept case.
//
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

#include "case_runner.h"
#include "console/console_text.h"
#include "file_view.h"
#include "program_run.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <tuple>
namespace {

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

} // namespace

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
