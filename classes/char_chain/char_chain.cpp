// char_chain: a singly linked list of characters, added and removed at both ends.
//
// Every operation prints what it does; removing from or printing an empty list is not an
// error, only a message. The destructor empties the list before it says it is done.

#include "char_list.h"

int main()
{
    CharList list;

    list.add_last('A');
    list.add_first('B');
    list.print_list(); // BA

    list.remove_all();
    list.remove_last(); // the list is empty now: each of these three only prints a message
    list.remove_first();
    list.print_list();

    list.add_last('C');
    list.add_last('D');
    list.add_first('F');
    list.add_first('G');
    list.print_list(); // GFCD

    list.remove_last();
    list.remove_first();
    list.print_list(); // FC

    return 0; // the destructor removes F and C
}
