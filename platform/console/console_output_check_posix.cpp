#include "console/console_output_ending.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <initializer_list>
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

// glibc's on_exit hands the handler the status the program ends with.
void check_console_output(int status, void*)
{
    int code = exit_code_after_output_check(status, program_invocation_short_name);
    if (code != status)
        std::_Exit(code);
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
