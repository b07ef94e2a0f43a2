// inspect_algos: the non-modifying algorithms on two small vectors of int.
//
// for_each, find, find_if, adjacent_find, find_end, find_first_of (by equality and by a
// comparison), count, mismatch, equal and search, each result tested against the end of its
// range before an element is printed.

#include "inspect_steps.h"

#include <vector>

int main()
{
    std::vector<int> v(4, 0);
    for (int i = 0; i < 4; ++i)
        v[i] = i + 1;
    std::vector<int> v1(2, 0);
    for (int i = 0; i < 2; ++i)
        v1[i] = i + 3;
    int value = 3;

    inspect(v, v1, value);
    return 0;
}
