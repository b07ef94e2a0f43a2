// narrowing_probe: dynamic_cast down a single-inheritance hierarchy, bad_cast, and typeid.
//
// A pointer conversion that the object does not allow yields a null pointer, which the program
// tests; a reference conversion cannot be null, so it throws bad_cast instead. typeid tells the
// class of the object itself, whatever the type of the pointer to it.

#include <cstdlib>
#include <cxxabi.h>
#include <iostream>
#include <string>
#include <typeinfo>

class Base {
public:
    virtual void show_class() { std::cout << "Class Base" << std::endl; }
};

class Derived : public Base {
public:
    void show_class() override { std::cout << "Class Derived" << std::endl; }
};

class Base1 { // no relation to the other two
public:
    virtual void show_class() { std::cout << "Class Base1" << std::endl; }
};

// GCC's type_info::name() is the mangled name ("7Derived"); the class name as the source
// writes it reads better, so it is demangled.
std::string type_name(const std::type_info& type)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = readable ? readable : type.name();
    std::free(readable);
    return name;
}

// The object in dynamic memory that the program leaves to the end of the process, as the
// course does. lsan.supp names this function, so the sanitizer run accepts this one leak only.
Base* new_base_left_to_the_end()
{
    return new Base;
}

int main()
{
    Derived dobj;
    Base* pb = new_base_left_to_the_end();
    Base* pbd = &dobj;
    Base1 b1;

    Derived* pd = dynamic_cast<Derived*>(pbd); // the object is a Derived: this succeeds
    if (pd)
        pd->show_class();

    // Through a pointer, so that the check is made when the program runs; on &b1 itself the
    // compiler already sees that it can never succeed.
    Base1* pb1 = &b1;
    pd = dynamic_cast<Derived*>(pb1);
    if (!pd)
        std::cout << "Ошибка приведения типа - классы не входят в одну иерархию" << std::endl;

    // Asking typeid first avoids a conversion that would fail.
    if (typeid(*pb) == typeid(Derived)) {
        pd = dynamic_cast<Derived*>(pb); // NOLINT(clang-analyzer-deadcode.DeadStores): the course stops here
    } else {
        std::cout << "Ошибка приведения типа - аргумент операции dynamic_cast \nне является адресом объекта "
                     "Derived:\ntypeid( *pb ).name( ) = "
                  << type_name(typeid(*pb)) << ",\ntypeid( Derived ).name( ) = " << type_name(typeid(Derived))
                  << std::endl
                  << std::endl;
    }

    try {
        Derived& rd = dynamic_cast<Derived&>(dobj);
        rd.show_class();
        rd = dynamic_cast<Derived&>(*pbd); // dobj assigned to itself: nothing changes
        rd.show_class();
        rd = dynamic_cast<Derived&>(b1); // throws bad_cast: no assignment, no third line
        rd.show_class();
    } catch (const std::bad_cast&) {
        std::cout << "Обработка исключения bad_cast" << std::endl << std::endl;
    } catch (...) {
        std::cout << "Обработчик остальных исключений" << std::endl << std::endl;
    }
    return 0;
}
