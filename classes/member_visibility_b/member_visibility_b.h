#ifndef MEMBER_VISIBILITY_B_H
#define MEMBER_VISIBILITY_B_H

// The classes of member_visibility_b and what its main does with them.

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

class Grandchild : public Child { };

// What main does with the first object: Child's two functions. From 10, 20, 30 to 10, 21, 31.
inline void change_child(Child& child)
{
    child.bump_second();
    child.bump_third();
}

// The same calls on a Grandchild reach the functions it inherits from Child, which change its
// own inherited members. From 10, 20, 30 to 10, 21, 31.
inline void change_grandchild(Grandchild& grandchild)
{
    grandchild.bump_second();
    grandchild.bump_third();
}

#endif
