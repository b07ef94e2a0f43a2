#ifndef PLATFORM_PROCESS_RUN_H
#define PLATFORM_PROCESS_RUN_H

// Running one program in a process of its own: its words, the settings added to its
// environment, its working directory and its standard streams, within a time limit. On Linux a
// fork and exec, on Windows CreateProcessW; the tests and the case runner use it alike.

#include <chrono>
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

// What to run and where: the program and its arguments (the first word is looked up on PATH
// when it has no slash); the settings NAME=value added to the environment, a later one winning
// over an earlier one of the same name; the working directory; and how long the run may take.
struct Command {
    std::vector<std::string> words;
    std::vector<std::string> environment;
    fs::path work_dir;
    std::chrono::seconds time_limit {60};
};

// How a run ended: with an exit status, or killed by a signal (never on Windows).
struct Ending {
    int exit_status = 0;
    int signal = 0; // 0 when the program exited

    // The status a shell would give: the exit status, or 128 plus the signal.
    int shell_status() const { return signal ? 128 + signal : exit_status; }
    std::string described() const;
};

// Runs the command with standard input read from stdin_file and the two output streams written
// to files. As a shell does, it gives exit status 125 when a stream's file or the working
// directory cannot be used, and 126 when the program cannot be started. Throws RunError when
// the time limit passes, once the program is killed.
Ending run_with_files(const Command& command, const fs::path& stdin_file, const fs::path& stdout_file,
    const fs::path& stderr_file);

// What an interactive run took in and gave out.
struct Transcript {
    std::string input;
    std::string output;
    std::string errors;
};

// Linux only, for the case runner's run at the keyboard: runs the command with this process's
// standard input handed on to it, and keeps all of it. Each piece of its standard output and
// error goes to show_output and show_errors as it arrives. The time limit counts from the end
// of the input; a run past it is killed.
Ending run_interactively(const Command& command, Transcript& transcript,
    const std::function<void(const std::string&)>& show_output,
    const std::function<void(const std::string&)>& show_errors);

// The message of a run past its time limit.
std::string time_limit_passed(const Command& command);

#endif
