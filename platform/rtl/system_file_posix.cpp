#include "system_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rtl::system_file {

namespace {

int descriptor_of(Handle file)
{
    return static_cast<int>(file);
}

} // namespace

// O_NONBLOCK keeps the open itself from waiting on a pipe or a device, which are then refused.
int open(const std::string& name, bool create, Handle& file)
{
    int flags = O_RDWR | O_CLOEXEC | O_NONBLOCK | (create ? O_CREAT | O_TRUNC : 0);
    int descriptor = ::open(name.c_str(), flags, 0666);
    if (descriptor < 0)
        return errno;
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return EINVAL;
    }
    file = descriptor;
    return 0;
}

// A lock is a system call as cheap as a read, and a block of this size stays in the processor's
// cache between the read and the records' use.
const std::size_t read_block_bytes = std::size_t {256} * 1024;

// A close interrupted by a signal has still released the descriptor on Linux.
int close(Handle file)
{
    if (::close(descriptor_of(file)) != 0 && errno != EINTR)
        return errno;
    return 0;
}

int size(Handle file, std::int64_t& bytes)
{
    struct stat status;
    if (::fstat(descriptor_of(file), &status) != 0)
        return errno;
    bytes = status.st_size;
    return 0;
}

int read_at(Handle file, void* bytes, std::size_t count, std::int64_t offset, std::size_t& got)
{
    for (;;) {
        ssize_t result = ::pread(descriptor_of(file), bytes, count, static_cast<off_t>(offset));
        if (result >= 0) {
            got = static_cast<std::size_t>(result);
            return 0;
        }
        if (errno != EINTR)
            return errno;
    }
}

int write_at(Handle file, const void* bytes, std::size_t count, std::int64_t offset)
{
    const auto* next = static_cast<const char*>(bytes);
    while (count > 0) {
        ssize_t put = ::pwrite(descriptor_of(file), next, count, static_cast<off_t>(offset));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return errno;
        if (put == 0)
            return EIO;
        next += put;
        offset += put;
        count -= static_cast<std::size_t>(put);
    }
    return 0;
}

int cut(Handle file, std::int64_t bytes)
{
    while (::ftruncate(descriptor_of(file), static_cast<off_t>(bytes)) != 0)
        if (errno != EINTR)
            return errno;
    return 0;
}

int still_named(Handle file, const std::string& name, bool& same)
{
    struct stat open_file;
    struct stat named_file;
    if (::fstat(descriptor_of(file), &open_file) != 0)
        return errno;
    if (::stat(name.c_str(), &named_file) != 0)
        return errno;
    same = open_file.st_dev == named_file.st_dev && open_file.st_ino == named_file.st_ino;
    return 0;
}

std::string reason(int error)
{
    return std::strerror(error);
}

} // namespace rtl::system_file
