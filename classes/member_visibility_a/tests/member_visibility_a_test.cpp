// The program's own source, with its main renamed so that GoogleTest's main runs. Parent lets
// ParentInspector read its members, so the tests see every change the program's functions make.
// What may not be reached is checked when the test compiles: a requires-expression is false
// when the access it names is refused.

#include <array>
#include <gtest/gtest.h>
#include <type_traits>

#define main member_visibility_a_main
#include "member_visibility_a.cpp"
#undef main

struct ParentInspector {
    static std::array<int, 3> members(const Parent& object)
    {
        return {object.first, object.second, object.third};
    }
};

namespace {

template<class T>
concept first_reachable = requires(T& object)
{
    object.first;
};
template<class T>
concept second_reachable = requires(T& object)
{
    object.second;
};
template<class T>
concept third_reachable = requires(T& object)
{
    object.third += 1;
};

// From outside the classes, only the public member.
static_assert(!first_reachable<Child> && !second_reachable<Child> && third_reachable<Child>);
static_assert(!first_reachable<Grandchild> && !second_reachable<Grandchild> && third_reachable<Grandchild>);

using Members = std::array<int, 3>;

// Grandchild declares its own two functions, which hide Child's.
static_assert(std::is_same_v<decltype(&Grandchild::bump_second), void (Grandchild::*)()>);
static_assert(std::is_same_v<decltype(&Grandchild::bump_third), void (Grandchild::*)()>);

TEST(MemberVisibilityATest, EachFunctionChangesOneMember)
{
    Child child;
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
    EXPECT_EQ(ParentInspector::members(child), (Members {10, 21, 32}));

    Grandchild grandchild;
    change_grandchild(grandchild);
    EXPECT_EQ(ParentInspector::members(grandchild), (Members {10, 21, 32}));
}

} // namespace
