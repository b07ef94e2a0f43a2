// CheckedFile ends the process on every failure, so each failure is a death test. The message
// goes to standard output; the dying statement sends standard output to the error stream,
// where the death test can read it.

#include "checked_file.h"

#include "console_death_test.h"
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// A file name as a regular expression that matches it alone: a Windows path holds backslashes.
std::string literally(const std::string& name)
{
    std::string pattern;
    for (char c : name) {
        if (std::string_view("\\.^$*+?()[]{}|").find(c) != std::string_view::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

class CheckedFileTest : public testing::Test {
protected:
    // A folder of the test's own, in the test's working folder of the build: on Windows a death
    // test runs again in a new process, which must come to the same file names. They are
    // relative, so that the letters of the folders above do not matter to a program that takes a
    // name in its own code page.
    void SetUp() override
    {
        dir_ =
            std::string("checked_file_test.") + testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(CheckedFileTest, ModeOutsideOneToSixtyThreeIsRefusedBeforeOpening)
{
    for (int mode : {0, 64}) {
        std::string name = path("never_created");
        CheckedFile file;
        EXPECT_EXIT(ON_STDERR(file.open_checked(name.c_str(), mode, 7)), testing::ExitedWithCode(7),
            "^ Error 7\\. Error of the mode of access to the file: mode = " + std::to_string(mode) +
                " \\(the values are admitted 1\\.\\.63\\)\n$");
        EXPECT_FALSE(fs::exists(name));
    }
}

TEST_F(CheckedFileTest, MissingFileForInputGivesTheOpenMessage)
{
    std::string name = path("missing.dat");
    CheckedFile file;
    EXPECT_EXIT(ON_STDERR(file.open_checked(name.c_str(), CheckedFile::to_read, 50)),
        testing::ExitedWithCode(50),
        "^ Error 50\\. The open error of the file " + literally(name) + " with access 1\n$");
}

TEST_F(CheckedFileTest, PositionAtEndAloneIsInRangeButRefusedByTheOpen)
{
    std::string name = path("ate_only");
    CheckedFile file;
    EXPECT_EXIT(ON_STDERR(file.open_checked(name.c_str(), 4, 90)), testing::ExitedWithCode(90),
        "^ Error 90\\. The open error of the file " + literally(name) + " with access 4\n$");
}

TEST_F(CheckedFileTest, SecondOpenOfAnOpenStreamFails)
{
    std::string name = path("report.out");
    CheckedFile file;
    file.open_checked(name.c_str(), CheckedFile::start_afresh, 110);
    EXPECT_EXIT(ON_STDERR(file.open_checked(name.c_str(), CheckedFile::to_append, 111)),
        testing::ExitedWithCode(111),
        "^ Error 111\\. The open error of the file " + literally(name) + " with access 10\n$");
}

TEST_F(CheckedFileTest, ClosingAStreamNeverOpenedGivesTheClosingMessage)
{
    CheckedFile file;
    EXPECT_EXIT(ON_STDERR(file.close_checked("graph.out", 100)), testing::ExitedWithCode(100),
        "^ Error 100\\. Error of file closing graph\\.out\n$");
}

TEST_F(CheckedFileTest, FailedReadIsReportedWhenClosing)
{
    std::string name = path("empty.dat");
    CheckedFile {}.open_checked(name.c_str(), CheckedFile::start_afresh, 1);
    CheckedFile file;
    file.open_checked(name.c_str(), CheckedFile::to_read, 3);
    int number = 0;
    file >> number;
    EXPECT_EXIT(ON_STDERR(file.close_checked(name.c_str(), 5)), testing::ExitedWithCode(5),
        "^ Error 5\\. Error of file closing " + literally(name) + "\n$");
}

TEST_F(CheckedFileTest, SuccessfulOpenWriteAppendAndCloseLeaveTheText)
{
    std::string name = path("report.out");
    CheckedFile file;
    testing::internal::CaptureStdout();
    file.open_checked(name.c_str(), CheckedFile::start_afresh, 1);
    file << "first";
    file.close_checked(name.c_str(), 2);
    file.open_checked(name.c_str(), CheckedFile::to_append, 3);
    file << " second";
    file.close_checked(name.c_str(), 4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    file.open_checked(name.c_str(), CheckedFile::to_read, 5);
    std::string first, second;
    file >> first >> second;
    file.close_checked(name.c_str(), 6);
    EXPECT_EQ(first + "|" + second, "first|second");
}

} // namespace
