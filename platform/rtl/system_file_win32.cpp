#include "system_file.h"

#include <cerrno>
#include <windows.h>

namespace rtl::system_file {

namespace {

HANDLE handle_of(Handle file)
{
    return reinterpret_cast<HANDLE>(file);
}

// The error number of errno's kind for the last failed call, so that the messages and the
// codes of the record file are the same on every system.
int last_error()
{
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    default:
        return EIO;
    }
}

// The name as Windows takes it: the program's texts are UTF-8.
std::wstring wide(const std::string& name)
{
    int length = MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), result.data(), length);
    return result;
}

// The place in the file where a read or a write of a handle opened for synchronous use begins.
OVERLAPPED at_offset(std::int64_t offset)
{
    OVERLAPPED place {};
    place.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return place;
}

} // namespace

// The file is shared for reading and writing but not for deletion: while it is open, no other
// program can remove or rename it.
int open(const std::string& name, bool create, Handle& file)
{
    HANDLE opened =
        CreateFileW(wide(name).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
            nullptr, create ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return last_error();
    if (GetFileType(opened) != FILE_TYPE_DISK) {
        CloseHandle(opened);
        return EINVAL;
    }
    file = reinterpret_cast<Handle>(opened);
    return 0;
}

// Under Wine, taking and giving back a lock are two round trips to the Wine server, which cost as
// much as reading a quarter of a megabyte: blocks this large make them few in a pass.
const std::size_t read_block_bytes = std::size_t {4} * 1024 * 1024;

int close(Handle file)
{
    return CloseHandle(handle_of(file)) ? 0 : last_error();
}

int size(Handle file, std::int64_t& bytes)
{
    LARGE_INTEGER length;
    if (!GetFileSizeEx(handle_of(file), &length))
        return last_error();
    bytes = length.QuadPart;
    return 0;
}

int read_at(Handle file, void* bytes, std::size_t count, std::int64_t offset, std::size_t& got)
{
    OVERLAPPED place = at_offset(offset);
    DWORD read = 0;
    if (!ReadFile(handle_of(file), bytes, static_cast<DWORD>(count), &read, &place)) {
        if (GetLastError() != ERROR_HANDLE_EOF)
            return last_error();
        read = 0;
    }
    got = read;
    return 0;
}

int write_at(Handle file, const void* bytes, std::size_t count, std::int64_t offset)
{
    const auto* next = static_cast<const char*>(bytes);
    while (count > 0) {
        OVERLAPPED place = at_offset(offset);
        DWORD put = 0;
        if (!WriteFile(handle_of(file), next, static_cast<DWORD>(count), &put, &place))
            return last_error();
        if (put == 0)
            return EIO;
        next += put;
        offset += put;
        count -= put;
    }
    return 0;
}

// Windows locks are binding: nobody else may read or write bytes that a handle has locked. So
// the lock is a byte far past the end of any record file, which only those who lock look at.
constexpr std::int64_t lock_offset = std::int64_t {1} << 62;

int lock(Handle file, bool exclusive)
{
    OVERLAPPED place = at_offset(lock_offset);
    DWORD flags = exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0;
    return LockFileEx(handle_of(file), flags, 0, 1, 0, &place) ? 0 : last_error();
}

int unlock(Handle file)
{
    OVERLAPPED place = at_offset(lock_offset);
    return UnlockFileEx(handle_of(file), 0, 1, 0, &place) ? 0 : last_error();
}

// The open file cannot be removed or renamed (open() does not share it for deletion), so its
// name leads to it for as long as it is open.
int still_named(Handle, const std::string&, bool& same)
{
    same = true;
    return 0;
}

} // namespace rtl::system_file
