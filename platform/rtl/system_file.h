#ifndef RTL_SYSTEM_FILE_H
#define RTL_SYSTEM_FILE_H

// The few calls of the operating system that a record file makes, one implementation for each
// system: system_file_posix.cpp and system_file_win32.cpp. Each returns 0, or the error number
// (of errno's kind, on every system) of what failed.

#include <cstddef>
#include <cstdint>
#include <string>

namespace rtl::system_file {

// An open file: a descriptor, or a Windows handle.
using Handle = std::intptr_t;
inline constexpr Handle no_file = -1;

// Opens the named regular file for reading and writing, shared for reading and writing with
// other programs. With create set, an existing file is cut to length 0 and a missing one is made.
// Anything but a regular file (a folder, a device, a pipe) is refused with EINVAL.
int open(const std::string& name, bool create, Handle& file);

int close(Handle file);

// How many bytes a read of many records asks for at once. Each such read takes and gives back
// the file's lock, so the more a lock costs on the system, the larger the block.
extern const std::size_t read_block_bytes;

int size(Handle file, std::int64_t& bytes);

// Reads up to count bytes from offset on; got is 0 at the end of the file.
int read_at(Handle file, void* bytes, std::size_t count, std::int64_t offset, std::size_t& got);

// Writes all count bytes at offset, handing them to the system before it returns. A write that
// fails may have written a part of them.
int write_at(Handle file, const void* bytes, std::size_t count, std::int64_t offset);

// Cuts the file to the given length.
int cut(Handle file, std::int64_t bytes);

// Waits for the file's lock: an exclusive one keeps every other lock of the file out, a shared
// one only the exclusive ones. Only those who take the lock wait for it: other reads and writes
// go on. The lock is held until unlock(), or until the file is closed; a program that is stopped
// while it holds the lock keeps the others waiting until it goes on or ends.
int lock(Handle file, bool exclusive);

// The byte that the lock is taken on, on every system alike. Windows locks are binding: nobody
// else may read or write bytes that a handle has locked. So it lies far past the end of any
// record file, where only those who lock look.
inline constexpr std::int64_t lock_offset = std::int64_t {1} << 62;

int unlock(Handle file);

// Sets same to whether the name still leads to the open file, which another program may have
// removed or replaced meanwhile. A name that leads nowhere is the error ENOENT.
int still_named(Handle file, const std::string& name, bool& same);

// What the error number means, in the same words on every system.
std::string reason(int error);

} // namespace rtl::system_file

#endif
