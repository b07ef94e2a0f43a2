// The program's classes, then what the tests of both access programs share.

#include "member_visibility_b.h"

#include "parent_access.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace {

// Grandchild has no functions of its own: the two it has are Child's.
static_assert(std::is_same_v<decltype(&Grandchild::bump_second), void (Child::*)()>);
static_assert(std::is_same_v<decltype(&Grandchild::bump_third), void (Child::*)()>);

TEST(MemberVisibilityBTest, EachFunctionChangesOneMember)
{
    Grandchild grandchild;
    EXPECT_EQ(ParentInspector::members(grandchild), (Members {10, 20, 30}));
    grandchild.bump_second();
    EXPECT_EQ(ParentInspector::members(grandchild), (Members {10, 21, 30}));
    grandchild.bump_third();
    EXPECT_EQ(ParentInspector::members(grandchild), (Members {10, 21, 31}));
}

TEST(MemberVisibilityBTest, MainLeavesBothObjectsAtTenTwentyOneThirtyOne)
{
    Child child;
    change_child(child);
    EXPECT_EQ(ParentInspector::members(child), (Members {10, 21, 31}));

    Grandchild grandchild;
    change_grandchild(grandchild);
    EXPECT_EQ(ParentInspector::members(grandchild), (Members {10, 21, 31}));
}

} // namespace
