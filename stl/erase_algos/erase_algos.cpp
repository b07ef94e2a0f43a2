// erase_algos: remove, remove_copy and remove_if, and erasing the tail a removal leaves.
//
// remove moves the kept elements to the front and returns the boundary; the vector keeps its
// size, and only erase shortens it. The walks back from the boundary show what lies around it.

#include <algorithm>
#include <iostream>
#include <vector>

bool greater_than_1(int value)
{
    return value > 1;
}

void list(const std::vector<int>& v)
{
    for (std::vector<int>::size_type i = 0; i < v.size(); ++i)
        std::cout << v[i] << " ";
}

// Prints the element at the boundary and the three before it; p must have three elements in
// front of it and one at it, as both removals here leave.
void walk_back_from(std::vector<int>::iterator p)
{
    std::cout << "Граница размещения *p= " << *p << std::endl;
    for (int step = 0; step < 3; ++step) {
        --p;
        std::cout << " *(--p)= " << *p << std::endl;
    }
}

int main()
{
    std::vector<int> a;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i <= 4; ++i)
            a.push_back(i);
    std::vector<int> b(10, 0);

    std::cout << "a: ";
    list(a);
    std::cout << std::endl << "b: ";
    list(b);
    std::cout << std::endl << std::endl;

    int two = 2;
    std::vector<int>::iterator p = std::remove(a.begin(), a.end(), two);
    std::cout << " После удаления элементов со значением 2 состояние <a>:" << std::endl
              << "( remove )" << std::endl;
    list(a);
    std::cout << std::endl;
    walk_back_from(p);

    int three = 3;
    p = std::remove_copy(a.begin(), a.end(), b.begin(), three);
    std::cout << std::endl
              << " После удаления элементов со значением 3 состояние <a>:" << std::endl
              << "( remove_copy )" << std::endl;
    list(a);
    std::cout << std::endl << " После удаления элементов со значением 3 состояние <b>:" << std::endl;
    list(b);
    std::cout << std::endl;
    walk_back_from(p);

    a.erase(std::remove_if(a.begin(), a.end(), greater_than_1), a.end());
    std::cout << std::endl
              << " После удаления элементов со значениями > 1 состояние <a>:" << std::endl
              << "( remove_if + erase )" << std::endl;
    list(a);
    std::cout << std::endl << std::endl;
    return 0;
}
