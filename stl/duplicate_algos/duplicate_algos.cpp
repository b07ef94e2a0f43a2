// duplicate_algos: copy forward, copy_backward within one array, and copy to the output stream.

#include <algorithm>
#include <iostream>
#include <iterator>

void list(const int* array, int length)
{
    for (int i = 0; i < length; ++i)
        std::cout << array[i] << " ";
}

int main()
{
    int a[5] = {1, 2, 3, 4, 5};
    int b[4];

    std::copy(a + 1, a + 5, b);
    std::cout << "b: ";
    list(b, 4);
    std::cout << std::endl;

    // Source and destination overlap; a forward copy is right because the destination starts first.
    std::copy(a + 1, a + 5, a);
    std::cout << "a: ";
    list(a, 5);
    std::cout << std::endl;

    // Here the destination lies after the source, so the copy must run from the back.
    std::copy_backward(b, b + 3, b + 4);
    std::cout << "b: ";
    list(b, 4);
    std::cout << std::endl;

    std::cout << "a: ";
    std::copy(a, a + 5, std::ostream_iterator<int>(std::cout, " "));
    std::cout << std::endl << std::endl;
    return 0;
}
