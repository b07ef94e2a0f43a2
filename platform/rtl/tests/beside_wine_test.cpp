// A record file that a Linux program and a Windows program under Wine use at once. This Linux
// program is built in the Windows build, and starts the Windows build's rtl_test as the other
// program: RTL_TEST_WINE_RUN names the command that runs a Windows program under Wine, and
// RTL_TEST_WINDOWS_PROGRAM that rtl_test, whose child parts (shared_record_file_test.cpp) do the
// Windows side.

#include "file_size_limit.h"
#include "process_run.h"
#include "rtl/exception.h"
#include "rtl/record_file.h"
#include "scratch_folder.h"
#include "shared_records.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <utility>

namespace {

using namespace shared_records;

// The Windows rtl_test, started under Wine to do one of its child parts in folder.
Ending run_windows_part(const std::string& part, const fs::path& folder)
{
    const char* wine_run = std::getenv("RTL_TEST_WINE_RUN");
    const char* program = std::getenv("RTL_TEST_WINDOWS_PROGRAM");
    if (!wine_run || !program)
        throw std::runtime_error("RTL_TEST_WINE_RUN and RTL_TEST_WINDOWS_PROGRAM name no Windows program");
    Command command {{wine_run, program}, {"RTL_TEST_CHILD=" + part + " " + folder.string()}, folder};
    return run_with_files(command, "/dev/null", folder / "windows.out", folder / "windows.err");
}

// How many of writer 0's records lie between writer 1's first and last: how much the two wrote
// at the same time.
int interleaved(const std::string& bytes)
{
    int between = 0;
    int pending = 0;
    bool seen_writer_1 = false;
    for (std::size_t at = 0; at + record_size <= bytes.size(); at += record_size) {
        Record record;
        std::memcpy(record.data(), bytes.data() + at, record_size);
        if (writer_of(record) == 0) {
            pending += seen_writer_1;
            continue;
        }
        seen_writer_1 = true;
        between += std::exchange(pending, 0);
    }
    return between;
}

class BesideWineTest : public ::testing::Test {
protected:
    void SetUp() override { write_bytes(name, ""); }

    // What the Windows program printed, for a failure's message.
    std::string windows_output() const
    {
        return read_bytes(folder / "windows.out") + read_bytes(folder / "windows.err");
    }

    ScratchFolder scratch {"rtl_beside_wine_test"};
    fs::path folder = scratch.path();
    fs::path name = folder / "records.dat";
};

// The Windows register appends its 2500 records (writer 1), and this one appends its own
// (writer 0) for as long as the other writes: every record is there once, in its writer's
// order, and none is in pieces. Each waits for the other's lock; a Windows program under Wine
// finds a Linux program's lock taken and tries again a tenth of a second later, so this one
// leaves it a moment between its records.
TEST_F(BesideWineTest, ALinuxAndAWindowsWriterLoseNoRecord)
{
    std::ofstream(folder / "go");
    std::atomic<bool> windows_writing = true;
    auto windows = std::async(std::launch::async, [&] {
        Ending ending = run_windows_part("1", folder);
        windows_writing = false;
        return ending;
    });
    rtl::RecordFile file(record_size);
    file.bind(name.string());
    ASSERT_EQ(file.open_existing(), 0);
    int written = 0;
    for (; windows_writing; ++written) {
        append(file, 0, written);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Ending ending = windows.get();
    ASSERT_EQ(ending.shell_status(), 0) << ending.described() << "\n" << windows_output();
    std::string bytes = read_bytes(name);
    EXPECT_EQ(fault_of(bytes, {written, 2500}), "");
    EXPECT_GE(interleaved(bytes), 10) << "the writers hardly wrote at the same time";
}

// The Windows register has the file open when a Linux program puts a copy in its place
// (cp records.dat fresh; mv fresh records.dat): its next record is refused, and goes into
// neither file.
TEST_F(BesideWineTest, AWindowsWriterRefusesAFileThatALinuxProgramReplaced)
{
    auto windows = std::async(std::launch::async, [&] { return run_windows_part("replaced", folder); });
    while (!fs::exists(folder / "ready") &&
        windows.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        ;
    std::ifstream replaced(name, std::ios::binary);
    fs::copy_file(name, folder / "fresh");
    fs::rename(folder / "fresh", name);
    std::ofstream(folder / "go");
    Ending ending = windows.get();
    EXPECT_EQ(ending.shell_status(), 0) << "1: the record was accepted; " << ending.described() << "\n"
                                        << windows_output();
    EXPECT_EQ(fault_of(read_bytes(name), {1}), "");
    std::string replaced_bytes {std::istreambuf_iterator<char>(replaced), {}};
    EXPECT_EQ(fault_of(replaced_bytes, {1}), "") << "in the file that was replaced";
}

// The Windows register's append that the system takes only in part (at a limit of the file's
// size, 1024 bytes: the ninth record gets 32 bytes) fails, and leaves no piece of its record.
// The limit holds for the Windows program, not for the Wine server that the suite started
// before it (wine_session).
TEST_F(BesideWineTest, AWindowsAppendThatFailsLeavesNoPieceOfItsRecord)
{
    Ending ending = [&] {
        FileSizeLimit limit(1024);
        return run_windows_part("until_full", folder);
    }();
    EXPECT_EQ(ending.shell_status(), 0) << "1: no append failed; " << ending.described() << "\n"
                                        << windows_output();
    EXPECT_EQ(fault_of(read_bytes(name), {8}), "");
}

} // namespace
