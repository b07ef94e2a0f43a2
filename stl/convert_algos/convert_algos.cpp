// convert_algos: transform with a two-argument function object and with negate.

#include <algorithm>
#include <functional>
#include <iostream>

// The difference of the squares of its two arguments.
class conv {
public:
    double operator()(double x, double y) const { return x * x - y * y; }
};

void list(const double* array, int length)
{
    for (int i = 0; i < length; ++i)
        std::cout << array[i] << " ";
}

int main()
{
    const int sz = 5;
    double a[sz] = {5, 4, 3, 2, 1};
    double b[sz] = {-1, 2, -3, 4, -5};

    std::cout << "a: ";
    list(a, sz);
    std::cout << std::endl << "b: ";
    list(b, sz);
    std::cout << std::endl << std::endl;

    std::transform(a, a + sz, b, a, conv());
    std::cout << "После  transform( a, a+sz, b, a, conv( ) );" << std::endl << "a: ";
    list(a, sz);

    std::transform(b, b + sz, b, std::negate<double>());
    std::cout << "\n\nПосле transform( b, b+sz, b, negate < double >( ) );" << std::endl << "b: ";
    list(b, sz);
    std::cout << std::endl << std::endl;
    return 0;
}
