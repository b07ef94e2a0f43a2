// member_visibility_b: member functions that a further derived class inherits.
//
// Parent declares one member at each access level; only its own constructor sets the private
// first. Child's functions change the protected second and the public third. Grandchild has no
// members of its own: it inherits Child's functions, and they work on a Grandchild's members
// just as on a Child's. main touches no member itself, and nothing is printed.

#include "member_visibility_b.h"

int main()
{
    Child child;
    change_child(child);
    Grandchild grandchild;
    change_grandchild(grandchild);
    return 0;
}
