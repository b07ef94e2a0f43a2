#include "rtl/record_file.h"

#include "rtl/exception.h"
#include "rtl/system_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace rtl {

EInOutError::EInOutError(const std::string& operation, const std::string& file_name, int error_code)
    : EInOutError(operation, file_name, system_file::reason(error_code))
{
    code = error_code;
}

EInOutError::EInOutError(
    const std::string& operation, const std::string& file_name, const std::string& reason)
    : Exception("I/O error " + operation + " \"" + file_name + "\": " + reason), code(0)
{
}

namespace {

// The file's lock, held for one read or one append. A lock that cannot be given back is given
// back by the close of the file.
class FileLock {
public:
    FileLock(system_file::Handle file, bool exclusive, const char* operation, const std::string& file_name)
        : file(file)
    {
        if (int error = system_file::lock(file, exclusive))
            throw EInOutError(operation, file_name, error);
    }
    ~FileLock() { system_file::unlock(file); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    system_file::Handle file;
};

} // namespace

RecordFile::RecordFile(std::size_t record_size) : record_size(record_size)
{
}

RecordFile::~RecordFile()
{
    close_quietly();
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : record_size(other.record_size), bound(other.bound), file_name(std::move(other.file_name)),
      file(std::exchange(other.file, closed)), position(other.position),
      position_is_end(other.position_is_end), last_count(other.last_count), block(std::move(other.block)),
      block_first(other.block_first), block_records(std::exchange(other.block_records, 0)),
      block_was_short(other.block_was_short)
{
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept
{
    if (this != &other) {
        close_quietly();
        record_size = other.record_size;
        bound = other.bound;
        file_name = std::move(other.file_name);
        file = std::exchange(other.file, closed);
        position = other.position;
        position_is_end = other.position_is_end;
        last_count = other.last_count;
        block = std::move(other.block);
        block_first = other.block_first;
        block_records = std::exchange(other.block_records, 0);
        block_was_short = other.block_was_short;
    }
    return *this;
}

void RecordFile::bind(const std::string& name)
{
    close_quietly();
    file_name = name;
    bound = true;
}

int RecordFile::open_file(bool create)
{
    close_quietly();
    if (!bound)
        return EBADF;
    if (int error = system_file::open(file_name, create, file))
        return error;
    position = 0;
    position_is_end = false;
    last_count = -1;
    return 0;
}

int RecordFile::open_existing()
{
    return open_file(false);
}

void RecordFile::create_empty()
{
    if (!bound)
        throw EInOutError("creating", file_name, "no file name bound");
    if (int error = open_file(true))
        throw EInOutError("creating", file_name, error);
}

long RecordFile::record_count() const
{
    require_open("counting the records of");
    last_count =
        static_cast<long>(size_in_bytes("counting the records of") / static_cast<std::int64_t>(record_size));
    return last_count;
}

std::int64_t RecordFile::size_in_bytes(const char* operation) const
{
    std::int64_t bytes = 0;
    if (int error = system_file::size(file, bytes))
        throw EInOutError(operation, file_name, error);
    return bytes;
}

void RecordFile::seek(long record)
{
    require_open("positioning in");
    long known_count = last_count;
    long count = record_count();
    if (record < 0 || record > count)
        throw EInOutError("positioning in", file_name, "no record " + std::to_string(record));
    position = record;
    position_is_end = record == count || record == known_count;
}

// Fetches the whole records that the file holds from the given one on, as many as a block takes.
void RecordFile::read_block_at(long record)
{
    block.resize(std::max<std::size_t>(1, system_file::read_block_bytes / record_size) * record_size);
    block_first = record;
    block_records = 0;
    std::size_t got = 0;
    std::int64_t offset = static_cast<std::int64_t>(record) * static_cast<std::int64_t>(record_size);
    FileLock lock(file, false, "reading", file_name);
    if (int error = system_file::read_at(file, block.data(), block.size(), offset, got))
        throw EInOutError("reading", file_name, error);
    block_records = static_cast<long>(got / record_size);
    block_was_short = got < block.size();
}

void RecordFile::read(void* record)
{
    std::memcpy(record, read_in_place(), record_size);
}

void RecordFile::move_on(long records)
{
    require_open("reading");
    if (records < 0 || (records > 0 && !in_block(position + records - 1)))
        throw EInOutError("reading", file_name, "read past the records fetched");
    position += records;
    position_is_end = position_is_end && records == 0;
}

// The block that holds the record at the current position; past the last whole record, none does.
void RecordFile::fetch_for_reading()
{
    read_block_at(position);
    if (!in_block(position))
        throw EInOutError("reading", file_name, "read past the end of the file");
}

void RecordFile::write(const void* record)
{
    require_open("writing");
    require_still_named("writing");
    block_records = 0;
    if (position_is_end)
        append(record);
    else
        write_at(position, record);
    require_still_named("writing");
    ++position;
}

void RecordFile::write_at(long record, const void* bytes)
{
    std::int64_t offset = static_cast<std::int64_t>(record) * static_cast<std::int64_t>(record_size);
    if (int error = system_file::write_at(file, bytes, record_size, offset))
        throw EInOutError("writing", file_name, error);
}

// Under the lock, no other program appends between the count and the write. A write that fails
// (a full disk, a write the system takes only in part) may have left a piece of the record;
// the file is cut back to its length before, so that no reader meets a record in pieces. Should
// the cut fail too, the write's failure is the one to tell.
void RecordFile::append(const void* record)
{
    FileLock lock(file, true, "writing", file_name);
    std::int64_t size_before = size_in_bytes("writing");
    position = record_count();
    try {
        write_at(position, record);
    } catch (const EInOutError&) {
        system_file::cut(file, size_before);
        throw;
    }
}

// A record already fetched is there without asking (at_end). Past a full block, the next block is
// what the next read needs, and it tells the end as well as the size would. Past a short one, the
// file ended there when it was read: only its size says whether it has grown since.
bool RecordFile::at_end_past_block()
{
    if (block_was_short && position >= block_first + block_records)
        return position >= record_count();
    read_block_at(position);
    return !in_block(position);
}

void RecordFile::close()
{
    require_open("closing");
    block_records = 0;
    if (int error = system_file::close(std::exchange(file, closed)))
        throw EInOutError("closing", file_name, error);
}

void RecordFile::fail_not_open(const char* operation) const
{
    throw EInOutError(operation, file_name, "the file is not open");
}

// Another program may remove or replace the file while we hold it open; a record written to it
// then would vanish with it, unseen. So the name must still lead to the file we have open.
void RecordFile::require_still_named(const char* operation) const
{
    bool same = false;
    if (int error = system_file::still_named(file, file_name, same))
        throw EInOutError(operation, file_name, error);
    if (!same)
        throw EInOutError(operation, file_name, "the file was replaced by another one");
}

void RecordFile::close_quietly()
{
    block_records = 0;
    if (is_open())
        system_file::close(std::exchange(file, closed));
}

} // namespace rtl
