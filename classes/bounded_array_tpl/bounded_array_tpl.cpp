// bounded_array_tpl: a class template of an array whose subscript checks the index.
//
// The array's length is fixed when it is made. A bad index does not reach past the elements:
// it ends the program with a message and exit status 1, and so does a failed allocation.

#include "bounded_array.h"

int main()
{
    BoundedArray<int> a(10);
    BoundedArray<double> b(10);
    BoundedArray<char> c(10);
    a.print_all();
    b.print_all();
    c.print_all();

    for (int i = 0; i < 10; ++i) {
        a[i] = i;
        b[i] = i + 0.1;
        c[i] = static_cast<char>(97 + i); // 'a' to 'j'
    }
    a.print_all();
    b.print_all();
    c.print_all();
    return 0;
}
