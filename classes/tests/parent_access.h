#ifndef PARENT_ACCESS_H
#define PARENT_ACCESS_H

// What the tests of the two access programs share. Include it after the program's header: it
// reads that program's Parent, Child and Grandchild.
//
// Parent lets ParentInspector read its members, so the tests see every change the program's
// functions make. What may not be reached is checked when the test compiles: a
// requires-expression is false when the access it names is refused.

#include <array>

struct ParentInspector {
    static std::array<int, 3> members(const Parent& object)
    {
        return {object.first, object.second, object.third};
    }
};

using Members = std::array<int, 3>;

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

#endif
