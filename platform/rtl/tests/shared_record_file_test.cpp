// Record files that other programs use at the same time: two registers appending to one file
// while a third searches it, and a file replaced under a register's hands. The children that
// these tests start are this program again, as beside_wine_test.cpp starts the Windows one.

#include "rtl/exception.h"
#include "rtl/record_file.h"
#include "scratch_folder.h"
#include "shared_records.h"
#include "system_file.h"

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
#include <csignal>
#include <fcntl.h>
#include <future>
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

using namespace shared_records;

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
    for (int serial = 0; serial < records_per_writer; ++serial)
        append(file, writer, serial);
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

// Writes a record, says it is ready, and once another program has put a fresh file in the
// named one's place (it says "go"), tries to write another. Ends with 0 when that is refused
// as it must be, 1 when it is accepted, 4 when it is refused for another reason.
int write_after_replacement(const fs::path& folder)
{
    rtl::RecordFile file(record_size);
    file.bind((folder / "records.dat").string());
    if (file.open_existing() != 0)
        return 2;
    append(file, 0, 0);
    std::ofstream(folder / "ready");
    wait_for(folder / "go");
    try {
        append(file, 0, 1);
    } catch (const rtl::EInOutError& error) {
        return std::string(error.what()).ends_with(": the file was replaced by another one") ? 0 : 4;
    }
    return 1;
}

// Appends records until an append fails, as it does on a full disk: ends with 0 then, and with
// 1 when none fails.
int append_until_one_fails(const fs::path& folder)
{
    rtl::RecordFile file(record_size);
    file.bind((folder / "records.dat").string());
    if (file.open_existing() != 0)
        return 2;
    for (int serial = 0; serial < records_per_writer; ++serial) {
        try {
            append(file, 0, serial);
        } catch (const rtl::EInOutError&) {
            return 0;
        }
    }
    return 1;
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
        if (role == "replaced")
            return write_after_replacement(folder);
        if (role == "until_full")
            return append_until_one_fails(folder);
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

    EXPECT_EQ(fault_of(read_bytes(folder / "records.dat"), {records_per_writer, records_per_writer}), "");
}

#ifndef _WIN32
// A program that is stopped while it holds the file's lock keeps another's append waiting until
// it goes on: that is how file locks work, and it is kept.
TEST_F(SharedRecordFileTest, AProgramStoppedWhileItHoldsTheLockKeepsAnAppendWaiting)
{
    const std::string name = (folder / "records.dat").string();
    pid_t holder = fork();
    if (holder == 0) {
        rtl::system_file::Handle file = rtl::system_file::no_file;
        if (rtl::system_file::open(name, false, file) != 0 || rtl::system_file::lock(file, true) != 0)
            _exit(2);
        raise(SIGSTOP);
        _exit(0);
    }
    int status = 0;
    waitpid(holder, &status, WUNTRACED);
    EXPECT_TRUE(WIFSTOPPED(status)) << "the holder ended with status " << status;
    rtl::RecordFile file(record_size);
    file.bind(name);
    EXPECT_EQ(file.open_existing(), 0);
    auto appended = std::async(std::launch::async, [&] { append(file, 0, 0); });
    EXPECT_EQ(appended.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    EXPECT_EQ(read_bytes(name), "");
    kill(holder, SIGCONT);
    appended.get();
    EXPECT_EQ(exit_code_of(holder), 0);
    EXPECT_EQ(fault_of(read_bytes(name), {1}), "");
}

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
