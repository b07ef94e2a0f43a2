// keyed_lookup: a table of strings searched by key three ways.
//
// Loads a table of 4 rows from keyed_lookup.dat (words in pairs, key then string) and writes
// it to keyed_lookup.out; searches it sequentially for "and" and "word"; reloads it as a
// binary search tree in level order and searches that for the same keys; reloads the first
// two pairs into a hash table and searches that for "work" and "type". Each table state and
// each search result is appended to the report. The console stays silent unless something
// fails.

#include "checked_file.h"
#include "keyed_table.h"

#include <ostream>

namespace {

const char* const data_file = "keyed_lookup.dat";
const char* const report_file = "keyed_lookup.out";
const char* const table_title = "           Состояние таблицы:";

void write_heading(CheckedFile& headings, const char* heading, int open_error, int close_error)
{
    headings.open_checked(report_file, CheckedFile::to_append, open_error);
    headings << heading << std::endl;
    headings.close_checked(report_file, close_error);
}

} // namespace

int main()
{
    KeyedTable table(4, KeyAlphabet::latin);
    bool found = false;
    unsigned index = 0;

    table.load_in_order(data_file);
    table.print_table(report_file, CheckedFile::start_afresh, table_title);
    CheckedFile headings;
    write_heading(headings, "\n    Тестирование последовательного поиска", 180, 190);
    table.search_sequential("and", found, index);
    table.report_search("and", found, index, report_file, CheckedFile::to_append);
    table.search_sequential("word", found, index);
    table.report_search("word", found, index, report_file, CheckedFile::to_append);

    table.load_as_tree(data_file);
    table.print_table(report_file, CheckedFile::to_append, table_title);
    write_heading(headings, "\n    Тестирование логарифмического поиска", 200, 210);
    table.search_logarithmic("and", found, index);
    table.report_search("and", found, index, report_file, CheckedFile::to_append);
    table.search_logarithmic("word", found, index);
    table.report_search("word", found, index, report_file, CheckedFile::to_append);

    table.load_hashed(data_file, 2);
    table.print_table(report_file, CheckedFile::to_append, table_title);
    write_heading(headings, "\n    Тестирование хэш-поиска", 220, 230);
    table.search_hashed("work", found, index);
    table.report_search("work", found, index, report_file, CheckedFile::to_append);
    table.search_hashed("type", found, index);
    table.report_search("type", found, index, report_file, CheckedFile::to_append);
    return 0;
}
