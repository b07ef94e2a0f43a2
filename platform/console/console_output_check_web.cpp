#include "console_output_ending.h"

#include <cstdlib>
#include <emscripten.h>
#include <string>

// Emscripten's C library, musl, hands no exit handler the status the program ends with, and
// main is called from JavaScript, which ends the run itself when main returns. So the status
// comes from two places: a call of exit() passes through here first (the linker sends each one
// to __wrap_exit, -Wl,--wrap=exit), and when main returns, the start-up has noted its value in
// EXITSTATUS before it runs the exit handlers.
extern "C" [[noreturn]] void __real_exit(int status);

namespace {

bool exit_called = false;
int exit_status = 0;

EM_JS(int, status_main_returned, (), { return EXITSTATUS; });

// The program as the run names it: under Node its script's path, in a page what the page
// gives as thisProgram.
EM_JS(void, program_path, (char* buffer, int size), { stringToUTF8(thisProgram, buffer, size); });

// The program's name as the Linux note gives it: no folder and no ".js".
std::string program_name()
{
    char path[1024];
    program_path(path, sizeof path);
    std::string name = path;
    name.erase(0, name.find_last_of('/') + 1);
    if (name.size() > 3 && name.ends_with(".js"))
        name.erase(name.size() - 3);
    return name;
}

void check_console_output()
{
    const int status = exit_called ? exit_status : status_main_returned();
    const int code = exit_code_after_output_check(status, program_name().c_str());
    if (code != status)
        std::_Exit(code);
}

// Registered before any static object of the program is made, the check runs after the last of
// them is destroyed, once nothing is written any more.
__attribute__((constructor(101))) void register_console_output_check()
{
    std::atexit(check_console_output);
}

} // namespace

extern "C" [[noreturn]] void __wrap_exit(int status)
{
    exit_called = true;
    exit_status = status;
    __real_exit(status);
}
