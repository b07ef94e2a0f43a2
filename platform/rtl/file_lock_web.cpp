#include "system_file.h"

namespace rtl::system_file {

// A WebAssembly program is alone with its file system (a page's memory, or the folder Node gives
// it), and Emscripten's C library knows no open file description's lock: there is no other
// writer to keep out, so the lock always holds.
int lock(Handle, bool)
{
    return 0;
}

int unlock(Handle)
{
    return 0;
}

} // namespace rtl::system_file
