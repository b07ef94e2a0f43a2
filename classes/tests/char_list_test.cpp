// CharList prints everything it does, so each test compares the whole output of a list's life,
// from the constructor's message to the destructor's.

#include "char_list.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The tests compare with ==, so these texts must match what CharList prints character for
// character, including the leading newline and the trailing space.
const std::string made = "\n The designer is called(caused) ";
const std::string destroyed = "\n Destructor has completed operation \n";
const std::string nothing_to_delete = "\n The list is empty. There is nothing to delete ";
const std::string nothing_to_print = "\n The list is empty. There is nothing to print out ";
const std::string nothing_to_find = "\n The list is empty. It is impossible to find the necessary unit ";

// Everything that steps print on standard output.
template<class Steps> std::string printed_by(Steps steps)
{
    // Each test declares its list inside steps, so the destructor runs before steps returns and
    // its messages fall within the capture. A list declared outside would print its last message
    // too late to be compared.
    testing::internal::CaptureStdout();
    steps();
    return testing::internal::GetCapturedStdout();
}

// Appends the characters in order, so "ab" gives a list with 'a' at the head and 'b' at the end.
void add_all(CharList& list, const std::string& values)
{
    for (char value : values)
        list.add_last(value);
}

TEST(CharListTest, DestroyingAnEmptyListSaysItIsEmptyFirst)
{
    EXPECT_EQ(printed_by([] { CharList list; }), made + nothing_to_delete + destroyed);
}

TEST(CharListTest, RemoveAllOnAnEmptyListPrintsOneMessage)
{
    std::string printed = printed_by([] {
        CharList list;
        list.remove_all();
    });
    EXPECT_EQ(
        printed, made + nothing_to_delete + nothing_to_delete + destroyed); // the second is the destructor's
}

TEST(CharListTest, RemoveLastOnOneNodeEmptiesTheList)
{
    std::string printed = printed_by([] {
        CharList list;
        list.add_last('A');
        // Removing the only node prints nothing itself. The two messages about an empty list come
        // from print_list and then from the destructor, which finds nothing left to delete.
        list.remove_last();
        list.print_list();
    });
    EXPECT_EQ(printed, made + nothing_to_print + nothing_to_delete + destroyed);
}

TEST(CharListTest, SearchingAnEmptyListSaysSoAndInsertsNothing)
{
    std::string printed = printed_by([] {
        CharList list;
        // Each of the two searches adds its own message, and print_list then shows that neither of
        // them put its new value into the list.
        list.insert_after('2', '3');
        list.insert_before('2', '1');
        list.print_list();
    });
    EXPECT_EQ(
        printed, made + nothing_to_find + nothing_to_find + nothing_to_print + nothing_to_delete + destroyed);
}

// One row of the table below: the list to build, the insertion to make and the characters
// print_list must show afterwards.
struct Insertion {
    const char* name; // of the test
    const char* list;
    bool after; // insert_after, else insert_before
    char sought;
    char new_value;
    const char* result;
};

class CharListInsertionTest : public testing::TestWithParam<Insertion> { };

// Only the nodes present before the call count as matches. With "22", inserting '2' after '2'
// gives "2222": one new node for each old one. If the search also looked at the nodes it had just
// inserted, it would match them again and never reach the end.
TEST_P(CharListInsertionTest, NewNodesAreNeverExamined)
{
    const Insertion& insertion = GetParam();
    std::string printed = printed_by([&] {
        CharList list;
        add_all(list, insertion.list);
        if (insertion.after)
            list.insert_after(insertion.sought, insertion.new_value);
        else
            list.insert_before(insertion.sought, insertion.new_value);
        list.print_list();
    });
    // A list that is not empty is removed silently, and a search that finds nothing says nothing.
    EXPECT_EQ(printed, made + "\n" + insertion.result + destroyed);
}

// The last argument names each test after its row, so the names must be unique and hold only
// characters that GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(Cases, CharListInsertionTest,
    testing::Values(Insertion {"EqualValuesDoubleEachMatchOnce", "22", true, '2', '2', "2222"},
        Insertion {"EqualValuesBeforeEachMatch", "1212", false, '1', '1', "112112"},
        Insertion {"MatchAtTheHeadMakesTheNewNodeHead", "21", false, '2', '1', "121"},
        Insertion {"MatchAtTheEnd", "ab", true, 'b', 'c', "abc"},
        Insertion {"NoMatchAfterLeavesItUnchanged", "ab", true, 'x', 'y', "ab"},
        Insertion {"NoMatchBeforeLeavesItUnchanged", "ab", false, 'x', 'y', "ab"}),
    [](const testing::TestParamInfo<Insertion>& info) { return std::string(info.param.name); });

} // namespace
