#include "process/process_run.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Starts the command in a child whose standard streams are the three descriptors given.
pid_t start(const Command& command, int in, int out, int err)
{
    pid_t child = fork();
    if (child < 0)
        throw RunError("fork failed");
    if (child != 0)
        return child;
    if (in < 0 || out < 0 || err < 0 || chdir(command.work_dir.c_str()) != 0)
        _exit(125);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    signal(SIGINT, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    for (const std::string& setting : command.environment)
        putenv(strdup(setting.c_str()));
    std::vector<char*> args;
    for (const std::string& word : command.words)
        args.push_back(const_cast<char*>(word.c_str()));
    args.push_back(nullptr);
    if (!command.words.empty())
        execvp(args[0], args.data());
    _exit(126);
}

Ending ending_of(int status)
{
    if (WIFSIGNALED(status))
        return {0, WTERMSIG(status)};
    return {WEXITSTATUS(status), 0};
}

// Waits for the child within the command's time limit; kills it then and throws.
Ending wait_within_limit(pid_t child, const Command& command)
{
    auto deadline = Clock::now() + command.time_limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            throw RunError(time_limit_passed(command));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return ending_of(status);
}

void write_all(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return; // the program no longer reads: what it was not given does not matter
        done += static_cast<std::size_t>(written);
    }
}

// Reads what is there on fd; false at its end.
bool read_piece(int fd, std::string& piece)
{
    char buffer[4096];
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
        piece.clear();
        return true;
    }
    piece.assign(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
    return got > 0;
}

// When the program's stream fd has something, keeps it in kept and shows it; at its end, closes
// fd and sets it to -1.
void pass_on(
    int& fd, const pollfd& watched, std::string& kept, const std::function<void(const std::string&)>& show)
{
    if (fd < 0 || !(watched.revents & (POLLIN | POLLHUP)))
        return;
    std::string piece;
    if (read_piece(fd, piece)) {
        kept += piece;
        show(piece);
    } else {
        close(fd);
        fd = -1;
    }
}

} // namespace

std::string Ending::described() const
{
    if (signal)
        return std::string("killed by signal ") + strsignal(signal);
    return "exit code " + std::to_string(exit_status);
}

Ending run_with_files(const Command& command, const fs::path& stdin_file, const fs::path& stdout_file,
    const fs::path& stderr_file)
{
    int in = open(stdin_file.c_str(), O_RDONLY | O_CLOEXEC);
    int out = open(stdout_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int err = open(stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pid_t child = start(command, in, out, err);
    for (int fd : {in, out, err})
        if (fd >= 0)
            close(fd);
    return wait_within_limit(child, command);
}

Ending run_interactively(const Command& command, Transcript& transcript,
    const std::function<void(const std::string&)>& show_output,
    const std::function<void(const std::string&)>& show_errors)
{
    int to_program[2], from_output[2], from_errors[2];
    if (pipe2(to_program, O_CLOEXEC) != 0 || pipe2(from_output, O_CLOEXEC) != 0 ||
        pipe2(from_errors, O_CLOEXEC) != 0)
        throw RunError("cannot make the pipes of the run");
    // Ctrl-C reaches the program as well; this process stays to say how the program ended.
    signal(SIGINT, SIG_IGN);
    signal(SIGPIPE, SIG_IGN);
    pid_t child = start(command, to_program[0], from_output[1], from_errors[1]);
    close(to_program[0]);
    close(from_output[1]);
    close(from_errors[1]);

    // The time limit counts from the end of the input, so that a student may take as long as
    // needed to type; a program that does not end by itself is still stopped, or Ctrl-C stops it.
    auto deadline = Clock::time_point::max();
    int input = 0, output = from_output[0], errors = from_errors[0];
    std::string piece;
    while (output >= 0 || errors >= 0) {
        if (Clock::now() > deadline) {
            kill(child, SIGKILL);
            // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) of "\n" + a temporary.
            std::string message = "\n";
            message += time_limit_passed(command);
            message += "; it was stopped\n";
            show_errors(message);
            break;
        }
        pollfd watched[3] = {{input, POLLIN, 0}, {output, POLLIN, 0}, {errors, POLLIN, 0}};
        if (poll(watched, 3, 100) < 0)
            continue;
        if (input >= 0 && (watched[0].revents & (POLLIN | POLLHUP))) {
            if (read_piece(input, piece)) {
                transcript.input += piece;
                write_all(to_program[1], piece);
            } else {
                input = -1; // the end of the input: the program sees it too
                close(to_program[1]);
                to_program[1] = -1;
                deadline = Clock::now() + command.time_limit;
            }
        }
        pass_on(output, watched[1], transcript.output, show_output);
        pass_on(errors, watched[2], transcript.errors, show_errors);
    }
    for (int fd : {to_program[1], output, errors})
        if (fd >= 0)
            close(fd);
    int status = 0;
    waitpid(child, &status, 0);
    return ending_of(status);
}
