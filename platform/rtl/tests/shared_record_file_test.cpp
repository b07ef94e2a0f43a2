// Record files that other programs use at the same time: two registers appending to one file
// while a third searches it, and a file replaced under a register's hands.

#include "rtl/exception.h"
#include "rtl/record_file.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <atomic>
#include <fcntl.h>
#include <set>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
extern char** environ;
#endif

namespace fs = std::filesystem;

namespace {

// A record of the register's size: the writer's number, the record's serial number, and a fill
// that both of them decide, so that a record made of pieces of two shows.
constexpr std::size_t record_size = 124;
using Record = std::array<unsigned char, record_size>;

Record record_of(int writer, int serial)
{
    Record record;
    std::memcpy(record.data(), &writer, sizeof writer);
    std::memcpy(record.data() + sizeof writer, &serial, sizeof serial);
    for (std::size_t at = 2 * sizeof(int); at < record_size; ++at)
        record[at] = static_cast<unsigned char>(writer * 31 + serial + static_cast<int>(at));
    return record;
}

int writer_of(const Record& record)
{
    int writer = 0;
    std::memcpy(&writer, record.data(), sizeof writer);
    return writer;
}

int serial_of(const Record& record)
{
    int serial = 0;
    std::memcpy(&serial, record.data() + sizeof(int), sizeof serial);
    return serial;
}

bool is_whole(const Record& record)
{
    return record == record_of(writer_of(record), serial_of(record));
}

void wait_for(const fs::path& signal)
{
    while (!fs::exists(signal))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// ---- the processes of the shared-file test ------------------------------------------------------

constexpr int records_per_writer = 2500;
const char* const child_variable = "RTL_TEST_CHILD";

// Appends this writer's records one by one, as the register's "Добавить" does.
int append_records(int writer, const fs::path& folder)
{
    rtl::RecordFile file(record_size);
    file.bind((folder / "records.dat").string());
    if (file.open_existing() != 0)
        return 2;
    wait_for(folder / "go");
    for (int serial = 0; serial < records_per_writer; ++serial) {
        Record record = record_of(writer, serial);
        file.seek(file.record_count());
        file.write(record.data());
    }
    return 0;
}

// Reads the file through again and again while the writers write, as the register's searches
// do, and ends with 1 at the first record that is not whole.
int search_records(const fs::path& folder)
{
    rtl::RecordFile file(record_size);
    file.bind((folder / "records.dat").string());
    wait_for(folder / "go");
    for (bool last_pass = false; !last_pass;) {
        last_pass = fs::exists(folder / "done");
        if (file.open_existing() != 0)
            return 2;
        Record record;
        while (!file.at_end()) {
            file.read(record.data());
            if (!is_whole(record))
                return 1;
        }
    }
    return 0;
}

// A child started by the shared-file test does its part and ends before any test runs.
int run_child_part(const std::string& part)
{
    std::istringstream words(part);
    std::string role;
    std::string folder;
    words >> role;
    std::getline(words >> std::ws, folder);
    try {
        if (role == "searcher")
            return search_records(folder);
        return append_records(std::stoi(role), folder);
    } catch (const std::exception&) {
        return 3;
    }
}

const bool started_as_child = [] {
    const char* part = std::getenv(child_variable);
    if (part && *part)
        std::exit(run_child_part(part));
    return false;
}();

#ifdef _WIN32
using Child = std::intptr_t;

Child start_child(const std::string& part)
{
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    _putenv_s(child_variable, part.c_str());
    Child child = _spawnl(_P_NOWAIT, program, program, nullptr);
    _putenv_s(child_variable, "");
    return child;
}

int exit_code_of(Child child)
{
    int status = -1;
    _cwait(&status, child, 0);
    return status;
}
#else
using Child = pid_t;

Child start_child(const std::string& part)
{
    std::string program = fs::read_symlink("/proc/self/exe").string();
    std::string setting = std::string(child_variable) + "=" + part;
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    environment.push_back(setting.data());
    environment.push_back(nullptr);
    char* arguments[] = {program.data(), nullptr};
    pid_t child = -1;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data()) != 0)
        return -1;
    return child;
}

int exit_code_of(Child child)
{
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
#endif

class SharedRecordFileTest : public ::testing::Test {
protected:
    void SetUp() override { write_bytes(folder / "records.dat", ""); }

    ScratchFolder scratch {"shared_record_file_test"};
    fs::path folder = scratch.path();
};

// Two registers append to one file at once, and a third searches it meanwhile: every record is
// there once, each writer's in its order, and the search never meets a record in pieces.
TEST_F(SharedRecordFileTest, TwoWritersLoseNoRecordAndASearchSeesOnlyWholeOnes)
{
    Child first = start_child("0 " + folder.string());
    Child second = start_child("1 " + folder.string());
    Child searcher = start_child("searcher " + folder.string());
    std::ofstream(folder / "go");
    EXPECT_EQ(exit_code_of(first), 0);
    EXPECT_EQ(exit_code_of(second), 0);
    std::ofstream(folder / "done");
    EXPECT_EQ(exit_code_of(searcher), 0) << "1: the search met a record in pieces";

    std::string bytes = read_bytes(folder / "records.dat");
    ASSERT_EQ(bytes.size(), 2 * records_per_writer * record_size);
    std::array<int, 2> next_serial {};
    for (std::size_t at = 0; at < bytes.size(); at += record_size) {
        Record record;
        std::memcpy(record.data(), bytes.data() + at, record_size);
        ASSERT_TRUE(is_whole(record)) << "record " << at / record_size;
        int writer = writer_of(record);
        ASSERT_TRUE(writer == 0 || writer == 1) << "record " << at / record_size;
        ASSERT_EQ(serial_of(record), next_serial[writer]) << "record " << at / record_size;
        ++next_serial[writer];
    }
}

#ifndef _WIN32
// While a register appends, another program keeps putting a fresh file in place of the named
// one. A write that succeeds must have left its record in a file that the name still led to
// once the record was written: no record accepted after the replacement lies in the file that
// was replaced. And every record accepted is in one of the files.
TEST_F(SharedRecordFileTest, AWriteThatSucceedsLeftItsRecordInTheNamedFile)
{
    const std::string name = (folder / "records.dat").string();
    const std::string fresh = (folder / "fresh.dat").string();
    struct Replaced {
        int descriptor; // the file that lost the name
        off_t size; // its length just after it lost it
    };
    std::vector<Replaced> replaced;
    std::atomic<bool> replacing = true;
    std::thread replacer([&] {
        for (int count = 0; count < 1000; ++count) {
            ::close(::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
            int old = ::open(name.c_str(), O_RDONLY);
            ::rename(fresh.c_str(), name.c_str());
            struct stat status;
            ::fstat(old, &status);
            replaced.push_back({old, status.st_size});
        }
        replacing = false;
    });

    std::set<int> accepted;
    rtl::RecordFile file(record_size);
    file.bind(name);
    ASSERT_EQ(file.open_existing(), 0);
    for (int serial = 0; replacing; ++serial) {
        Record record = record_of(0, serial);
        try {
            file.seek(file.record_count());
            file.write(record.data());
            accepted.insert(serial);
        } catch (const rtl::EInOutError&) {
            ASSERT_EQ(file.open_existing(), 0);
        }
    }
    replacer.join();

    std::multiset<int> found;
    int accepted_after_replacement = 0;
    auto take_records = [&](const std::string& bytes, std::size_t from, bool after_replacement) {
        for (std::size_t at = from; at + record_size <= bytes.size(); at += record_size) {
            Record record;
            std::memcpy(record.data(), bytes.data() + at, record_size);
            if (!accepted.contains(serial_of(record)))
                continue;
            found.insert(serial_of(record));
            accepted_after_replacement += after_replacement;
        }
    };
    for (const Replaced& old : replaced) {
        std::string bytes(static_cast<std::size_t>(::lseek(old.descriptor, 0, SEEK_END)), '\0');
        ASSERT_EQ(::pread(old.descriptor, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
        ::close(old.descriptor);
        std::size_t first_after =
            (static_cast<std::size_t>(old.size) + record_size - 1) / record_size * record_size;
        take_records(bytes.substr(0, first_after), 0, false);
        take_records(bytes, first_after, true);
    }
    take_records(read_bytes(name), 0, false);
    EXPECT_EQ(accepted_after_replacement, 0) << "records accepted into a file that had lost its name";
    EXPECT_EQ(found, std::multiset<int>(accepted.begin(), accepted.end()));
}
#endif

} // namespace
