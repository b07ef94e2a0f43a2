/*
 * Passes two read-only vectors through one standard search or comparison after another and prints
 * what each one reports. The searches over v share one iterator, so each result is tested against
 * v.end() and printed before the next search overwrites it. Most texts start with std::endl
 * instead of ending with it, so each step closes the line of the step before, and the last
 * statement closes the final one.
 */
#include "inspect_steps.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <utility>

namespace {

void print_elem(int value)
{
    std::cout << value << " ";
}

} // namespace

bool odd(int value)
{
    // Comparing with 0 rather than 1 is what accepts negative odd values: -3 % 2 is -1.
    return value % 2 != 0;
}

void inspect(const std::vector<int>& v, const std::vector<int>& v1, int value)
{
    using Position = std::vector<int>::const_iterator;

    std::cout << "v: ";
    std::for_each(v.begin(), v.end(), print_elem);
    std::cout << std::endl << "v1: ";
    std::for_each(v1.begin(), v1.end(), print_elem);

    Position found = std::find(v.begin(), v.end(), value);
    if (found != v.end())
        std::cout << std::endl << std::endl << "В v обнаружен элемент со значением " << *found;
    else
        std::cout << std::endl << std::endl << "В v элемент со значением " << value << " не обнаружен";

    found = std::find_if(v.begin(), v.end(), odd);
    if (found != v.end())
        std::cout << std::endl << "В v обнаружен первым нечетный элемент со значением " << *found;
    else
        std::cout << std::endl << "В v нечетный элемент не обнаружен";

    // With less as the predicate this finds the first rising pair, not the first equal one: 1 2 3
    // 4 gives (1, 2), 8 6 4 2 gives none. A result other than the end has a right neighbour, so
    // found + 1 can be read.
    found = std::adjacent_find(v.begin(), v.end(), std::less<int>());
    if (found != v.end())
        std::cout << std::endl
                  << "В v обнаружена первая пара соседних элементов \n меньше-больше (" << *found << ", "
                  << *(found + 1) << ")";
    else
        std::cout << std::endl << "В v пара соседних элементов меньше-больше не обнаружена";

    // find_end gives the start of the last occurrence of v1, search below that of the first. They
    // also differ for an empty v1: find_end returns v.end(), search returns v.begin().
    found = std::find_end(v.begin(), v.end(), v1.begin(), v1.end());
    if (found != v.end())
        std::cout << std::endl << "В v содержится v1, первый совпадающий элемент v равен " << *found;
    else
        std::cout << std::endl << "В v v1 не содержится";

    found = std::find_first_of(v.begin(), v.end(), v1.begin(), v1.end());
    if (found != v.end())
        std::cout << std::endl << "В v обнаружено первое вхождение элемента из v1: " << *found;
    else
        std::cout << std::endl << "В v элементы из v1 не содержатся";

    // The predicate receives the element of v first, so this stops at the first one greater than
    // at least one element of v1: for 1 2 3 4 against 3 4 that is 4, since 4 > 3.
    found = std::find_first_of(v.begin(), v.end(), v1.begin(), v1.end(), std::greater<int>());
    if (found != v.end())
        std::cout << std::endl
                  << "В v обнаружено первое вхождение элемента, большего \n к.-л. элемента v1: " << *found;
    else
        std::cout << std::endl << "В v элементы, большие к.-л. элементов v1, \nне содержатся";

    std::cout << std::endl
              << "В v имеется " << std::count(v.begin(), v.end(), value) << " элементов со значением "
              << value;

    // With both ends given, mismatch stops at the end of the shorter sequence; then there is no pair.
    std::pair<Position, Position> differ = std::mismatch(v1.begin(), v1.end(), v.begin(), v.end());
    std::cout << std::endl << "Первая пара несовпадающих элементов " << std::endl;
    // Either sequence may run out first, so both iterators are tested before either is read.
    if (differ.first != v1.end() && differ.second != v.end())
        std::cout << "v1: " << *differ.first << ", v: " << *differ.second;
    else
        std::cout << "нет: одна последовательность - начало другой";

    // Both ends are given, so equal never reads past the end of the shorter v1.
    if (std::equal(v.begin(), v.end(), v1.begin(), v1.end()))
        std::cout << std::endl << "Последовательности совпадают";
    else
        std::cout << std::endl << "Последовательности не совпадают";

    found = std::search(v.begin(), v.end(), v1.begin(), v1.end());
    if (found != v.end())
        std::cout << std::endl << "v1 входит в v - первый совпадающий элемент: " << *found;
    else
        std::cout << std::endl << "v1 не входит в v";

    std::cout << std::endl << std::endl;
}
