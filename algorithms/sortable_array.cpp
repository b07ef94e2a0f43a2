#include "sortable_array.h"

#include "checked_file.h"
#include "input/bounded_number.h"

#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <new>

namespace {

template<typename Element> void exchange(Element& first, Element& second)
{
    Element temporary = first;
    first = second;
    second = temporary;
}

} // namespace

template<typename Element> SortableArray<Element>::SortableArray(int count) : items(nullptr), count(0)
{
    allocate(count);
}

template<typename Element> void SortableArray<Element>::allocate(int count)
{
    if (count < 2) {
        std::cout << "\n In the array there should be 2 or more units " << std::endl;
        std::exit(1);
    }
    items = new (std::nothrow) Element[count];
    if (!items) {
        std::cout << "\n Error of allocation of the array in dynamic memory " << std::endl;
        std::exit(2);
    }
    for (int i = 0; i < count; ++i)
        items[i] = 0;
    this->count = count;
}

template<typename Element> SortableArray<Element>::~SortableArray()
{
    if (items) {
        delete[] items;
        items = nullptr;
    }
}

template<typename Element> void SortableArray<Element>::read_array(const char* data_file)
{
    CheckedFile data;
    data.open_checked(data_file, CheckedFile::to_read, 3);
    for (int i = 0; i < count; ++i) {
        data >> bounded(items[i]);
        if (data.fail()) {
            std::cout << std::endl << " Read error";
            std::exit(4);
        }
    }
    data.close_checked(data_file, 5);
}

template<typename Element>
void SortableArray<Element>::write_array(const char* report_file, int mode, const char* title)
{
    CheckedFile report;
    report.open_checked(report_file, mode, 6);
    report << std::endl << title;
    for (int i = 0; i < count; ++i) {
        if (i % 4 == 0)
            report << std::endl;
        report << std::setw(14) << items[i];
    }
    report.close_checked(report_file, 7);
}

// Element 0 holds a copy of the element being placed, so the inner loop needs no test of j:
// it stops at element 0 at the latest. That copy is why element 0 itself is not sorted.
template<typename Element> void SortableArray<Element>::sort_by_insertion()
{
    Element* const a = items;
    for (int i = 2; i < count; ++i) {
        Element x = a[i];
        a[0] = x;
        int j = i - 1;
        while (x < a[j]) {
            a[j + 1] = a[j];
            --j;
        }
        a[j + 1] = x;
    }
}

template<typename Element> void SortableArray<Element>::sort_by_selection()
{
    Element* const a = items;
    for (int i = count - 1; i >= 1; --i) {
        Element best = a[0];
        int at = 0;
        for (int j = 1; j <= i; ++j) {
            if (a[j] > best) {
                best = a[j];
                at = j;
            }
        }
        a[at] = a[i];
        a[i] = best;
    }
}

template<typename Element> void SortableArray<Element>::sort_by_exchange()
{
    Element* const a = items;
    int pass = 0;
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int i = 1; i < count - pass; ++i) {
            if (a[i - 1] > a[i]) {
                exchange(a[i - 1], a[i]);
                exchanged = true;
            }
        }
        ++pass;
    }
}

// The tree's nodes are numbered from 1, so that the children of node k are 2k and 2k + 1;
// node k is element k - 1.
template<typename Element> void SortableArray<Element>::sort_by_tree()
{
    for (int k = count / 2; k >= 1; --k)
        sift_down(k, count);
    for (int m = count; m >= 2; --m) {
        exchange(items[0], items[m - 1]);
        sift_down(1, m - 1);
    }
}

// Moves the element of node down the tree of the first last nodes, past every child larger
// than it, taking the right child only when it is strictly larger than the left one.
template<typename Element> void SortableArray<Element>::sift_down(int node, int last)
{
    Element* const a = items;
    Element x = a[node - 1];
    int k = node;
    for (;;) {
        int c = 2 * k;
        if (c > last)
            break;
        if (c < last && a[c - 1] < a[c])
            ++c;
        if (!(a[c - 1] > x))
            break;
        a[k - 1] = a[c - 1];
        k = c;
    }
    a[k - 1] = x;
}

template<typename Element> void SortableArray<Element>::sort_by_shell()
{
    Element* const a = items;
    int gap = count;
    while (gap > 1) {
        gap /= 2;
        for (int i = gap; i < count; ++i) {
            Element x = a[i];
            int k = i;
            while (k - gap >= 0 && a[k - gap] > x) {
                a[k] = a[k - gap];
                k -= gap;
            }
            a[k] = x;
        }
    }
}

// Splits left..right around a copy of its middle element (found without adding the two
// indexes, which could overflow). Afterwards j < i, the elements left..j are at most the pivot
// and i..right at least the pivot; both parts may be empty.
template<typename Element> void SortableArray<Element>::partition(int left, int right, int& i, int& j)
{
    Element* const a = items;
    const Element x = a[left + (right - left) / 2];
    i = left;
    j = right;
    while (i <= j) {
        while (a[i] < x)
            ++i;
        while (x < a[j])
            --j;
        if (i <= j) {
            exchange(a[i], a[j]);
            ++i;
            --j;
        }
    }
}

// The smaller part is always taken next, so no more than floor(log2 count) + 1 segments wait
// at once: 16 entries serve every array below 65536 elements, and 31 any count an int holds.
template<typename Element> void SortableArray<Element>::quick_sort_iterative()
{
    if (count < 65536) {
        Segment stack[16];
        quick_sort_with(stack);
    } else {
        Segment stack[31];
        quick_sort_with(stack);
    }
}

template<typename Element> void SortableArray<Element>::quick_sort_with(Segment* stack)
{
    int top = -1;
    push_segment(0, count - 1, stack, top);
    while (top >= 0) {
        int left = 0;
        int right = 0;
        pop_segment(left, right, stack, top);
        int i = 0;
        int j = 0;
        partition(left, right, i, j);
        // The part pushed last is popped first: that must be the smaller one.
        if (j - left < right - i) {
            push_segment(i, right, stack, top);
            push_segment(left, j, stack, top);
        } else {
            push_segment(left, j, stack, top);
            push_segment(i, right, stack, top);
        }
    }
}

// A segment of one element or none is already sorted and is not stored.
template<typename Element>
void SortableArray<Element>::push_segment(int left, int right, Segment* stack, int& top)
{
    if (right - left > 0) {
        ++top;
        stack[top] = {left, right};
    }
}

template<typename Element>
void SortableArray<Element>::pop_segment(int& left, int& right, const Segment* stack, int& top)
{
    left = stack[top].left;
    right = stack[top].right;
    --top;
}

template<typename Element> void SortableArray<Element>::quick_sort_recursive()
{
    quick_sort_range(0, count - 1);
}

template<typename Element> void SortableArray<Element>::quick_sort_range(int left, int right)
{
    if (right - left < 1)
        return;
    int i = 0;
    int j = 0;
    partition(left, right, i, j);
    if (j - left < right - i) {
        quick_sort_range(left, j);
        quick_sort_range(i, right);
    } else {
        quick_sort_range(i, right);
        quick_sort_range(left, j);
    }
}

template class SortableArray<int>;
template class SortableArray<double>;
