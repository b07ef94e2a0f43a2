// dedupe_algos: unique and unique_copy collapse runs of equal neighbours.
//
// Only neighbours collapse: the last 5 stays, because it follows a 1.

#include <algorithm>
#include <iostream>

// Prints the elements from first up to, not including, last.
void list(const double* first, const double* last)
{
    for (const double* p = first; p != last; ++p)
        std::cout << *p << " ";
}

int main()
{
    const int sz = 9;
    double a[sz] = {5, 5, 5, 4, 3, 3, 2, 1, 5};
    double b[sz];
    double c[sz] = {5, 5, 5, 4, 3, 3, 2, 1, 5};

    std::cout << "Последовательности <a> и <c>: ";
    for (int i = 0; i < sz; ++i)
        std::cout << a[i] << " ";
    std::cout << std::endl << "Их размер sz = " << sz << std::endl;

    double* a_end = std::unique(a, a + sz);
    std::cout << std::endl << "После выполнения unique( a, a+sz );" << std::endl << "a: ";
    list(a, a_end);
    std::cout << std::endl << std::endl;

    double* b_end = std::unique_copy(c, c + sz, b);
    std::cout << "После unique_copy( c, c+sz, b );" << std::endl << "b: ";
    list(b, b_end);
    std::cout << std::endl << std::endl;
    return 0;
}
