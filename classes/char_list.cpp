/*
 * Keeps the characters in a chain of heap nodes reached only through head. The adding and
 * inserting methods get each node from new_node and link it in themselves; the removing methods
 * unlink nodes and delete them, so the list owns its nodes. The removing, printing and inserting
 * methods handle a null head first, so the code after that check may dereference head.
 */
#include "char_list.h"

#include <cstdio>
#include <cstdlib>
#include <new>

CharList::CharList() : head(nullptr)
{
    std::printf("\n The designer is called(caused) ");
}

CharList::~CharList()
{
    // On a list that is already empty this still prints the message that there is nothing to
    // delete.
    remove_all();
    std::printf("\n Destructor has completed operation \n");
}

CharNode* CharList::new_node(char value)
{
    // The nothrow form returns null on failure instead of throwing, which the check below relies
    // on.
    CharNode* node = new (std::nothrow) CharNode;
    if (!node) {
        std::printf("\n The unit of the list is not placed ");
        std::exit(1);
    }
    node->value = value;
    node->next = nullptr;
    return node;
}

void CharList::add_last(const char& value)
{
    CharNode* node = new_node(value);
    if (!head) {
        head = node;
        return;
    }
    CharNode* last = head;
    while (last->next)
        last = last->next;
    last->next = node;
}

void CharList::add_first(const char& value)
{
    CharNode* node = new_node(value);
    // Must precede the change of head, or the node would point to itself and the old chain would
    // be lost.
    node->next = head;
    head = node;
}

void CharList::remove_first()
{
    if (!head) {
        std::printf("\n The list is empty. There is nothing to delete ");
        return;
    }
    CharNode* first = head;
    head = first->next;
    delete first;
}

void CharList::remove_last()
{
    if (!head) {
        std::printf("\n The list is empty. There is nothing to delete ");
        return;
    }
    // A lone node has no predecessor to cut, so head itself must become null.
    if (!head->next) {
        delete head;
        head = nullptr;
        return;
    }
    CharNode* previous = head;
    CharNode* last = head->next;
    // previous stays one node behind last: for FCD the loop ends with previous at C and last at D.
    while (last->next) {
        previous = last;
        last = last->next;
    }
    delete last;
    previous->next = nullptr;
}

void CharList::remove_all()
{
    if (!head) {
        std::printf("\n The list is empty. There is nothing to delete ");
        return;
    }
    while (head)
        remove_first();
}

void CharList::print_list() const
{
    if (!head) {
        std::printf("\n The list is empty. There is nothing to print out ");
        return;
    }
    std::printf("\n");
    for (const CharNode* node = head; node; node = node->next)
        std::printf("%c", node->value);
}

void CharList::insert_after(char sought, char new_value)
{
    if (!head) {
        std::printf("\n The list is empty. It is impossible to find the necessary unit ");
        return;
    }
    for (CharNode* node = head; node; node = node->next) {
        if (node->value != sought)
            continue;
        CharNode* inserted = new_node(new_value);
        inserted->next = node->next;
        node->next = inserted;
        node = inserted; // the walk goes on after the new node, which is never examined
    }
}

void CharList::insert_before(char sought, char new_value)
{
    if (!head) {
        std::printf("\n The list is empty. It is impossible to find the necessary unit ");
        return;
    }
    CharNode* previous = nullptr;
    // For 22 with sought 2 and new value 1, the first match moves head and the second links
    // through previous, giving 1212.
    for (CharNode* node = head; node; previous = node, node = node->next) {
        if (node->value != sought)
            continue;
        CharNode* inserted = new_node(new_value);
        inserted->next = node;
        if (previous)
            previous->next = inserted;
        else
            head = inserted;
        // The walk goes on after the matching node, whose predecessor it then is; the new node
        // stands behind the walk and is never examined.
    }
}
