#ifndef TESTS_PROGRAM_RUN_H
#define TESTS_PROGRAM_RUN_H

// Running one program as the tests do: in its working directory, with its environment, under
// the wrapper that DEMOS_RUN_UNDER names, and within the time limit. case_runner runs every
// golden case and every ./demos run this way, and the tests that run a program whole use it too.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A run that could not be made or did not end in time.
struct RunError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr int run_time_limit_seconds = 60;

// What to run and where: the words put before the program (a memory checker, say), then the
// program and its arguments; the settings added to the environment; the working directory. The
// first word is looked up on PATH when it has no slash.
struct Command {
    std::vector<std::string> words;
    std::vector<std::string> environment;
    fs::path work_dir;
};

// The command for PROGRAM: DEMOS_RUN_UNDER's words, then PROGRAM. Under valgrind, a
// valgrind.supp in program_dir names the leaks that the program means to leave; a lsan.supp
// there is handed to LeakSanitizer.
Command command_for(const fs::path& program, const fs::path& program_dir, const fs::path& work_dir);

// How a run ended: with an exit status, or killed by a signal.
struct Ending {
    int exit_status = 0;
    int signal = 0; // 0 when the program exited

    // The status a shell would give: the exit status, or 128 plus the signal.
    int shell_status() const { return signal ? 128 + signal : exit_status; }
    std::string described() const;
};

// Runs the command with standard input read from stdin_file and the two output streams written
// to files. Throws RunError when the time limit passes.
Ending run_with_files(const Command& command, const fs::path& stdin_file, const fs::path& stdout_file,
    const fs::path& stderr_file);

// What an interactive run took in and gave out.
struct Transcript {
    std::string input;
    std::string output;
    std::string errors;
};

// Runs the command with this process's standard input handed on to it, and keeps all of it.
// Each piece of its standard output and error goes to show_output and show_errors as it
// arrives. A run past the time limit is killed.
Ending run_interactively(const Command& command, Transcript& transcript,
    const std::function<void(const std::string&)>& show_output,
    const std::function<void(const std::string&)>& show_errors);

#endif
