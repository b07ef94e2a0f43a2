// ordering_stacked: straight insertion and Hoare's quicksort with a stack of segments, on the
// same eight decimal numbers.
//
// Before each method the array is read afresh from sort_arr.dat, so both start from the same
// data; sort_arr.out shows the array before and after each of them, the numbers in the
// stream's default format (2.50 comes out as 2.5, 3 as 3). The console stays silent unless
// something fails.

#include "checked_file.h"
#include "sortable_array.h"

using Array = SortableArray<double>;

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
    demonstrate(array, &Array::quick_sort_iterative,
        " The array after fast not of recursive sorting Hoor:", CheckedFile::to_append);
    return 0;
}
