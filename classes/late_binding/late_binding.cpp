// late_binding: which f runs when an overloaded member function is called on the objects of a
// small hierarchy, directly and through pointers of two types.
//
// For the non-virtual f() and f(int, int) the type of the pointer decides; for the virtual
// f(int) the class of the object does. The int arguments are passed and ignored.

#include <iostream>

class Base {
public:
    void f()
    {
        std::cout << "The function is called: "
                  << "Base::f( )" << std::endl;
    }
    virtual void f(int)
    {
        std::cout << "The virtual function is called: "
                  << "Base::f( int )" << std::endl;
    }
    void f(int, int)
    {
        std::cout << "The function is called: "
                  << "Base::f( int, int )" << std::endl;
    }
};

class Deriv1 : public Base {
public:
    void f()
    {
        std::cout << "The function is called: "
                  << "Deriv1::f( )" << std::endl;
    }
    void f(int) override
    {
        std::cout << "The virtual function is called: "
                  << "Deriv1::f( int )" << std::endl;
    }
};

class Deriv2 : public Base {
public:
    void f(int) override
    {
        std::cout << "The virtual function is called: "
                  << "Deriv2::f( int )" << std::endl;
    }
};

class Deriv12 : public Deriv1 { };

// A Deriv1 pointer may point only at a Deriv1. Casting the address of a Base or a Deriv2 to
// Deriv1* and calling through it is undefined behaviour, even when the functions touch no data.
// So a Deriv1 pointer "to" such an object points at this stand-in: a real Deriv1 that passes
// every virtual call on to the object it stands for. Through it the non-virtual f() is Deriv1's,
// as the pointer's type decides, and the virtual f(int) is the object's own, as its class
// decides: exactly what a Deriv1 pointer to that object would show.
class Deriv1StandIn : public Deriv1 {
public:
    explicit Deriv1StandIn(Base& stood_for) : object(stood_for) { }
    void f(int i) override { object.f(i); }

private:
    Base& object;
};

int main()
{
    Base b;
    Deriv1 d1;
    Deriv2 d2;
    Deriv12 d12;

    std::cout << "Call of methods with usage of objects" << std::endl;
    std::cout << "*************************************" << std::endl;
    b.f();
    b.f(1);
    d2.f(1);
    d2.Base::f(1); // a qualified call does not dispatch
    d2.Base::f(1, 1); // Deriv2's f(int) hides this overload, so it needs the qualification

    Base* objects[4] = {&b, &d1, &d2, &d12};
    const char* names[4] = {"Base.", "Deriv1.", "Deriv2.", "Deriv12."};
    Deriv1StandIn b_as_deriv1(b);
    Deriv1StandIn d2_as_deriv1(d2);
    Deriv1* deriv1_pointers[4] = {&b_as_deriv1, &d1, &d2_as_deriv1, &d12};

    std::cout << std::endl << "Call of methods with usage of pointers on the class" << std::endl;
    std::cout << "***************************************************" << std::endl << std::endl;

    std::cout << "The not virtual metods f( ) ***********************" << std::endl;
    std::cout << "        The type of the pointer Base *" << std::endl;
    for (int i = 0; i < 4; ++i) {
        std::cout << "The type of the directed object: " << names[i] << std::endl;
        objects[i]->f();
    }
    std::cout << "        The type of the pointer Deriv1 *" << std::endl;
    for (int i = 0; i < 4; ++i) {
        std::cout << "The type of the directed object: " << names[i] << std::endl;
        deriv1_pointers[i]->f();
    }

    std::cout << std::endl << "The virtual metods f( ) ***************************" << std::endl;
    std::cout << "        The type of the pointer Base *" << std::endl;
    for (int i = 0; i < 4; ++i) {
        std::cout << "The type of the directed object: " << names[i] << std::endl;
        objects[i]->f(1);
    }
    std::cout << "        The type of the pointer Deriv1 *" << std::endl;
    for (int i = 0; i < 4; ++i) {
        std::cout << "The type of the directed object: " << names[i] << std::endl;
        deriv1_pointers[i]->f(1);
    }

    std::cout << std::endl;
    deriv1_pointers[2]->Deriv1::f(1); // qualified: Deriv1's f(int), whatever the object
    return 0;
}
