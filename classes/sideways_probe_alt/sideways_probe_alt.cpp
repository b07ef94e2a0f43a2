// sideways_probe_alt: dynamic_cast between classes that have nothing in common.
//
// try_cross asks whether the object behind a D pointer is also a D1. Here the object is a D1,
// and D1 and D are unrelated: a D1 has no D part. The course makes its D pointer by converting
// the D1's address unchanged, (D*)pd1. Such a pointer does not point at a D, and a dynamic_cast
// through it is undefined behaviour: the answer would depend on what the library's run-time
// check happens to read. So the address is converted with dynamic_cast too. That conversion is
// checked: it finds no D in the D1 object and yields a null pointer, and try_cross, given no D,
// finds no D1 behind it either. The program writes "Не выполнено".

#include <iostream>

class Base {
public:
    virtual void show_class() { std::cout << "Class Base" << std::endl; }
};

class D1 : public Base {
public:
    void show_d1() { std::cout << "Class D1" << std::endl; }
};

class D { // unrelated to Base and D1; the virtual destructor only makes it polymorphic
public:
    virtual ~D() = default;
};

void try_cross(D* pd)
{
    D1* p = dynamic_cast<D1*>(pd);
    if (p)
        p->show_d1();
    else
        std::cout << "Не выполнено" << std::endl;
}

// The object in dynamic memory that the program leaves to the end of the process, as the
// course does. lsan.supp names this function, so the sanitizer run accepts this one leak only.
D1* new_d1_left_to_the_end()
{
    return new D1;
}

int main()
{
    D1* pd1 = new_d1_left_to_the_end();
    try_cross(dynamic_cast<D*>(pd1)); // a D1 is no D: null
    return 0;
}
