// persistent_main: a whole program run again and again in one process, for AFL++'s persistent
// mode, with its real exits.
//
//   persistent/NAME        under afl-fuzz, one input after another, as AFL hands them over (the
//                          file it writes, or standard input); elsewhere one run, as NAME itself
//   persistent/NAME --replay INPUT OUT FILE...
//                          each FILE in turn, put where the program reads it: INPUT is the name of
//                          the file it opens in its working folder, or stdin. Run N's standard
//                          output, standard error, exit status and the files it left go to OUT/N/.
//
// The program's objects are linked as they are, and the linker sends two of their symbols here:
// main (-Wl,--wrap=main: the start-up calls __wrap_main, and __real_main is the program's own) and
// exit (-Wl,--wrap=exit). A call of exit within a run ends the run instead of the process: its
// status is kept, and the run's stack is left as exit leaves it, with no destructor of a local
// object run (what an open file stream holds unflushed is lost, as at a real exit). Then the output
// check that ends every console program runs, and the process is put back as it was before the
// first run: the descriptors opened since are closed (those of the file streams the run left
// open too), the files made since in the working folder are removed, and the standard streams get
// back their formats, their error state and an empty input buffer. The memory that an ended run
// left is dropped with the process, after at most runs_per_process runs.
//
// Only a program without static objects of its own that a run changes can be run so: fuzz/README.md
// lists which.

#include "console_output_ending.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <set>
#include <stdio_ext.h>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

extern "C" int __real_main(int argc, char** argv);
extern "C" [[noreturn]] void __real_exit(int status);

namespace {

// ---- one run -----------------------------------------------------------------------------------

// Where a call of exit returns to while a run is on, and the status it ended with.
std::jmp_buf* end_of_run = nullptr;
int run_status = 0;

// Runs the program's main once, to its return or its call of exit, and gives the status it ended
// with after the output check, as the process would have ended.
int run_program(int argc, char** argv)
{
    std::jmp_buf end;
    end_of_run = &end;
    if (setjmp(end) == 0)
        run_status = __real_main(argc, argv);
    end_of_run = nullptr;
    return exit_code_after_output_check(run_status, program_invocation_short_name);
}

// ---- the state a run leaves --------------------------------------------------------------------

// The numbers of the open descriptors, from /proc/self/fd. The one the listing itself opens is
// closed by the time the caller looks, so it is taken out.
std::set<int> open_descriptors()
{
    std::set<int> listed;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", error))
        listed.insert(std::stoi(entry.path().filename().string()));
    std::set<int> open;
    for (int descriptor : listed)
        if (fcntl(descriptor, F_GETFD) != -1)
            open.insert(descriptor);
    return open;
}

std::set<std::string> folder_entries()
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(".", error))
        names.insert(entry.path().filename().string());
    return names;
}

// A standard stream's formats (flags, fill, width, precision, locale, tie) and its buffer.
struct StreamState {
    explicit StreamState(std::ios& stream) : stream(stream), buffer(stream.rdbuf())
    {
        formats.copyfmt(stream);
    }
    void restore()
    {
        stream.copyfmt(formats);
        stream.rdbuf(buffer); // and clears the error state
    }

    std::ios& stream;
    std::ios formats {nullptr};
    std::streambuf* buffer;
};

// What the process holds before the first run, and what restore() puts back after each.
class StartingState {
public:
    StartingState() : descriptors(open_descriptors()), entries(folder_entries()) { }
    StartingState(const StartingState&) = delete;
    StartingState& operator=(const StartingState&) = delete;

    // keep_in: where the files the run made go; with none, they are removed.
    void restore(const fs::path* keep_in = nullptr)
    {
        close_new_descriptors();
        clear_new_entries(keep_in);
        restore_streams();
    }

private:
    void close_new_descriptors() const
    {
        for (int descriptor : open_descriptors())
            if (!descriptors.contains(descriptor))
                close(descriptor);
    }

    void clear_new_entries(const fs::path* keep_in) const
    {
        std::error_code error;
        for (const std::string& name : folder_entries()) {
            if (entries.contains(name))
                continue;
            if (keep_in)
                fs::copy(name, *keep_in / name, fs::copy_options::recursive | fs::copy_options::copy_symlinks,
                    error);
            fs::remove_all(name, error);
        }
    }

    // cin reads through the C stream stdin, whose buffer may hold the rest of the last input.
    void restore_streams()
    {
        for (StreamState& stream : streams)
            stream.restore();
        for (std::FILE* stream : {stdin, stdout, stderr})
            clearerr(stream);
        __fpurge(stdin);
    }

    std::set<int> descriptors;
    std::set<std::string> entries;
    StreamState streams[4] {
        StreamState(std::cin), StreamState(std::cout), StreamState(std::cerr), StreamState(std::clog)};
};

// ---- the inputs --------------------------------------------------------------------------------

// How many runs one process makes under afl-fuzz before AFL starts a fresh one: each run that
// ends in exit leaves its memory, up to some kilobytes.
constexpr unsigned runs_per_process = 1000;

#ifdef DEMOS_AFL_LOOP
// afl-fuzz takes a program for one of persistent mode when this text is in it.
[[gnu::used]] const char afl_persistent_signature[] = "##SIG_AFL_PERSISTENT##";

// AFL++'s run-time: true while another input is waiting, once it has counted the last run.
extern "C" int __afl_persistent_loop(unsigned max_runs);
#endif

// True when there is an input to run: under afl-fuzz while AFL hands them over; otherwise once,
// for the one run the program itself makes.
bool next_input()
{
#ifdef DEMOS_AFL_LOOP
    return __afl_persistent_loop(runs_per_process);
#else
    static bool first = true;
    return std::exchange(first, false);
#endif
}

// The process is put back before each run but the first, so that a single run leaves its files
// and ends as the program does.
int fuzz(int argc, char** argv)
{
    StartingState start;
    int status = 0;
    for (bool first = true; next_input(); first = false) {
        if (!first)
            start.restore();
        status = run_program(argc, argv);
    }
    return status;
}

// ---- replay ------------------------------------------------------------------------------------

// Makes the file at path the descriptor target (0, 1 or 2), opened with flags.
void redirect(int target, const fs::path& path, int flags)
{
    int descriptor = open(path.c_str(), flags, 0666);
    if (descriptor == -1) {
        std::perror(path.c_str());
        __real_exit(2);
    }
    dup2(descriptor, target);
    close(descriptor);
}

// The input of one run where the program reads it: the named file in the working folder, or
// standard input.
void put_input(const std::string& input, const fs::path& file)
{
    if (input == "stdin") {
        redirect(STDIN_FILENO, file, O_RDONLY);
        return;
    }
    std::error_code error;
    fs::copy_file(file, input, fs::copy_options::overwrite_existing, error);
    if (error) {
        std::cerr << file.string() << ": " << error.message() << '\n';
        __real_exit(2);
    }
}

int replay(int argc, char** argv)
{
    const std::string input = argv[2];
    const fs::path out = argv[3];
    // The console of the replay itself, kept before the starting state is taken.
    const int console_out = dup(STDOUT_FILENO);
    const int console_errors = dup(STDERR_FILENO);
    StartingState start;
    for (int i = 4; i < argc; ++i) {
        const fs::path run_dir = out / std::to_string(i - 3);
        const fs::path files = run_dir / "files";
        fs::create_directories(files);
        put_input(input, argv[i]);
        redirect(STDOUT_FILENO, run_dir / "stdout", O_WRONLY | O_CREAT | O_TRUNC);
        redirect(STDERR_FILENO, run_dir / "stderr", O_WRONLY | O_CREAT | O_TRUNC);
        char* program_argv[] = {argv[0], nullptr};
        const int status = run_program(1, program_argv);
        std::fflush(stderr);
        dup2(console_out, STDOUT_FILENO);
        dup2(console_errors, STDERR_FILENO);
        start.restore(&files);
        std::FILE* status_file = std::fopen((run_dir / "status").c_str(), "w");
        std::fprintf(status_file, "%d\n", status);
        std::fclose(status_file);
    }
    return 0;
}

} // namespace

extern "C" [[noreturn]] void __wrap_exit(int status)
{
    if (!end_of_run)
        __real_exit(status);
    run_status = status;
    std::longjmp(*end_of_run, 1);
}

// The runs that end in exit leave their objects unfreed, as a real exit does; once the run is
// over, LeakSanitizer would count them as lost.
extern "C" int __lsan_is_turned_off()
{
    return 1;
}

extern "C" int __wrap_main(int argc, char** argv)
{
    if (argc >= 4 && std::string(argv[1]) == "--replay")
        __real_exit(replay(argc, argv));
    __real_exit(fuzz(argc, argv));
}
