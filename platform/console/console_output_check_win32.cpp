#include "console/console_output_ending.h"

#include <cstdlib>
#include <string>
#include <windows.h>

// Windows' C library hands no exit handler the status the program ends with. So every end of
// the program passes through here first: the linker sends each call of exit() to __wrap_exit
// (-Wl,--wrap=exit), the start-up's call with the value main returned as well as a fatal
// failure's.
extern "C" [[noreturn]] void __real_exit(int status);

namespace {

int exit_status = 0;

// The program's name as the Linux note gives it: no folder and no ".exe".
std::string program_name()
{
    char path[MAX_PATH];
    std::string name(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
    name.erase(0, name.find_last_of("\\/") + 1);
    return name.substr(0, name.rfind('.'));
}

void check_console_output()
{
    int code = exit_code_after_output_check(exit_status, program_name().c_str());
    if (code != exit_status)
        std::_Exit(code);
}

// Registered before any static object of the program is made, the check runs after the last of
// them is destroyed, once nothing is written any more. Windows' C library keeps its descriptors
// 0 to 2 for the standard streams even when the program is started without them, so no file
// the program opens takes their place.
__attribute__((constructor(101))) void register_console_output_check()
{
    std::atexit(check_console_output);
}

} // namespace

extern "C" [[noreturn]] void __wrap_exit(int status)
{
    exit_status = status;
    __real_exit(status);
}
