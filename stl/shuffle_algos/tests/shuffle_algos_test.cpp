// Runs shuffle_algos and checks what holds for every draw of the random source: both lines are
// permutations of 1 to 5, and the second shuffle leaves the fifth element where the first put it.

#include "program_run.h"
#include "scratch_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The standard output of shuffle_algos, run as the tests run every program, with the line ends
// of Windows' text streams (CR LF) read as LF.
std::string output_of_shuffle_algos()
{
    ScratchFolder scratch("shuffle_algos_test");
    write_bytes(scratch / "stdin", "");
    Command command = command_for(SHUFFLE_ALGOS_PROGRAM, SHUFFLE_ALGOS_DIR, scratch.path());
    Ending ending = run_with_files(command, scratch / "stdin", scratch / "stdout", scratch / "stderr");
    EXPECT_EQ(ending.shell_status(), 0) << ending.described();
    EXPECT_EQ(read_bytes(scratch / "stderr"), "");
    std::string output = read_bytes(scratch / "stdout");
    std::erase(output, '\r');
    return output;
}

// The numbers of a line "a: 5 4 2 3 1 ".
std::vector<int> listed(const std::string& line)
{
    std::istringstream in(line);
    std::string label;
    in >> label;
    EXPECT_EQ(label, "a:");
    std::vector<int> numbers;
    for (int number; in >> number;)
        numbers.push_back(number);
    return numbers;
}

bool is_permutation_of(std::vector<int> numbers, std::vector<int> of)
{
    std::sort(numbers.begin(), numbers.end());
    std::sort(of.begin(), of.end());
    return numbers == of;
}

TEST(ShuffleAlgosTest, SecondShuffleKeepsTheFifthElement)
{
    std::istringstream lines(output_of_shuffle_algos());
    std::string first_line, second_line, last_line, rest;
    std::getline(lines, first_line);
    std::getline(lines, second_line);
    std::getline(lines, last_line);
    EXPECT_EQ(last_line, "");
    EXPECT_FALSE(std::getline(lines, rest));

    std::vector<int> first = listed(first_line);
    std::vector<int> second = listed(second_line);
    ASSERT_EQ(first.size(), 5u);
    ASSERT_EQ(second.size(), 5u);
    EXPECT_TRUE(is_permutation_of(first, {1, 2, 3, 4, 5}));
    EXPECT_TRUE(is_permutation_of({second.begin(), second.begin() + 4}, {first.begin(), first.begin() + 4}));
    EXPECT_EQ(second[4], first[4]);
    EXPECT_EQ(first_line.back(), ' ');
}

} // namespace
