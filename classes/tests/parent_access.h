#ifndef PARENT_ACCESS_H
#define PARENT_ACCESS_H

// What the tests of the two access programs share. Include it after the program's header: it
// reads that program's Parent, Child and Grandchild.
//
// The tests read Parent's members through ParentInspector, a class of their own derived from
// Parent, so that they see every change the program's functions make and the program's classes
// carry nothing for them. What may not be reached is checked when the test compiles: a
// requires-expression is false when the access it names is refused.

#include <array>

// first is Parent's own: no other class may name it, a derived one included. An explicit
// instantiation is the one place where access is not checked, so ParentFirst is instantiated
// with the pointer to first and hands it out through the friend function first_member.
struct FirstMemberTag { };
int Parent::*first_member(FirstMemberTag);

template<int Parent::*member> struct ParentFirst {
    friend int Parent::*first_member(FirstMemberTag) { return member; }
};
template struct ParentFirst<&Parent::first>;

// second is protected: a derived class names it as its own, and the pointer it gets reads it
// in any Parent.
struct ParentInspector : Parent {
    static std::array<int, 3> members(const Parent& object)
    {
        return {object.*first_member(FirstMemberTag {}), object.*(&ParentInspector::second), object.third};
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
