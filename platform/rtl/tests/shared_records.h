#ifndef RTL_TESTS_SHARED_RECORDS_H
#define RTL_TESTS_SHARED_RECORDS_H

// What the tests of a record file shared by several programs have in common: records that show
// who wrote them and whether they are whole, the writer that appends them, and the check of the
// file that the writers leave.

#include "rtl/record_file.h"

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace shared_records {

namespace fs = std::filesystem;

// A record of the register's size: the writer's number, the record's serial number, and a fill
// that both of them decide, so that a record made of pieces of two shows.
constexpr std::size_t record_size = 124;
using Record = std::array<unsigned char, record_size>;

inline Record record_of(int writer, int serial)
{
    Record record;
    std::memcpy(record.data(), &writer, sizeof writer);
    std::memcpy(record.data() + sizeof writer, &serial, sizeof serial);
    for (std::size_t at = 2 * sizeof(int); at < record_size; ++at)
        record[at] = static_cast<unsigned char>(writer * 31 + serial + static_cast<int>(at));
    return record;
}

inline int writer_of(const Record& record)
{
    int writer = 0;
    std::memcpy(&writer, record.data(), sizeof writer);
    return writer;
}

inline int serial_of(const Record& record)
{
    int serial = 0;
    std::memcpy(&serial, record.data() + sizeof(int), sizeof serial);
    return serial;
}

inline bool is_whole(const Record& record)
{
    return record == record_of(writer_of(record), serial_of(record));
}

inline void wait_for(const fs::path& signal)
{
    while (!fs::exists(signal))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Appends one record of the writer after the last one, as the register's "Добавить" does.
inline void append(rtl::RecordFile& file, int writer, int serial)
{
    Record record = record_of(writer, serial);
    file.seek(file.record_count());
    file.write(record.data());
}

// What is wrong with the file that the writers left, or an empty text: every record must be
// whole and of one of them, and each writer's records must be there once each and in order,
// as many as it wrote.
inline std::string fault_of(const std::string& bytes, const std::vector<int>& written)
{
    std::vector<int> next_serial(written.size(), 0);
    for (std::size_t at = 0; at + record_size <= bytes.size(); at += record_size) {
        const std::string place = "record " + std::to_string(at / record_size) + ": ";
        Record record;
        std::memcpy(record.data(), bytes.data() + at, record_size);
        if (!is_whole(record))
            return place + "not whole";
        int writer = writer_of(record);
        if (writer < 0 || writer >= static_cast<int>(written.size()))
            return place + "of no writer";
        if (serial_of(record) != next_serial[static_cast<std::size_t>(writer)])
            return place + "writer " + std::to_string(writer) + "'s record " +
                std::to_string(serial_of(record)) + ", where its record " +
                std::to_string(next_serial[static_cast<std::size_t>(writer)]) + " was due";
        ++next_serial[static_cast<std::size_t>(writer)];
    }
    if (bytes.size() % record_size != 0)
        return "a piece of " + std::to_string(bytes.size() % record_size) + " bytes at the end";
    for (std::size_t writer = 0; writer < written.size(); ++writer)
        if (next_serial[writer] != written[writer])
            return "writer " + std::to_string(writer) + " wrote " + std::to_string(written[writer]) +
                " records, and " + std::to_string(next_serial[writer]) + " are in the file";
    return {};
}

} // namespace shared_records

#endif
