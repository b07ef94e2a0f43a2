// narrowing_probe_shared: dynamic_cast down a diamond whose two sides share one virtual base.
//
// A DD holds one Base, shared by its D1 and D2 parts. From the D1 part the conversion reaches
// the whole DD; from an object that is only a Base it yields a null pointer, which the program
// tests, and typeid tells why.

#include <cstdlib>
#include <cxxabi.h>
#include <iostream>
#include <string>
#include <typeinfo>

class Base {
public:
    virtual void show_class() { std::cout << "Class Base" << std::endl; }
};

class D1 : public virtual Base {
public:
    void show_class() override { std::cout << "Class D1" << std::endl; }
};

class D2 : public virtual Base {
public:
    void show_class() override { std::cout << "Class D2" << std::endl; }
};

class DD : public D1, public D2 {
public:
    void show_class() override { std::cout << "Class DD" << std::endl; }
};

// GCC's type_info::name() is the mangled name ("2DD"); the class name as the source writes it
// reads better, so it is demangled.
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
    DD dd;
    Base* pb = new_base_left_to_the_end();
    D1* pd1 = &dd;

    DD* pdd = dynamic_cast<DD*>(pd1); // from the D1 part to the whole DD: this succeeds
    if (pdd)
        pdd->show_class();

    pdd = dynamic_cast<DD*>(pb); // that object is only a Base: null
    if (pdd) {
        pdd->show_class();
    } else {
        std::cout << "Ошибка приведения типа - аргумент операции dynamic_cast \nне является адресом объекта "
                     "DD:\ntypeid( *pb ).name( ) = "
                  << type_name(typeid(*pb)) << ",\ntypeid( DD ).name( ) = " << type_name(typeid(DD))
                  << std::endl
                  << std::endl;
    }
    return 0;
}
