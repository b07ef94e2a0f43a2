// member_visibility_b: member functions that a further derived class inherits.
//
// Parent declares one member at each access level; only its own constructor sets the private
// first. Child's functions change the protected second and the public third. Grandchild has no
// members of its own: it inherits Child's functions, and they work on a Grandchild's members
// just as on a Child's. main touches no member itself, and nothing is printed.

class Parent {
public:
    Parent() : first(10), second(20), third(30) { }

private:
    int first; // Parent's own members only
protected:
    int second; // also the member functions of classes derived from Parent
public:
    int third; // anybody

    friend struct ParentInspector; // lets the unit test read all three; the program never uses it
};

class Child : public Parent {
public:
    void bump_second() { second += 1; } // first += 1 here would not compile
    void bump_third() { third += 1; }
};

class Grandchild : public Child { };

// What main does with the first object: Child's two functions. From 10, 20, 30 to 10, 21, 31.
void change_child(Child& child)
{
    child.bump_second();
    child.bump_third();
}

// The same calls on a Grandchild reach the functions it inherits from Child, which change its
// own inherited members. From 10, 20, 30 to 10, 21, 31.
void change_grandchild(Grandchild& grandchild)
{
    grandchild.bump_second();
    grandchild.bump_third();
}

int main()
{
    Child child;
    change_child(child);
    Grandchild grandchild;
    change_grandchild(grandchild);
    return 0;
}
