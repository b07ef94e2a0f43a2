#include "console_output_check.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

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

// The check is registered before any static object of the program is made, so that it runs
// after the last of them is destroyed, once nothing is written any more.
__attribute__((constructor(101))) void register_console_output_check()
{
    on_exit(check_console_output, nullptr);
}

} // namespace
