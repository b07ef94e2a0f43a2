// hashed_lookup: hash search with linear probing, keys of lower-case Latin letters and digits.
//
// Loads the first 2 pairs (key, then string) of keyed_lookup.dat into a table of 4 rows, each
// at the row of its key's hash or, when that row is taken, at the next free one, wrapping
// from the last row to row 0. Writes the table to keyed_lookup.out, then searches it for
// "work" and "type" and appends both results. The console stays silent unless something fails.

#include "checked_file.h"
#include "keyed_table.h"

#include <ostream>

namespace {

const char* const data_file = "keyed_lookup.dat";
const char* const report_file = "keyed_lookup.out";

} // namespace

int main()
{
    KeyedTable table(4, KeyAlphabet::latin);
    CheckedFile headings;
    bool found = false;
    unsigned index = 0;

    table.load_hashed(data_file, 2);
    table.print_table(report_file, CheckedFile::start_afresh, "           Состояние таблицы:");
    headings.open_checked(report_file, CheckedFile::to_append, 220);
    headings << "\n    Тестирование хэш-поиска" << std::endl;
    headings.close_checked(report_file, 230);
    table.search_hashed("work", found, index);
    table.report_search("work", found, index, report_file, CheckedFile::to_append);
    table.search_hashed("type", found, index);
    table.report_search("type", found, index, report_file, CheckedFile::to_append);
    return 0;
}
