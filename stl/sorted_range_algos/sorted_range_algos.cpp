// sorted_range_algos: intersection, union, differences and inclusion of two sorted arrays.
//
// Each result array has room for the largest result its two inputs can give; each algorithm
// returns the end of what it wrote, and only that stretch is printed or used further.

#include <algorithm>
#include <iostream>
#include <iterator>

void print_range(const char* title, const int* first, const int* last)
{
    std::cout << title;
    std::copy(first, last, std::ostream_iterator<int>(std::cout, " "));
    std::cout << std::endl;
}

int main()
{
    int a[4] = {2, 5, 7, 9};
    int b[3] = {1, 5, 9};
    int intersection[3];
    int Union[7];
    int difference[4];
    int sym_difference[7];

    print_range("a: ", a, a + 4);
    print_range("b: ", b, b + 3);
    std::cout << std::endl;

    int* end = std::set_intersection(a, a + 4, b, b + 3, intersection);
    print_range("intersection: ", intersection, end);

    int* union_end = std::set_union(a, a + 4, b, b + 3, Union);
    print_range("Union: ", Union, union_end);

    end = std::set_difference(a, a + 4, b, b + 3, difference);
    print_range("difference: ", difference, end);

    end = std::set_symmetric_difference(a, a + 4, b, b + 3, sym_difference);
    print_range("sym_difference: ", sym_difference, end);

    if (std::includes(a, a + 4, b, b + 3))
        std::cout << "<a> включает <b>";
    else
        std::cout << "<a> не включает <b>";
    std::cout << std::endl;

    if (std::includes(Union, union_end, b, b + 3))
        std::cout << "<Union> включает <b>";
    else
        std::cout << "<Union> не включает <b>";
    std::cout << std::endl << std::endl;
    return 0;
}
