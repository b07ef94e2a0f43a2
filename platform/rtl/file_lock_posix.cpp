#include "system_file.h"

#include <cerrno>
#include <fcntl.h>

namespace rtl::system_file {

namespace {

// The lock is an open file description's lock on one byte: it belongs to the open file, so two
// openings of the file keep each other out even within one program. It is the POSIX byte-range
// lock that Wine sets for a Windows program's LockFileEx, on the same byte, so a Linux register
// and a Windows one under Wine keep each other out too.
int set_lock(Handle file, short type, int command)
{
    struct flock range { };
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(lock_offset);
    range.l_len = 1;
    while (::fcntl(static_cast<int>(file), command, &range) != 0)
        if (errno != EINTR)
            return errno;
    return 0;
}

} // namespace

int lock(Handle file, bool exclusive)
{
    return set_lock(file, exclusive ? F_WRLCK : F_RDLCK, F_OFD_SETLKW);
}

int unlock(Handle file)
{
    return set_lock(file, F_UNLCK, F_OFD_SETLK);
}

} // namespace rtl::system_file
