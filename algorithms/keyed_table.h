#ifndef KEYED_TABLE_H
#define KEYED_TABLE_H

#include "checked_file.h"

#include <string_view>

// One row of the table: a key and the string it stands for, both null-terminated.
struct TableRow {
    char key[8];
    char text[62];
};

// The characters a key may hold for the hash search. Each character's code is its place in
// the alphabet, and the hash reads a key as a number in that base.
enum class KeyAlphabet {
    latin, // a to z, 0 to 9, blank: codes 0 to 36
    cyrillic // lower-case Russian letters, ь ъ ы in that order: codes 0 to 32
};

// A table of a fixed number of rows in dynamic memory, loaded from a data file of words in
// pairs (key, then string), written to a report file, and searched by key three ways:
// sequentially, as a binary search tree stored in level order, and by hashing with linear
// probing. A report mode is CheckedFile::start_afresh or CheckedFile::to_append.
//
// Failures end the program with a numbered message on the console and that number as exit
// code (10 to 240, in steps of 10; see the program READMEs).
class KeyedTable {
public:
    KeyedTable(unsigned count, KeyAlphabet alphabet);
    ~KeyedTable();
    KeyedTable(const KeyedTable&) = delete;
    KeyedTable& operator=(const KeyedTable&) = delete;

    // Fills the rows in index order with the first count pairs of data_file.
    void load_in_order(const char* data_file);
    // Fills the rows with the first count pairs of data_file so that the rows form a binary
    // search tree: the root in row 0, the children of tree node n in nodes 2n and 2n + 1, node
    // n in row n - 1. The file's keys must stand in ascending order; they are not checked.
    void load_as_tree(const char* data_file);
    // Frees every row, then places the first pairs pairs of data_file each at the row of its
    // key's hash or, if that row is taken, at the next free one. pairs must leave a free row.
    void load_hashed(const char* data_file, unsigned pairs);

    // Writes a line end, the title, a line end, then every row as a line of 68 characters.
    void print_table(const char* report_file, int mode, const char* title) const;
    // Appends the result of one search: the sought key and either the row found or a notice
    // that the key is not in the table.
    void report_search(const char* key, bool found, unsigned index, const char* report_file, int mode) const;

    // Each search sets found to false first, and index (the 0-based row) only when it finds
    // key there.
    void search_sequential(const char* key, bool& found, unsigned& index) const;
    // Walks the tree that load_as_tree built, from the root down.
    void search_logarithmic(const char* key, bool& found, unsigned& index) const;
    // Probes from the row of key's hash to the first free row, at most once round the table.
    void search_hashed(const char* key, bool& found, unsigned& index) const;

    // The code of character in the table's alphabet; any other character ends the program
    // with error 130.
    unsigned letter_code(char character) const;
    // The row at which the hash load places key, from 0 to count - 1. Every character of key
    // must be in the alphabet, a zero byte too.
    unsigned hash_of(std::string_view key) const;

private:
    void fill_subtree(unsigned node);
    unsigned next_row(unsigned index) const;
    bool is_free(unsigned index) const;

    TableRow* rows;
    unsigned count;
    CheckedFile source;
    KeyAlphabet alphabet;
};

#endif
