// produce_algos: generate fills an array from a generator function.

#include <algorithm>
#include <iostream>

int gen_count = 1;

// Counts up first, so the first value is 2 * 3 = 6.
int next_multiple_of_3()
{
    ++gen_count;
    return gen_count * 3;
}

int main()
{
    int a[5];

    std::generate(a, a + 5, next_multiple_of_3);
    std::cout << "a: ";
    for (int i = 0; i < 5; ++i)
        std::cout << a[i] << " ";
    std::cout << std::endl << std::endl;
    return 0;
}
