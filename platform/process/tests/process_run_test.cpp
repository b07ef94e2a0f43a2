// A program run in a process of its own: what it is given arrives as it was, and how it ends
// comes back, within the time limit.

#include "process/process_run.h"
#include "scratch_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Text streams end their lines with CR LF on Windows; the child writes no CR of its own.
std::string without_carriage_returns(std::string text)
{
    std::erase(text, '\r');
    return text;
}

class ProcessRunTest : public ::testing::Test {
protected:
    // Runs the child with these arguments and settings, with input on its standard input.
    Ending run_child(const std::vector<std::string>& arguments, const std::vector<std::string>& settings,
        const std::string& input = "")
    {
        write_bytes(scratch / "stdin", input);
        Command command {{PROCESS_RUN_CHILD}, settings, scratch.path()};
        command.words.insert(command.words.end(), arguments.begin(), arguments.end());
        return run_with_files(command, scratch / "stdin", scratch / "stdout", scratch / "stderr");
    }
    std::string output() const { return without_carriage_returns(read_bytes(scratch / "stdout")); }

    // The exit status of the command run on stdin_file, its output thrown away.
    int status_of(const Command& command, const fs::path& stdin_file)
    {
        return run_with_files(command, stdin_file, scratch / "out", scratch / "err").exit_status;
    }

    ScratchFolder scratch {"process_run_test"};
};

TEST_F(ProcessRunTest, ArgumentsSettingsFolderAndStreamsArriveAsTheyWere)
{
    std::vector<std::string> awkward = {"plain", "two words", "", "a \"quoted\" word", "ends in \\",
        "\\\"slashed quote", "C:\\a\\b", "tab\there"};
    Ending ending = run_child(awkward, {"PROCESS_RUN_TEST=first", "PROCESS_RUN_TEST=second"}, "typed input");

    EXPECT_EQ(ending.shell_status(), 3) << ending.described();
    std::string arguments;
    for (const std::string& word : awkward)
        arguments += word + '|';
    std::string output = this->output();
    std::size_t first_line_end = output.find('\n');
    EXPECT_EQ(output.substr(0, first_line_end), arguments);
    std::size_t second_line_end = output.find('\n', first_line_end + 1);
    EXPECT_EQ(output.substr(first_line_end + 1, second_line_end - first_line_end - 1), "second");
    std::string folder = output.substr(second_line_end + 1);
    ASSERT_TRUE(folder.ends_with('\n'));
    folder.pop_back();
    EXPECT_TRUE(fs::equivalent(folder, scratch.path())) << folder;
    EXPECT_EQ(read_bytes(scratch / "stderr"), "typed input");
}

TEST_F(ProcessRunTest, WhatCannotBeStartedEndsAsAShellSaysIt)
{
    write_bytes(scratch / "stdin", "");
    EXPECT_EQ(
        status_of({{(scratch / "no_such_program").string()}, {}, scratch.path()}, scratch / "stdin"), 126);
    EXPECT_EQ(status_of({{}, {}, scratch.path()}, scratch / "stdin"), 126);

    Command child {{PROCESS_RUN_CHILD}, {}, scratch.path()};
    EXPECT_EQ(status_of(child, scratch / "no_such_input"), 125);
    child.work_dir = scratch / "no_such_folder";
    EXPECT_EQ(status_of(child, scratch / "stdin"), 125);
}

TEST_F(ProcessRunTest, ARunPastItsTimeLimitIsKilled)
{
    write_bytes(scratch / "stdin", "");
    Command waiting {{PROCESS_RUN_CHILD, "wait"}, {}, scratch.path(), std::chrono::seconds(1)};
    auto started = std::chrono::steady_clock::now();
    EXPECT_THROW(run_with_files(waiting, scratch / "stdin", scratch / "out", scratch / "err"), RunError);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

} // namespace
