#ifndef RTL_RECORD_FILE_H
#define RTL_RECORD_FILE_H

#include <cstddef>
#include <string>

namespace rtl {

// A file of fixed-size records, read and written one record at a time.
//
// Every write goes straight to the operating system: nothing is kept in a buffer of ours, so a
// record that write() returned from survives the program being killed. Each operation either
// succeeds or throws EInOutError, except open_existing(), which returns a status instead.
// The object owns the open file; it can be moved but not copied.
class RecordFile {
public:
    explicit RecordFile(std::size_t record_size);
    ~RecordFile();
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Associates the file with a name, closing a file that is still open. No file is touched.
    void bind(const std::string& file_name);

    // Opens the existing file for reading and writing, shared with other programs, at record 0;
    // an open file is closed first. Returns 0, or the system's error number when the file
    // cannot be opened (no name bound, no such file, access refused, not a regular file).
    int open_existing();

    // Creates the file, cutting an existing one to length 0, and opens it at record 0.
    void create_empty();

    // The number of whole records in the file; a trailing piece shorter than a record is none.
    long record_count() const;

    // Moves the current position to the given record number.
    void seek(long record);

    // Reads the record at the current position and moves on by one. Reading at or past the
    // last whole record fails.
    void read(void* record);

    // Writes one record at the current position and moves on by one. Fails when the file was
    // removed or replaced since it was opened, rather than write where nobody will find it.
    void write(const void* record);

    // True when the current position is at or past the last whole record.
    bool at_end() const;

    // Closes the file; the name stays bound. Closing a file that is not open fails.
    void close();

    bool is_open() const { return descriptor >= 0; }
    const std::string& name() const { return file_name; }

private:
    void require_open(const char* operation) const;
    void require_still_named(const char* operation) const;
    void close_quietly();

    std::size_t record_size;
    bool bound = false;
    std::string file_name;
    int descriptor = -1;
    long position = 0;
};

} // namespace rtl

#endif
