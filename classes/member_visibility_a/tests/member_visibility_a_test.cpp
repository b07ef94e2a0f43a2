// The program's classes, then what the tests of both access programs share.

#include "member_visibility_a.h"

#include "parent_access.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace {

// Grandchild declares its own two functions, which hide Child's.
static_assert(std::is_same_v<decltype(&Grandchild::bump_second), void (Grandchild::*)()>);
// An inherited bump_third would give &Grandchild::bump_third the type void (Child::*)(), so the
// test would not compile if Grandchild lost its own function.
static_assert(std::is_same_v<decltype(&Grandchild::bump_third), void (Grandchild::*)()>);

TEST(MemberVisibilityATest, EachFunctionChangesOneMember)
{
    Child child;
    // The parentheses around Members {10, 20, 30} are needed: without them the preprocessor takes
    // the commas between the braces as separators of macro arguments.
    EXPECT_EQ(ParentInspector::members(child), (Members {10, 20, 30}));
    child.bump_second();
    EXPECT_EQ(ParentInspector::members(child), (Members {10, 21, 30}));
    child.bump_third();
    EXPECT_EQ(ParentInspector::members(child), (Members {10, 21, 31}));

    Grandchild grandchild;
    grandchild.bump_second();
    EXPECT_EQ(ParentInspector::members(grandchild), (Members {10, 21, 30}));
    grandchild.bump_third();
    EXPECT_EQ(ParentInspector::members(grandchild), (Members {10, 21, 31}));
}

TEST(MemberVisibilityATest, MainLeavesBothObjectsAtTenTwentyOneThirtyTwo)
{
    Child child;
    change_child(child);
    // third ends at 32, not at the 31 of the test above: bump_third adds one and change_child adds
    // another directly.
    EXPECT_EQ(ParentInspector::members(child), (Members {10, 21, 32}));

    Grandchild grandchild;
    change_grandchild(grandchild);
    EXPECT_EQ(ParentInspector::members(grandchild), (Members {10, 21, 32}));
}

} // namespace
