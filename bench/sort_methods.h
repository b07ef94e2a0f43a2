// sort_methods.h: the sorting methods that the benchmarks time, the sizes they time them at,
// and the random ints they sort, for sort_bench and for sort_pass, the timing of the web build.

#pragma once

#include "sortable_array.h"

#include <algorithm>
#include <cstddef>
#include <random>
#include <vector>

using IntArray = SortableArray<int>;

struct Method {
    const char* name;
    int largest_size_log2;
    void (*sort)(IntArray& array);
};

inline int* begin_of(IntArray& array)
{
    return &array[0];
}
inline int* end_of(IntArray& array)
{
    return &array[0] + array.size();
}

inline const int smallest_size_log2 = 8;
inline const int largest_size_log2 = 20;
inline const int quadratic_size_log2 = 15;

inline const Method methods[] = {
    {"insertion", quadratic_size_log2, [](IntArray& array) { array.sort_by_insertion(); }},
    {"selection", quadratic_size_log2, [](IntArray& array) { array.sort_by_selection(); }},
    {"exchange", quadratic_size_log2, [](IntArray& array) { array.sort_by_exchange(); }},
    {"tree", largest_size_log2, [](IntArray& array) { array.sort_by_tree(); }},
    {"shell", largest_size_log2, [](IntArray& array) { array.sort_by_shell(); }},
    {"quick_iter", largest_size_log2, [](IntArray& array) { array.quick_sort_iterative(); }},
    {"quick_rec", largest_size_log2, [](IntArray& array) { array.quick_sort_recursive(); }},
    {"std::sort", largest_size_log2, [](IntArray& array) { std::sort(begin_of(array), end_of(array)); }},
    {"std_heap", largest_size_log2,
        [](IntArray& array) {
            std::make_heap(begin_of(array), end_of(array));
            std::sort_heap(begin_of(array), end_of(array));
        }},
};

// Random ints over the whole range, four times as many as the largest array holds, made once.
// They are the generator's own words, which every C++ library makes alike (a distribution's
// draws are left to the library), so that every build sorts the same ints.
inline const std::vector<int>& random_ints()
{
    static const std::vector<int> data = [] {
        std::mt19937 generator(20240101);
        std::vector<int> ints(std::size_t {4} << largest_size_log2);
        for (int& element : ints)
            element = static_cast<int>(generator());
        return ints;
    }();
    return data;
}
