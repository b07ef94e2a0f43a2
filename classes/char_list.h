#ifndef CHAR_LIST_H
#define CHAR_LIST_H

// One node of the list: a character and the node that follows it.
struct CharNode {
    char value;
    CharNode* next; // null in the last node
};

// A singly linked list of characters, built node by node in dynamic memory.
//
// There is no tail pointer and no count, so adding or removing at the end walks the list from
// head. Every operation prints with printf; an operation on an empty list prints why it did
// nothing. When no memory is left for a node, the program ends with exit status 1.
class CharList {
public:
    CharList();
    ~CharList();
    CharList(const CharList&) = delete;
    CharList& operator=(const CharList&) = delete;

    void add_last(const char& value);
    void add_first(const char& value);
    void remove_first();
    void remove_last();
    void remove_all();
    void print_list() const;

    // Puts a node holding new_value after (before) every node holding sought. The new nodes are
    // never examined themselves, so equal values double each match once and the walk ends.
    void insert_after(char sought, char new_value);
    void insert_before(char sought, char new_value);

private:
    // A node holding value, linked to nothing; ends the program when there is no memory for it.
    static CharNode* new_node(char value);

    CharNode* head; // null when the list is empty
};

#endif
