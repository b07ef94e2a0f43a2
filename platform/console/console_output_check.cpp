#include "console_output_check.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace {

// A program started with a standard descriptor closed would get that descriptor from its next
// open: a report opened there would take in what the program prints on the console. So each
// closed one is given a device first. Input reads as empty; output is refused, as on a full
// disk, so that what the program prints is reported lost. An open takes the lowest free
// descriptor, which is the closed one, since those below it are open by then.
void fill_closed_standard_descriptors()
{
    for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF)
            open(descriptor == STDIN_FILENO ? "/dev/null" : "/dev/full",
                descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    }
}

// True when something written to standard output, through cout or the C stream, did not get
// there. cout writes through the C stream, so flushing both in turn sends everything.
bool output_was_lost()
{
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0;
    return !flushed || std::ferror(stdout) || std::cout.bad();
}

void check_console_output(int status, void*)
{
    if (!output_was_lost())
        return;
    std::fprintf(stderr, "%s: standard output cannot be written; what the program printed is lost\n",
        program_invocation_short_name);
    if (status == 0)
        std::_Exit(console_output_lost);
}

// This runs before any static object of the program is made: the descriptors are filled before
// anything is opened, and the check, registered first, runs after the last object is destroyed,
// once nothing is written any more.
__attribute__((constructor(101))) void register_console_output_check()
{
    fill_closed_standard_descriptors();
    on_exit(check_console_output, nullptr);
}

} // namespace
