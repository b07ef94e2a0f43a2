#ifndef RTL_RECORD_FILE_H
#define RTL_RECORD_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rtl {

// A file of fixed-size records, read and written one record at a time.
//
// Every write goes straight to the operating system: nothing is kept in a buffer of ours, so a
// record that write() returned from survives the program being killed. Reads fetch a block of
// records at once and hand them out one by one; when the block is used up, the next read asks
// the file again, so a record that another program appends meanwhile is still read in its place.
// A block is as large as the system's calls make worth while (system_file.h). The end of the
// file is learnt from what a read brings back: only after a block that came back short does the
// end test ask the file's size.
//
// Several programs may share the file. An append (a write after seek(record_count())) finds the
// end and writes there as one step under the file's lock, so two programs appending at once
// lose no record; a read takes the lock too, so it never meets an appended record half written.
// A write in place of a record takes no lock. The lock is one that Linux programs and Windows
// programs under Wine both see, so a register of each may share the file. A program that is
// stopped while it holds the lock (by SIGSTOP, or in a debugger) keeps every other program's
// appends and reads waiting until it goes on or ends: that is how file locks work, and a lock
// that another program could break would lose records again.
// Each operation either succeeds or throws EInOutError, except open_existing(), which returns a
// status instead. The object owns the open file; it can be moved but not copied.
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

    // Moves the current position to the given record number. Moved to the record count, as it
    // is now or as record_count() last gave it (another program may have appended meanwhile),
    // the position stands for the end of the file, wherever other programs' appends move it.
    void seek(long record);

    // Reads the record at the current position and moves on by one. Reading at or past the
    // last whole record fails.
    void read(void* record);

    // Reads as read() does, without the copy: what it returns points at the record in the block
    // of records fetched, and stays valid until the next operation on the file. Inline, as are
    // at_end() and the check that the file is open: a pass calls them for every record.
    const void* read_in_place()
    {
        require_open("reading");
        if (!in_block(position))
            fetch_for_reading();
        const char* record = block.data() + static_cast<std::size_t>(position - block_first) * record_size;
        ++position;
        position_is_end = false;
        return record;
    }

    // Reads as read_in_place() does, all the records fetched with the one at the current position
    // at once, without moving the position: what it returns points at that record, and count
    // becomes the number of records that follow one another from there, at least one. A pass over
    // the file walks them without a call for each record, then moves the position on past those
    // it used. They stay valid until the next operation on the file.
    const void* fetched_in_place(long& count)
    {
        require_open("reading");
        if (!in_block(position))
            fetch_for_reading();
        count = block_first + block_records - position;
        return block.data() + static_cast<std::size_t>(position - block_first) * record_size;
    }

    // Moves the position on past that many of the records that fetched_in_place() gave, as
    // reading them would. Moving past those fetched fails.
    void move_on(long records);

    // Writes one record at the current position, or at the end of the file when the position
    // stands for the end, and moves on past it. An append that fails leaves the file as long as
    // it was, with no piece of the record. Fails when the name no longer leads to the open
    // file, because another program removed or replaced it: that is checked before the write,
    // so that no record goes where nobody will find it, and again after it, since the file may
    // be replaced in between. So a write that succeeds left its record in the file that the name
    // led to once the record was written; one that fails for this reason may have left it in the
    // file that lost the name.
    void write(const void* record);

    // True when the current position is at or past the last whole record. Past the records
    // fetched, it fetches the next block, which the next read would fetch anyway.
    bool at_end()
    {
        require_open("testing the end of");
        return !in_block(position) && at_end_past_block();
    }

    // Closes the file; the name stays bound. Closing a file that is not open fails.
    void close();

    bool is_open() const { return file != closed; }
    const std::string& name() const { return file_name; }

private:
    static constexpr std::intptr_t closed = -1;

    int open_file(bool create);
    std::int64_t size_in_bytes(const char* operation) const;
    bool in_block(long record) const { return record >= block_first && record < block_first + block_records; }
    void read_block_at(long record);
    void fetch_for_reading();
    bool at_end_past_block();
    void write_at(long record, const void* bytes);
    void append(const void* record);
    void require_open(const char* operation) const
    {
        if (!is_open())
            fail_not_open(operation);
    }
    [[noreturn]] void fail_not_open(const char* operation) const;
    void require_still_named(const char* operation) const;
    void close_quietly();

    std::size_t record_size;
    bool bound = false;
    std::string file_name;
    std::intptr_t file = closed; // the system's descriptor or handle
    long position = 0;
    bool position_is_end = false; // the position follows the end of the file
    mutable long last_count = -1; // what record_count() last gave
    // The records last read from the file: block_records of them, from record block_first on.
    std::vector<char> block;
    long block_first = 0;
    long block_records = 0;
    bool block_was_short = false; // the last read brought fewer records than a block holds
};

} // namespace rtl

#endif
