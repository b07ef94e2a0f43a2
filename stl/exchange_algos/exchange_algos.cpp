// exchange_algos: iter_swap, swap and swap_ranges on two arrays and two variables.

#include <algorithm>
#include <iostream>
#include <utility>

void list(const int* array, int length)
{
    for (int i = 0; i < length; ++i)
        std::cout << array[i] << " ";
}

int main()
{
    int a[5] = {1, 2, 3, 4, 5};
    int b[5] = {11, 12, 13, 14, 15};
    float f1 = 1.5f;
    float f2 = -1.5f;

    std::iter_swap(a, b + 4);
    std::cout << "a: ";
    list(a, 5);
    std::cout << std::endl << "b: ";
    list(b, 5);
    std::cout << std::endl;

    std::iter_swap(a, a + 4);
    std::cout << "a: ";
    list(a, 5);
    std::cout << std::endl;

    std::swap(f1, f2);
    std::cout << "f1 = " << f1 << ", f2 = " << f2 << std::endl;

    std::swap_ranges(a, a + 2, b + 3);
    std::cout << std::endl << "a: ";
    list(a, 5);
    std::cout << std::endl << "b: ";
    list(b, 5);
    std::cout << std::endl;

    // Positions 0 and 1 against 3 and 4 of the same array: the two stretches do not overlap.
    std::swap_ranges(a, a + 2, a + 3);
    std::cout << std::endl << "a: ";
    list(a, 5);
    std::cout << std::endl << std::endl;
    return 0;
}
