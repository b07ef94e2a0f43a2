/*
 * Reads and writes fixed-size records through a POSIX descriptor, turning a record number into a
 * byte offset of position times record_size. A name is bound first, then opening or creating the
 * file yields the descriptor that the record operations require. The position is kept in the
 * object, since pread and pwrite take their offset explicitly and leave the system's own file
 * offset alone. A descriptor of -1 means closed. The file's size is asked anew at each end test,
 * so records that another program appends are seen.
 */
#include "record_file.h"

#include "exception.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace rtl {

EInOutError::EInOutError(const std::string& operation, const std::string& file_name, int error_code)
    : EInOutError(operation, file_name, std::strerror(error_code))
{
    // The constructor delegated to has already set code to 0, so the number is stored afterwards.
    code = error_code;
}

EInOutError::EInOutError(
    const std::string& operation, const std::string& file_name, const std::string& reason)
    : Exception("I/O error " + operation + " \"" + file_name + "\": " + reason), code(0)
{
}

RecordFile::RecordFile(std::size_t record_size) : record_size(record_size)
{
}

RecordFile::~RecordFile()
{
    close_quietly();
}

// The source gives up its descriptor for -1, so its destructor does not close the file that now
// belongs here.
RecordFile::RecordFile(RecordFile&& other) noexcept
    : record_size(other.record_size), bound(other.bound), file_name(std::move(other.file_name)),
      descriptor(std::exchange(other.descriptor, -1)), position(other.position)
{
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept
{
    // Without this test, assigning an object to itself would close its own file.
    if (this != &other) {
        close_quietly();
        record_size = other.record_size;
        bound = other.bound;
        file_name = std::move(other.file_name);
        descriptor = std::exchange(other.descriptor, -1);
        position = other.position;
    }
    return *this;
}

void RecordFile::bind(const std::string& name)
{
    close_quietly();
    file_name = name;
    bound = true;
}

namespace {

// Opens name with flags and makes sure it is a regular file: a device or a pipe has no
// records and could block a read. Returns the descriptor, or -1 with errno set.
int open_regular_file(const std::string& name, int flags)
{
    // O_NONBLOCK keeps the open itself from waiting on a device before fstat can reject it;
    // O_CLOEXEC keeps the descriptor out of programs started by exec.
    int descriptor = ::open(name.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (descriptor < 0)
        return -1;
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        // Set after close, which may change errno itself.
        errno = EINVAL;
        return -1;
    }
    return descriptor;
}

} // namespace

int RecordFile::open_existing()
{
    close_quietly();
    if (!bound)
        return EBADF;
    descriptor = open_regular_file(file_name, O_RDWR);
    if (descriptor < 0)
        return errno;
    position = 0;
    return 0;
}

void RecordFile::create_empty()
{
    close_quietly();
    if (!bound)
        throw EInOutError("creating", file_name, "no file name bound");
    descriptor = open_regular_file(file_name, O_RDWR | O_CREAT | O_TRUNC);
    if (descriptor < 0)
        throw EInOutError("creating", file_name, errno);
    position = 0;
}

long RecordFile::record_count() const
{
    require_open("counting the records of");
    struct stat status;
    if (::fstat(descriptor, &status) != 0)
        throw EInOutError("counting the records of", file_name, errno);
    // The division drops a trailing piece: 250 bytes with records of 100 count as 2. record_size
    // must not be 0.
    return static_cast<long>(status.st_size / static_cast<off_t>(record_size));
}

void RecordFile::seek(long record)
{
    require_open("positioning in");
    // The count itself is accepted, as the place to append: with 3 records, 0 to 3 are valid.
    if (record < 0 || record > record_count())
        throw EInOutError("positioning in", file_name, "no record " + std::to_string(record));
    position = record;
}

void RecordFile::read(void* record)
{
    require_open("reading");
    if (position >= record_count())
        throw EInOutError("reading", file_name, "read past the end of the file");
    auto* bytes = static_cast<char*>(record);
    // Both factors are widened before multiplying, so the product is formed in off_t.
    off_t offset = static_cast<off_t>(position) * static_cast<off_t>(record_size);
    std::size_t done = 0;
    // pread may deliver less than asked. If 60 of 100 bytes arrive, the next turn asks for 40,
    // starting 60 bytes further on.
    while (done < record_size) {
        ssize_t got =
            ::pread(descriptor, bytes + done, record_size - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw EInOutError("reading", file_name, errno);
        // The file became shorter after the count above was taken.
        if (got == 0)
            throw EInOutError("reading", file_name, "read past the end of the file");
        done += static_cast<std::size_t>(got);
    }
    // Reached only after a whole record, so a failed read leaves the position where it was.
    ++position;
}

void RecordFile::write(const void* record)
{
    require_open("writing");
    require_still_named("writing");
    const auto* bytes = static_cast<const char*>(record);
    off_t offset = static_cast<off_t>(position) * static_cast<off_t>(record_size);
    std::size_t done = 0;
    while (done < record_size) {
        ssize_t put =
            ::pwrite(descriptor, bytes + done, record_size - done, offset + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno and would repeat forever, so it is reported as EIO.
        if (put <= 0)
            throw EInOutError("writing", file_name, put < 0 ? errno : EIO);
        done += static_cast<std::size_t>(put);
    }
    ++position;
}

bool RecordFile::at_end() const
{
    require_open("testing the end of");
    return position >= record_count();
}

void RecordFile::close()
{
    require_open("closing");
    // The descriptor is given up before the result is known, so a failed close is never tried a
    // second time on a number that may have been reused.
    int result = ::close(std::exchange(descriptor, -1));
    if (result != 0 && errno != EINTR)
        throw EInOutError("closing", file_name, errno);
}

void RecordFile::require_open(const char* operation) const
{
    if (!is_open())
        throw EInOutError(operation, file_name, "the file is not open");
}

// Another program may remove or replace the file while we hold it open; a record written to it
// then would vanish with it, unseen. So the name must still lead to the file we have open.
void RecordFile::require_still_named(const char* operation) const
{
    struct stat open_file;
    struct stat named_file;
    if (::fstat(descriptor, &open_file) != 0)
        throw EInOutError(operation, file_name, errno);
    // A removed file fails here, as its name no longer leads anywhere.
    if (::stat(file_name.c_str(), &named_file) != 0)
        throw EInOutError(operation, file_name, errno);
    // Device and inode number together identify a file; an inode number alone may recur on another
    // device.
    if (open_file.st_dev != named_file.st_dev || open_file.st_ino != named_file.st_ino)
        throw EInOutError(operation, file_name, "the file was replaced by another one");
}

// Ignores the result of close, because the destructor and the noexcept move assignment must not
// throw.
void RecordFile::close_quietly()
{
    if (is_open())
        ::close(std::exchange(descriptor, -1));
}

} // namespace rtl
