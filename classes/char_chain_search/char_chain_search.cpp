// char_chain_search: the list of characters, inserting after and before every node that holds
// a given character.
//
// An insertion never examines the nodes it has just put in, so inserting a value equal to the
// sought one doubles every match once instead of running on for ever.

#include "char_list.h"

int main()
{
    CharList list;

    list.add_last('C');
    list.add_last('D');
    list.add_first('B');
    list.add_first('A');
    list.print_list(); // ABCD

    list.remove_last();
    list.remove_first();
    list.print_list(); // BC
    list.remove_all();

    for (int i = 0; i < 5; ++i)
        list.add_last('2');
    list.print_list(); // 22222

    list.insert_before('2', '1');
    list.print_list(); // 12 five times
    list.insert_after('2', '3');
    list.print_list(); // 123 five times
    list.insert_before('1', '1');
    list.print_list(); // 1123 five times
    list.insert_after('2', '2');
    list.print_list(); // 11223 five times
    list.insert_after('2', '2');
    list.print_list(); // 1122223 five times
    list.insert_after('3', '3');
    list.print_list(); // 11222233 five times

    return 0; // the destructor empties the list
}
