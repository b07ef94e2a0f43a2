// shuffle_algos: random_shuffle of a whole array, then of its first four elements only.
//
// The random source is the library's default one (rand), left unseeded, so one C library
// prints the same two permutations on every run; another prints others.

#include <algorithm>
#include <iostream>

void list(const int* array, int length)
{
    for (int i = 0; i < length; ++i)
        std::cout << array[i] << " ";
}

int main()
{
    int a[5] = {1, 2, 3, 4, 5};

    std::random_shuffle(a, a + 5);
    std::cout << "a: ";
    list(a, 5);
    std::cout << std::endl;

    // The fifth element keeps the value the first shuffle gave it.
    std::random_shuffle(a, a + 4);
    std::cout << "a: ";
    list(a, 5);
    std::cout << std::endl << std::endl;
    return 0;
}
