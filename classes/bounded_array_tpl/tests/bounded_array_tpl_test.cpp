// A bad index or count ends the process, so those are death tests; the message goes to
// standard output, which the dying statement sends to the error stream, where the death test
// reads it.

#include "bounded_array.h"

#include "console_death_test.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace {

template<class T> std::string printed(const BoundedArray<T>& array)
{
    testing::internal::CaptureStdout();
    array.print_all();
    return testing::internal::GetCapturedStdout();
}

// The heading of print_all, with the line end that starts the first line of elements.
std::string heading(int length)
{
    return " In total of units: " + std::to_string(length) + ". Units:\n";
}

// One line of print_all: each value right-justified in 10 columns.
std::string line_of(std::initializer_list<std::string> values)
{
    std::string line;
    for (const std::string& value : values)
        line += std::string(10 - value.size(), ' ') + value;
    return line + "\n";
}

TEST(BoundedArrayTest, FirstAndLastIndexAreAccepted)
{
    BoundedArray<int> array(10);
    array[0] = 1;
    array[9] = 2;
    EXPECT_EQ(array[0], 1);
    EXPECT_EQ(array[9], 2);
}

TEST(BoundedArrayTest, IndexOutsideTheArrayEndsTheProgram)
{
    BoundedArray<int> array(10);
    for (int index : {-1, 10})
        EXPECT_EXIT(ON_STDERR(array[index] = 0), testing::ExitedWithCode(1),
            "^Incorrect value of an index of a unit\n$")
            << "index " << index;
}

TEST(BoundedArrayTest, NegativeCountFailsLikeALackOfMemory)
{
    EXPECT_EXIT(ON_STDERR(BoundedArray<int> array(-1)), testing::ExitedWithCode(1),
        "^ The array in DM to place it was not possible \n$");
}

TEST(BoundedArrayTest, FiveElementsToALine)
{
    EXPECT_EQ(printed(BoundedArray<int>(5)), heading(5) + line_of({"0", "0", "0", "0", "0"}));
    EXPECT_EQ(
        printed(BoundedArray<int>(6)), heading(6) + line_of({"0", "0", "0", "0", "0"}) + line_of({"0"}));
}

TEST(BoundedArrayTest, EmptyArrayPrintsOnlyItsHeading)
{
    EXPECT_EQ(printed(BoundedArray<int>(0)), heading(0));
}

TEST(BoundedArrayTest, DoublesHaveSixSignificantDigits)
{
    BoundedArray<double> array(2);
    array[0] = 2.5;
    array[1] = 1.0 / 3;
    EXPECT_EQ(printed(array), heading(2) + line_of({"2.5", "0.333333"}));
}

TEST(BoundedArrayTest, FreshCharArrayPrintsBlankFields)
{
    EXPECT_EQ(printed(BoundedArray<char>(3)), heading(3) + line_of({"", "", ""}));
}

} // namespace
