// SortableArray: every method against std::sort on data that exercises its edge cases, the
// insertion method's auxiliary cell, and quicksort stacks on arrays longer than the course's.

#include "sortable_array.h"

#include "console_death_test.h"
#include <algorithm>

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using IntArray = SortableArray<int>;
using Method = void (IntArray::*)();

struct NamedMethod {
    const char* name;
    Method method;
};

// sort_by_insertion is left out because it overwrites element 0, so its result differs from that
// of a full sort; it has its own test.
const NamedMethod full_sorts[] = {
    {"selection", &IntArray::sort_by_selection},
    {"exchange", &IntArray::sort_by_exchange},
    {"tree", &IntArray::sort_by_tree},
    {"shell", &IntArray::sort_by_shell},
    {"quick_iterative", &IntArray::quick_sort_iterative},
    {"quick_recursive", &IntArray::quick_sort_recursive},
};

std::vector<int> random_ints(int count, int low, int high)
{
    // Seeding with the count makes the generator repeat the same sequence in every run, so a
    // failure can be reproduced with the same standard library.
    std::mt19937 generator(count);
    std::uniform_int_distribution<int> value(low, high);
    std::vector<int> result(count);
    for (int& element : result)
        element = value(generator);
    return result;
}

// Works on a fresh array each time, so every method gets the same unsorted input. data needs at
// least two elements, or the constructor ends the program.
std::vector<int> run(Method method, const std::vector<int>& data)
{
    IntArray array(static_cast<int>(data.size()));
    for (int i = 0; i < array.size(); ++i)
        array[i] = data[i];
    (array.*method)();
    // The two pointers select the vector's range constructor, as they cannot be read as a list of
    // ints. The copy is made before the array is destroyed.
    return {&array[0], &array[0] + array.size()};
}

// Takes its argument by value, so the caller's data stays unsorted for the next method.
std::vector<int> sorted(std::vector<int> data)
{
    std::sort(data.begin(), data.end());
    return data;
}

struct DataSet {
    const char* name;
    std::vector<int> values;
};

std::vector<DataSet> data_sets()
{
    std::vector<int> ascending(100);
    for (int i = 0; i < 100; ++i)
        ascending[i] = i;
    std::vector<int> descending(ascending.rbegin(), ascending.rend());
    // Rises from 0 to 99 and falls back to 0, which puts the largest value at the middle of the
    // array, a poor dividing element for quicksort.
    std::vector<int> organ_pipe(ascending);
    organ_pipe.insert(organ_pipe.end(), descending.begin(), descending.end());
    // The smallest int is written as a subtraction because 2147483648 does not fit an int. Next to
    // the largest int, it would expose a comparison made by subtracting, which overflows.
    return {
        {"worked example", {5, 3, 8, 1, 9, 2, 7, 4}},
        {"two elements", {2, 1}},
        {"three elements", {3, 1, 2}},
        {"ascending", ascending},
        {"descending", descending},
        {"all equal", std::vector<int>(33, 7)},
        {"organ pipe", organ_pipe},
        {"few distinct values", random_ints(500, -2, 2)},
        {"negative and extreme values", {0, -1, 2147483647, -2147483647 - 1, 5, -5, 2147483647, 0}},
        {"random", random_ints(1000, -1000000, 1000000)},
    };
}

TEST(SortableArrayTest, EveryFullMethodSortsLikeStdSort)
{
    for (const DataSet& data : data_sets()) {
        for (const NamedMethod& method : full_sorts)
            EXPECT_EQ(run(method.method, data.values), sorted(data.values))
                << method.name << ", " << data.name;
    }
}

// Element 0 is the sentinel: it ends up holding the element inserted last, and only elements
// 1 to count - 1 are sorted.
TEST(SortableArrayTest, InsertionSortsAllButTheAuxiliaryCell)
{
    // The 5 that stood in element 0 is lost, and 4, the last element inserted, stands both there
    // and in its sorted place.
    EXPECT_EQ(run(&IntArray::sort_by_insertion, {5, 3, 8, 1, 9, 2, 7, 4}),
        (std::vector<int> {4, 1, 2, 3, 4, 7, 8, 9}));
    EXPECT_EQ(run(&IntArray::sort_by_insertion, {9, 8, 7, 6, 5, 4, 3, 2}),
        (std::vector<int> {2, 2, 3, 4, 5, 6, 7, 8}));
    // With two elements there is nothing to insert: elements 1 to 1 are already sorted, and
    // element 0 keeps its 2.
    EXPECT_EQ(run(&IntArray::sort_by_insertion, {2, 1}), (std::vector<int> {2, 1}));
    for (const DataSet& data : data_sets()) {
        // For the same reason the rule expected[0] = last element fails below three elements.
        if (data.values.size() < 3)
            continue;
        std::vector<int> expected(data.values);
        std::sort(expected.begin() + 1, expected.end());
        expected[0] = data.values.back();
        EXPECT_EQ(run(&IntArray::sort_by_insertion, data.values), expected) << data.name;
    }
}

TEST(SortableArrayTest, DecimalsSortByTheirValue)
{
    SortableArray<double> array(6);
    const double data[] = {2.5, -0.25, 1e-3, -1e6, 2.5, 0.0};
    for (int i = 0; i < 6; ++i)
        array[i] = data[i];
    array.quick_sort_iterative();
    // Sorting only moves values, so exact comparison is right. A value passed through an int on
    // the way would show, as -0.25 and 1e-3 would both become 0.
    const double expected[] = {-1e6, -0.25, 0.0, 1e-3, 2.5, 2.5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(array[i], expected[i]) << i;
}

// Equal elements split every segment in the middle, which keeps the most segments waiting:
// 17 for 2^17 elements, one more than the course's 16 entries hold. Under AddressSanitizer an
// overflow of the stack would end this test.
TEST(SortableArrayTest, QuicksortsHandleArraysBeyondTheCourseStack)
{
    const int count = 1 << 17;
    std::vector<int> ascending(count);
    for (int i = 0; i < count; ++i)
        ascending[i] = i;
    // None of these inputs keeps putting an extreme value in the middle of its segments. At this
    // length, one that did could make quick_sort_recursive nest up to about 131072 calls deep.
    for (const std::vector<int>& data :
        {std::vector<int>(count, 1), ascending, random_ints(count, -1000, 1000)}) {
        EXPECT_EQ(run(&IntArray::quick_sort_iterative, data), sorted(data));
        EXPECT_EQ(run(&IntArray::quick_sort_recursive, data), sorted(data));
    }
}

TEST(SortableArrayTest, FewerThanTwoElementsAreRefused)
{
    // 1 is the largest refused count. The negative one has to be caught before it is used as a
    // size for the memory.
    for (int count : {1, 0, -3}) {
        EXPECT_EXIT(ON_STDERR(IntArray array(count)), testing::ExitedWithCode(1),
            "^\n In the array there should be 2 or more units \n$")
            << count;
    }
}

} // namespace
