#ifndef SIDEWAYS_PROBE_H
#define SIDEWAYS_PROBE_H

#include <iostream>

// Two polymorphic bases that know nothing of each other, and a class derived from both.

class Base {
public:
    virtual void show_class() { std::cout << "Class Base" << std::endl; }
};

class Base1 {
public:
    virtual void show_class() { std::cout << "Class Base1" << std::endl; }
};

class D : public Base, public Base1 {
public:
    void show_class() override { std::cout << "Class D" << std::endl; } // overrides both bases' function
};

#endif
