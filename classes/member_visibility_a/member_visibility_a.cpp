// member_visibility_a: who may change which member of a base class.
//
// Parent declares one member at each access level. Only its own constructor sets the private
// first. The protected second is open to the member functions of the derived classes, and the
// public third to everybody, main included. The program prints nothing: what it shows is which
// accesses compile. Each line marked "would not compile" is one the language refuses.

#include "member_visibility_a.h"

int main()
{
    Child child;
    change_child(child);
    Grandchild grandchild;
    change_grandchild(grandchild);
    return 0;
}
