#ifndef MEMBER_VISIBILITY_A_H
#define MEMBER_VISIBILITY_A_H

// The classes of member_visibility_a and what its main does with them.

class Parent {
public:
    Parent() : first(10), second(20), third(30) { }

private:
    int first; // Parent's own members only
protected:
    int second; // also the member functions of classes derived from Parent
public:
    int third; // anybody
};

class Child : public Parent {
public:
    void bump_second() { second += 1; } // first += 1 here would not compile
    void bump_third() { third += 1; }
};

// Grandchild's own functions reach the same inherited members: public inheritance keeps
// second protected and third public in every class further down.
class Grandchild : public Child {
public:
    void bump_second() { second += 1; }
    void bump_third() { third += 1; }
};

// What main does with the first object: Child's functions, then the public member directly
// (child.second += 1 would not compile). From 10, 20, 30 to 10, 21, 32.
inline void change_child(Child& child)
{
    child.bump_second();
    child.bump_third();
    child.third += 1;
}

// The same with Grandchild's own functions, which hide Child's. From 10, 20, 30 to 10, 21, 32.
inline void change_grandchild(Grandchild& grandchild)
{
    grandchild.bump_second();
    grandchild.bump_third();
    grandchild.third += 1;
}

#endif
