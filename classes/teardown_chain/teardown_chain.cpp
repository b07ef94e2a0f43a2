// teardown_chain: deleting an object through a pointer to its base class runs the whole chain
// of destructors, derived first, because the base class's destructor is virtual.
//
// Without the virtual, delete through a Figure pointer would run only ~Figure (and would be
// undefined behaviour besides). The stored numbers are never read: they only give the derived
// classes something of their own.

#include <iostream>

class Figure {
public:
    Figure() { std::cout << "The constructor Figure" << std::endl; }
    virtual ~Figure() { std::cout << "The destructor Figure" << std::endl; }
};

class Circle : public Figure {
public:
    Circle(int x, int y, int radius) : x(x), y(y), radius(radius)
    {
        std::cout << "The constructor Circle" << std::endl;
    }
    ~Circle() override { std::cout << "The destructor Circle" << std::endl; }

private:
    int x;
    int y;
    int radius;
};

class Rectangle : public Figure {
public:
    Rectangle(int left, int top, int right, int bottom) : left(left), top(top), right(right), bottom(bottom)
    {
        std::cout << "The constructor Rectangle" << std::endl;
    }
    ~Rectangle() override { std::cout << "The destructor Rectangle" << std::endl; }

private:
    int left;
    int top;
    int right;
    int bottom;
};

int main()
{
    Figure* first = new Circle(100, 100, 10);
    Figure* second = new Rectangle(100, 100, 200, 250);
    delete first; // ~Circle, then ~Figure
    delete second; // ~Rectangle, then ~Figure
    return 0;
}
