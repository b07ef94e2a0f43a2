// ordering_full: six sorting methods, one after another, on the same eight ints.
//
// Before each method the array is read afresh from sort_arr.dat, so every method starts from
// the same data; sort_arr.out shows the array before and after each of them. The console
// stays silent unless something fails.

#include "checked_file.h"
#include "sortable_array.h"

using Array = SortableArray<int>;

namespace {

const char* const data_file = "sort_arr.dat";
const char* const report_file = "sort_arr.out";

// Reads the data, reports the array, sorts it with method and reports it again under title.
void demonstrate(Array& array, void (Array::*method)(), const char* title, int first_block_mode)
{
    array.read_array(data_file);
    array.write_array(report_file, first_block_mode, "\nThe array before sorting:");
    (array.*method)();
    array.write_array(report_file, CheckedFile::to_append, title);
}

} // namespace

int main()
{
    Array array(8);
    demonstrate(array, &Array::sort_by_insertion,
        " The array after sorting by simple inclusions \n (first unit - auxiliary, is not sorted):",
        CheckedFile::start_afresh);
    demonstrate(array, &Array::sort_by_selection,
        " The array after sorting by simple choice:", CheckedFile::to_append);
    demonstrate(array, &Array::sort_by_exchange,
        " The array after sorting by simple exchange:", CheckedFile::to_append);
    demonstrate(array, &Array::sort_by_tree,
        " The array after sorting with the help of a binary tree:", CheckedFile::to_append);
    demonstrate(array, &Array::sort_by_shell, " The array after sorting Shell:", CheckedFile::to_append);
    demonstrate(array, &Array::quick_sort_iterative,
        " The array after fast not of recursive sorting Hoor:", CheckedFile::to_append);
    return 0;
}
