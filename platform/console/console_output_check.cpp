#include "console/console_output_check.h"
#include "console/console_output_ending.h"

#include <cstdio>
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

} // namespace

int exit_code_after_output_check(int status, const char* program)
{
    if (!output_was_lost())
        return status;
    std::fprintf(
        stderr, "%s: standard output cannot be written; what the program printed is lost\n", program);
    return status == 0 ? console_output_lost : status;
}
