#include "rtl/exception.h"
#include "rtl/int_text.h"
#include "rtl/record_file.h"
#include "rtl/system_file.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#ifndef _WIN32
#include "file_size_limit.h"
#endif

namespace {

struct IntCase {
    const char* text;
    int error_position; // 0: accepted
    std::int32_t value;
};

// Every rule of the conversion, the limits of both notations included.
const IntCase int_cases[] = {
    {"0", 0, 0},
    {"12345", 0, 12345},
    {"   42", 0, 42},
    {"+7", 0, 7},
    {"-7", 0, -7},
    {"  -0", 0, 0},
    {"007", 0, 7},
    {"2147483647", 0, 2147483647},
    {"-2147483648", 0, -2147483647 - 1},
    {"00000000002147483647", 0, 2147483647},
    {"$1F", 0, 31},
    {"x1f", 0, 31},
    {"X10", 0, 16},
    {"0x10", 0, 16},
    {"0XfF", 0, 255},
    {"  $10", 0, 16},
    {"$7FFFFFFF", 0, 2147483647},
    {"$FFFFFFFF", 0, -1},
    {"$80000000", 0, -2147483647 - 1},
    {"$00000001", 0, 1},
    {"", 1, 0},
    {"   ", 4, 0},
    {"+", 2, 0},
    {"-", 2, 0},
    {"12 ", 3, 0},
    {"12a", 3, 0},
    {"1 2", 2, 0},
    {"a12", 1, 0},
    {"\t12", 1, 0},
    {"2147483648", 10, 0},
    {"-2147483649", 11, 0},
    {"99999999999999999999", 10, 0},
    {"+-1", 2, 0},
    {"-$10", 2, 0},
    {"+0x10", 3, 0},
    {"$", 2, 0},
    {"0x", 3, 0},
    {"x", 2, 0},
    {"$123456789", 10, 0},
    {"$1G", 3, 0},
    {"$1 ", 3, 0},
    {"1.5", 2, 0},
    {"1e3", 2, 0},
};

TEST(TextToInt32Test, AcceptsAndRejectsByEveryRule)
{
    for (const IntCase& c : int_cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        std::int32_t value = -99;
        EXPECT_EQ(rtl::text_to_int32(c.text, value), c.error_position);
        EXPECT_EQ(value, c.error_position == 0 ? c.value : -99);
    }
}

// The texts that Linux gives for the reasons a name cannot be opened.
const std::map<int, std::string> reason_on_linux {
    {ENOENT, "No such file or directory"},
    {ELOOP, "Too many levels of symbolic links"},
    {ENAMETOOLONG, "File name too long"},
    {EISDIR, "Is a directory"},
    {EINVAL, "Invalid argument"},
};

class RecordFileTest : public ::testing::Test {
protected:
    void write_bytes(const std::string& bytes) const { ::write_bytes(path, bytes); }
    std::string file_bytes() const { return ::read_bytes(path); }

    ScratchFolder scratch {"rtl_test"};
    std::filesystem::path directory = scratch.path();
    std::string path = (directory / "records.dat").string();
};

using Record = std::array<char, 4>;

TEST_F(RecordFileTest, OpeningWithoutANameOrAFileGivesAStatus)
{
    rtl::RecordFile file(4);
    EXPECT_NE(file.open_existing(), 0);
    file.bind(path);
    EXPECT_EQ(file.open_existing(), ENOENT);
    EXPECT_FALSE(file.is_open());
    file.bind(directory.string());
    EXPECT_NE(file.open_existing(), 0);
}

TEST_F(RecordFileTest, CountsWholeRecordsAndReadsThemInOrder)
{
    write_bytes("abcdefghXY");
    rtl::RecordFile file(4);
    file.bind(path);
    ASSERT_EQ(file.open_existing(), 0);
    EXPECT_EQ(file.record_count(), 2);
    Record record;
    file.read(record.data());
    EXPECT_EQ(std::string(record.data(), 4), "abcd");
    EXPECT_FALSE(file.at_end());
    file.read(record.data());
    EXPECT_EQ(std::string(record.data(), 4), "efgh");
    EXPECT_TRUE(file.at_end());
    EXPECT_THROW(file.read(record.data()), rtl::EInOutError);
}

TEST_F(RecordFileTest, WritesReachTheDiskAtOnceAndCoverATrailingPiece)
{
    write_bytes("abcdXY");
    rtl::RecordFile file(4);
    file.bind(path);
    ASSERT_EQ(file.open_existing(), 0);
    file.seek(file.record_count());
    file.write("1234");
    EXPECT_EQ(file_bytes(), "abcd1234");
    EXPECT_TRUE(file.at_end());
}

TEST_F(RecordFileTest, CreatingCutsAnExistingFile)
{
    write_bytes("abcdefgh");
    rtl::RecordFile file(4);
    file.bind(path);
    file.create_empty();
    EXPECT_EQ(file.record_count(), 0);
    EXPECT_TRUE(file.at_end());
    EXPECT_EQ(file_bytes(), "");
}

TEST_F(RecordFileTest, FailuresNameTheOperationTheFileAndTheReason)
{
    rtl::RecordFile file(4);
    file.bind(path);
    try {
        file.close();
        FAIL() << "closing a file that is not open succeeded";
    } catch (const rtl::EInOutError& error) {
        EXPECT_EQ(std::string(error.what()), "I/O error closing \"" + path + "\": the file is not open");
    }
    file.bind((directory / "missing" / "x.dat").string());
    try {
        file.create_empty();
        FAIL() << "creating in a missing folder succeeded";
    } catch (const rtl::EInOutError& error) {
        EXPECT_EQ(error.error_code(), ENOENT);
        EXPECT_NE(std::string(error.what()).find("I/O error creating \""), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("No such file or directory"), std::string::npos);
    }
    EXPECT_THROW(file.at_end(), rtl::EInOutError);
    EXPECT_THROW(file.record_count(), rtl::EInOutError);
    EXPECT_THROW(file.write("1234"), rtl::EInOutError);
}

// A name that cannot be a record file gets the reason that Linux gives for it on every system,
// both from open_existing() and in the message of create_empty(), as Form2 shows it. A name that
// only Windows refuses gets its own reason there: "a:b.dat" is the file b.dat on drive A:.
TEST_F(RecordFileTest, ANameThatCannotBeOpenedGetsItsReason)
{
    std::filesystem::create_directory(directory / "folder");
    struct Case {
        const char* what;
        std::string name;
        int error; // 0: it is a record file
    };
    const Case cases[] = {
        {"a link that leads to itself", RTL_TEST_SYMLINK_LOOP, ELOOP},
        {"a name of 300 characters", (directory / std::string(300, 'x')).string(), ENAMETOOLONG},
        {"a folder", (directory / "folder").string(), EISDIR},
#ifdef _WIN32
        {"a drive that is not there", "a:b.dat", ENOENT},
        {"a character that no Windows name may hold", (directory / "a<b.dat").string(), EINVAL},
#else
        {"a colon", (directory / "a:b.dat").string(), 0},
        {"a character that no Windows name may hold", (directory / "a<b.dat").string(), 0},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rtl::RecordFile file(4);
        file.bind(c.name);
        EXPECT_EQ(file.open_existing(), c.error == 0 ? ENOENT : c.error);
        if (c.error == 0) {
            EXPECT_NO_THROW(file.create_empty());
            continue;
        }
        try {
            file.create_empty();
            ADD_FAILURE() << "the file was made";
        } catch (const rtl::EInOutError& error) {
            EXPECT_EQ(error.error_code(), c.error);
            EXPECT_EQ(std::string(error.what()),
                "I/O error creating \"" + c.name + "\": " + reason_on_linux.at(c.error));
        }
    }
}

#ifdef _WIN32
// Windows lets no other Windows program remove or rename the open file, so no record can go into
// a file that nobody will find. (Under Wine a Linux program can: beside_wine_test.cpp.)
TEST_F(RecordFileTest, AnOpenFileCannotBeRemovedOrReplaced)
{
    rtl::RecordFile file(4);
    file.bind(path);
    file.create_empty();
    std::error_code error;
    EXPECT_FALSE(std::filesystem::remove(path, error));
    EXPECT_TRUE(error);
    std::filesystem::rename(path, path + ".old", error);
    EXPECT_TRUE(error);
    file.write("1234");
    EXPECT_EQ(file_bytes(), "1234");
}

const char* const a_device = "NUL";
#else
TEST_F(RecordFileTest, WritingToAFileRemovedOrReplacedMeanwhileFails)
{
    rtl::RecordFile file(4);
    file.bind(path);
    file.create_empty();
    std::filesystem::remove(path);
    try {
        file.write("1234");
        FAIL() << "a record went into a removed file";
    } catch (const rtl::EInOutError& error) {
        EXPECT_EQ(error.error_code(), ENOENT);
    }

    write_bytes("");
    EXPECT_THROW(file.write("1234"), rtl::EInOutError);
    EXPECT_EQ(file_bytes(), "");
}

// An append that fails leaves the file as long as it was, and the next one goes after the last
// whole record.
TEST_F(RecordFileTest, AFailedAppendLeavesNoPieceOfItsRecord)
{
    struct Case {
        const char* what;
        rlim_t limit;
    };
    const Case cases[] = {
        {"half of the record written", 10},
        {"none of it written", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes("abcdefgh");
        rtl::RecordFile file(4);
        file.bind(path);
        ASSERT_EQ(file.open_existing(), 0);
        {
            FileSizeLimit limit(c.limit);
            file.seek(file.record_count());
            try {
                file.write("1234");
                ADD_FAILURE() << "a write past the limit succeeded";
            } catch (const rtl::EInOutError& error) {
                EXPECT_EQ(error.error_code(), EFBIG);
            }
        }
        EXPECT_EQ(file_bytes(), "abcdefgh");
        file.seek(file.record_count());
        file.write("1234");
        EXPECT_EQ(file_bytes(), "abcdefgh1234");
    }
}

const char* const a_device = "/dev/null";
#endif

TEST_F(RecordFileTest, ADeviceIsNotARecordFile)
{
    rtl::RecordFile file(4);
    file.bind(a_device);
    EXPECT_NE(file.open_existing(), 0);
    EXPECT_THROW(file.create_empty(), rtl::EInOutError);
}

TEST_F(RecordFileTest, OpeningAgainStartsFromTheFirstRecord)
{
    write_bytes("abcdefgh");
    rtl::RecordFile file(4);
    file.bind(path);
    ASSERT_EQ(file.open_existing(), 0);
    Record record;
    file.read(record.data());
    ASSERT_EQ(file.open_existing(), 0);
    file.read(record.data());
    EXPECT_EQ(std::string(record.data(), 4), "abcd");
}

// Reads fetch many records at once; a file of many fetches still yields every record in order.
TEST_F(RecordFileTest, ReadsEveryRecordOfALargeFileInOrder)
{
    const int count = 300'000;
    std::string bytes;
    for (int number = 0; number < count; ++number)
        bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
    write_bytes(bytes + "XY");
    rtl::RecordFile file(sizeof(int));
    file.bind(path);
    ASSERT_EQ(file.open_existing(), 0);
    int number = 0;
    for (; !file.at_end(); ++number) {
        int record = -1;
        file.read(&record);
        if (record != number)
            FAIL() << "record " << number << " holds " << record;
    }
    EXPECT_EQ(number, count);
}

// Reads fetch a block of records at once and learn the end of the file from what a read brings
// back. Whatever the file's length against the block's, and whatever another program appends
// when the reads reach the end of a block, every whole record is read once and in order, and a
// trailing piece is not: one record at a time, or the fetched records a run at a time.
TEST_F(RecordFileTest, ReadsEveryRecordWhereverTheBlocksEnd)
{
    const long block = static_cast<long>(rtl::system_file::read_block_bytes / sizeof(int));
    struct BlockCase {
        const char* name;
        long records;
        std::size_t piece; // bytes of a trailing piece
        long appended; // records another program appends once those are read
    };
    const BlockCase cases[] = {
        {"one block", block, 0, 0},
        {"one block and a piece", block, 3, 0},
        {"one block and one record", block + 1, 0, 0},
        {"one block, then more appended", block, 0, 2},
        {"a short block, then more appended", block - 1, 0, 2},
        {"a short block and a piece, then more appended", block - 1, 3, 2},
    };
    auto records = [](int first, long count) {
        std::string bytes;
        for (int number = first; number < first + count; ++number)
            bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
        return bytes;
    };
    for (const BlockCase& block_case : cases) {
        for (bool in_runs : {false, true}) {
            SCOPED_TRACE(std::string(block_case.name) + (in_runs ? ", in runs" : ", one at a time"));
            write_bytes(records(0, block_case.records) + std::string(block_case.piece, 'X'));
            rtl::RecordFile file(sizeof(int));
            file.bind(path);
            ASSERT_EQ(file.open_existing(), 0);
            int number = 0;
            for (;;) {
                if (number == block_case.records && block_case.appended > 0) {
                    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(number) * sizeof(int));
                    std::ofstream(path, std::ios::binary | std::ios::app)
                        << records(number, block_case.appended);
                }
                if (file.at_end())
                    break;
                long fetched = 1;
                const int* run = in_runs ? static_cast<const int*>(file.fetched_in_place(fetched)) : nullptr;
                for (long i = 0; i < fetched; ++i, ++number) {
                    int record = run ? run[i] : -1;
                    if (!run)
                        file.read(&record);
                    if (record != number)
                        FAIL() << "record " << number << " holds " << record;
                }
                if (run)
                    file.move_on(fetched);
            }
            EXPECT_EQ(number, block_case.records + block_case.appended);
            EXPECT_THROW(file.read(&number), rtl::EInOutError);
        }
    }
}

// A run of fetched records starts at the current position, wherever the reads left it, and the
// position moves on within the run alone.
TEST_F(RecordFileTest, ARunOfFetchedRecordsStartsAtThePosition)
{
    write_bytes("abcdefghijkl");
    rtl::RecordFile file(4);
    file.bind(path);
    ASSERT_EQ(file.open_existing(), 0);
    long fetched = 0;
    const char* run = static_cast<const char*>(file.fetched_in_place(fetched));
    ASSERT_EQ(fetched, 3);
    EXPECT_EQ(std::string(run, 12), "abcdefghijkl");
    Record record;
    file.read(record.data());
    run = static_cast<const char*>(file.fetched_in_place(fetched));
    ASSERT_EQ(fetched, 2);
    EXPECT_EQ(std::string(run, 8), "efghijkl");
    EXPECT_THROW(file.move_on(3), rtl::EInOutError);
    EXPECT_THROW(file.move_on(-1), rtl::EInOutError);
    file.move_on(1);
    file.read(record.data());
    EXPECT_EQ(std::string(record.data(), 4), "ijkl");
    EXPECT_TRUE(file.at_end());
    EXPECT_THROW(file.fetched_in_place(fetched), rtl::EInOutError);
    file.close();
    EXPECT_THROW(file.fetched_in_place(fetched), rtl::EInOutError);
}

// What the file holds now is read, not what an earlier read fetched: a record that another
// program appends, and one that we write ourselves.
TEST_F(RecordFileTest, ReadsSeeRecordsAppendedByOthersAndWrittenByUs)
{
    write_bytes("abcdefgh");
    rtl::RecordFile file(4);
    file.bind(path);
    ASSERT_EQ(file.open_existing(), 0);
    Record record;
    file.read(record.data());
    std::ofstream(path, std::ios::binary | std::ios::app) << "ijkl";
    file.read(record.data());
    EXPECT_EQ(std::string(record.data(), 4), "efgh");
    ASSERT_FALSE(file.at_end());
    file.read(record.data());
    EXPECT_EQ(std::string(record.data(), 4), "ijkl");
    EXPECT_TRUE(file.at_end());

    file.seek(1);
    file.write("WXYZ");
    file.seek(1);
    file.read(record.data());
    EXPECT_EQ(std::string(record.data(), 4), "WXYZ");
}

} // namespace
