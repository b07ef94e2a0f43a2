// Runs shuffle_algos and checks what holds for every draw of the random source: both lines are
// permutations of 1 to 5, and the second shuffle leaves the fifth element where the first put it.

#include <algorithm>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The standard output of program, run through the shell; the path is quoted, since the build
// folder may lie below a folder whose name has a blank (in double quotes, which the shells of
// Linux and of Windows both understand).
std::string output_of(const char* program)
{
    std::string output;
    std::string command = std::string("\"") + program + "\"";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    std::array<char, 256> buffer;
    while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), got);
    pclose(pipe);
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
    std::istringstream lines(output_of(SHUFFLE_ALGOS_PROGRAM));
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
