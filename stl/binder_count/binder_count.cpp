// binder_count: ptr_fun and bind2nd turn a comparison function into a predicate for count_if.
//
// less_x compares two records by their field x. ptr_fun makes a function object of it, and
// bind2nd fixes its second argument to the record bound, so the predicate asks "r.x < 3?".

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iostream>

struct XYRecord {
    int x;
    int y;
};

bool less_x(XYRecord first, XYRecord second)
{
    return first.x < second.x;
}

int main()
{
    XYRecord records[4] = {{2, 4}, {2, 2}, {3, 1}, {0, 0}};
    XYRecord bound = {3, 0};

    std::ptrdiff_t count = std::count_if(records, records + 4, std::bind2nd(std::ptr_fun(less_x), bound));

    std::cout << "Массив структур: {2, 4}, {2, 2}, {3, 1}, {0, 0} " << std::endl
              << "содержит " << count << " элемента, значения поля <x> которых меньше 3" << std::endl
              << std::endl;
    return 0;
}
