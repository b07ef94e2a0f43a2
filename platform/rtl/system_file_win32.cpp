#include "rtl/system_file.h"

#include <cerrno>
#include <cstring>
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
    case ERROR_CANT_RESOLVE_FILENAME: // links that lead round in a circle
        return ELOOP;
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

bool is_folder(const std::wstring& name)
{
    DWORD attributes = GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// True when a part of the path is longer than any file system lets a name be.
bool has_overlong_part(const std::wstring& name)
{
    constexpr std::size_t longest_name = 255;
    std::size_t part_start = 0;
    for (std::size_t at = 0; at <= name.size(); ++at) {
        if (at < name.size() && name[at] != L'\\' && name[at] != L'/')
            continue;
        if (at - part_start > longest_name)
            return true;
        part_start = at + 1;
    }
    return false;
}

// The error number for the named file that could not be opened. Where Linux gives a reason of
// its own, so does this, though Windows tells it otherwise: a folder is refused as access
// denied, and Wine takes a name longer than any file system allows for one that is not there.
int open_error(const std::wstring& name)
{
    int error = last_error();
    if (error == EACCES && is_folder(name))
        return EISDIR;
    if (error == ENOENT && has_overlong_part(name))
        return ENAMETOOLONG;
    return error;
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
// Windows program can remove or rename it.
int open(const std::string& name, bool create, Handle& file)
{
    std::wstring wide_name = wide(name);
    HANDLE opened =
        CreateFileW(wide_name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
            nullptr, create ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return open_error(wide_name);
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

// The read starts where the file pointer is set, not at a place given with it: under Wine, a
// read given its place in an OVERLAPPED costs more than reading a quarter of a megabyte, while
// setting the pointer first costs little. Nothing else reads through the handle, so the pointer
// is ours to set.
int read_at(Handle file, void* bytes, std::size_t count, std::int64_t offset, std::size_t& got)
{
    LARGE_INTEGER place;
    place.QuadPart = offset;
    if (!SetFilePointerEx(handle_of(file), place, nullptr, FILE_BEGIN))
        return last_error();
    DWORD read = 0;
    if (!ReadFile(handle_of(file), bytes, static_cast<DWORD>(count), &read, nullptr))
        return last_error();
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

int cut(Handle file, std::int64_t bytes)
{
    FILE_END_OF_FILE_INFO end {};
    end.EndOfFile.QuadPart = bytes;
    if (!SetFileInformationByHandle(handle_of(file), FileEndOfFileInfo, &end, sizeof end))
        return last_error();
    return 0;
}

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

// Windows lets no other Windows program remove or rename the open file (open() does not share
// it for deletion), but under Wine a Linux program can. So the name is opened again, for no
// more than its attributes, and the two are compared by the volume and the number that the
// system keeps for each file.
int still_named(Handle file, const std::string& name, bool& same)
{
    BY_HANDLE_FILE_INFORMATION open_file;
    if (!GetFileInformationByHandle(handle_of(file), &open_file))
        return last_error();
    std::wstring wide_name = wide(name);
    HANDLE named = CreateFileW(wide_name.c_str(), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (named == INVALID_HANDLE_VALUE)
        return open_error(wide_name);
    BY_HANDLE_FILE_INFORMATION named_file;
    bool known = GetFileInformationByHandle(named, &named_file);
    int error = known ? 0 : last_error();
    CloseHandle(named);
    if (!known)
        return error;
    same = open_file.dwVolumeSerialNumber == named_file.dwVolumeSerialNumber &&
        open_file.nFileIndexHigh == named_file.nFileIndexHigh &&
        open_file.nFileIndexLow == named_file.nFileIndexLow;
    return 0;
}

// The C library of Windows has no text for ELOOP.
std::string reason(int error)
{
    if (error == ELOOP)
        return "Too many levels of symbolic links";
    return std::strerror(error);
}

} // namespace rtl::system_file
