// sideways_probe: dynamic_cast sideways, from one base of an object to its other base.
//
// Base and Base1 know nothing of each other, but a D is both. Asked for the Base1 part of the
// D that a Base pointer points at, dynamic_cast finds it at run time; that part lies elsewhere
// in the object, so the address changes.

#include "sideways_probe.h"

#include <iostream>

// The object in dynamic memory that the program leaves to the end of the process, as the
// course does. lsan.supp names this function, so the sanitizer run accepts this one leak only.
D* new_d_left_to_the_end()
{
    return new D;
}

int main()
{
    Base* pbase = new_d_left_to_the_end();
    Base1* pb1 = dynamic_cast<Base1*>(pbase);
    if (pb1)
        pb1->show_class(); // the object is a D
    else
        std::cout
            << "Преобразование между базовыми полиморфными классами одного\nпроизводного класса не выполнено"
            << std::endl
            << std::endl;
    return 0;
}
