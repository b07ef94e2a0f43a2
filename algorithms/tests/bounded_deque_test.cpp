// BoundedDeque: fullness by size alone, the wrap of both pointers round the array, refusals
// that change nothing, and the order of the two listings.

#include "bounded_deque.h"
#include "checked_file.h"

#include "console_death_test.h"
#include "scratch_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

class BoundedDequeTest : public testing::Test {
protected:
    // The elements as print_from_left lists them, left end first.
    std::vector<int> from_left(const BoundedDeque& queue) const
    {
        queue.print_from_left(report_.c_str(), CheckedFile::start_afresh, "title");
        return listed_values();
    }
    std::vector<int> from_right(const BoundedDeque& queue) const
    {
        queue.print_from_right(report_.c_str(), CheckedFile::start_afresh, "title");
        return listed_values();
    }

    std::string report_text() const
    {
        std::ifstream in(report_); // as a text: one \n a line end on every platform
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ScratchFolder scratch_ {"bounded_deque_test"};
    std::string report_ = (scratch_ / "report").string();

private:
    std::vector<int> listed_values() const
    {
        std::istringstream lines(report_text());
        std::string title;
        std::getline(lines, title);
        std::vector<int> values;
        for (int value; lines >> value;)
            values.push_back(value);
        return values;
    }
};

TEST_F(BoundedDequeTest, FullQueueRefusesBothEnds)
{
    BoundedDeque queue(4);
    EXPECT_TRUE(queue.push_right(3));
    EXPECT_TRUE(queue.push_right(4));
    EXPECT_TRUE(queue.push_left(2));
    EXPECT_TRUE(queue.push_left(1));
    // Both pointers stand at slot 1 now, as they would in an empty queue.
    EXPECT_FALSE(queue.push_left(0));
    EXPECT_FALSE(queue.push_right(5));
    EXPECT_EQ(from_left(queue), (std::vector<int> {1, 2, 3, 4}));
    EXPECT_EQ(from_right(queue), (std::vector<int> {4, 3, 2, 1}));
}

TEST_F(BoundedDequeTest, EmptyQueueRefusesToGiveAndKeepsTheValue)
{
    BoundedDeque queue(3);
    int value = 42;
    EXPECT_FALSE(queue.pop_left(value));
    EXPECT_FALSE(queue.pop_right(value));
    EXPECT_EQ(value, 42);
    queue.push_left(7);
    EXPECT_TRUE(queue.pop_right(value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(queue.pop_left(value));
    EXPECT_EQ(value, 7);
}

// The first element added on the left is the rightmost one.
TEST_F(BoundedDequeTest, ElementsAddedOnTheLeftLeaveOnTheRightInTheirOrder)
{
    BoundedDeque queue(3);
    for (int value : {1, 2, 3})
        queue.push_left(value);
    for (int expected : {1, 2, 3}) {
        int value = 0;
        EXPECT_TRUE(queue.pop_right(value));
        EXPECT_EQ(value, expected);
    }
}

// Many rounds of adding on one end and taking from the other move both pointers round the
// array several times, past slot 0 and the last slot in both directions.
TEST_F(BoundedDequeTest, PointersWrapRoundTheArrayBothWays)
{
    BoundedDeque queue(3);
    int value = 0;
    for (int round = 0; round < 10; ++round) {
        EXPECT_TRUE(queue.push_right(round));
        EXPECT_TRUE(queue.push_right(round + 100));
        EXPECT_TRUE(queue.pop_left(value));
        EXPECT_EQ(value, round);
        EXPECT_TRUE(queue.pop_left(value));
        EXPECT_EQ(value, round + 100);
    }
    for (int round = 0; round < 10; ++round) {
        EXPECT_TRUE(queue.push_left(round));
        EXPECT_TRUE(queue.pop_right(value));
        EXPECT_EQ(value, round);
    }
    queue.push_right(1);
    queue.push_left(0);
    queue.push_right(2);
    EXPECT_EQ(from_left(queue), (std::vector<int> {0, 1, 2}));
}

TEST_F(BoundedDequeTest, EmptyListingsWarnAndOnlyTheLeftOneEndsWithAnEmptyLine)
{
    BoundedDeque queue(2);
    queue.print_from_right(report_.c_str(), CheckedFile::start_afresh, "R");
    queue.print_from_left(report_.c_str(), CheckedFile::to_append, "L");
    EXPECT_EQ(
        report_text(), "R\nПредупреждение 70. Очередь пуста \nL\nПредупреждение 40. Очередь пуста \n\n");
}

TEST(BoundedDequeConstructionTest, CapacityBelowTwoIsRefused)
{
    for (unsigned capacity : {0u, 1u}) {
        EXPECT_EXIT(ON_STDERR(BoundedDeque queue(capacity)), testing::ExitedWithCode(10),
            "^\n Error 10\\. The size of queue should exceed 1 \n$")
            << capacity;
    }
}

} // namespace
