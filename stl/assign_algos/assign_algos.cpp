// assign_algos: fill a whole array, then fill_n a counted stretch of it.

#include <algorithm>
#include <iostream>

void list(const int* array, int length)
{
    for (int i = 0; i < length; ++i)
        std::cout << array[i] << " ";
}

int main()
{
    int a[5];

    int one = 1;
    std::fill(a, a + 5, one);
    std::cout << "a: ";
    list(a, 5);
    std::cout << std::endl;

    int zero = 0;
    std::fill_n(a + 2, 2, zero);
    std::cout << "a: ";
    list(a, 5);
    std::cout << std::endl << std::endl;
    return 0;
}
