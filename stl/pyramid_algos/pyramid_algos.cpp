// pyramid_algos: make_heap, sort_heap, push_heap and pop_heap on a vector of int.
//
// The heap (the pyramid) keeps its largest element at the root, position 0; the children of
// position i are at 2i + 1 and 2i + 2.

#include <algorithm>
#include <iostream>
#include <vector>

void list(const std::vector<int>& Numbers)
{
    std::cout << "Numbers{ ";
    for (std::vector<int>::const_iterator it = Numbers.begin(); it != Numbers.end(); ++it)
        std::cout << *it << " ";
    std::cout << "}\n" << std::endl;
}

int main()
{
    std::vector<int> Numbers(8, 0);
    Numbers[0] = 4;
    Numbers[1] = 10;
    Numbers[2] = 70;
    Numbers[3] = 10;
    Numbers[4] = 30;
    Numbers[5] = 69;
    Numbers[6] = 96;
    Numbers[7] = 100;
    list(Numbers);

    std::make_heap(Numbers.begin(), Numbers.end());
    std::cout << "После вызова make_heap( )" << std::endl;
    list(Numbers);

    std::sort_heap(Numbers.begin(), Numbers.end());
    std::cout << "После вызова sort_heap( )" << std::endl;
    list(Numbers);

    // The first eight are now sorted ascending, not a heap. push_heap only sifts the new last
    // element up while its parent is smaller; the parent of 7 is 30, so 7 stays last.
    Numbers.push_back(7);
    std::push_heap(Numbers.begin(), Numbers.end());
    std::cout << "После вызова push_heap( )" << std::endl;
    list(Numbers);

    std::make_heap(Numbers.begin(), Numbers.end());
    std::cout << "После вызова make_heap( )" << std::endl;
    list(Numbers);

    // pop_heap moves the root to the last position and rebuilds the heap in front of it.
    int root = Numbers.front();
    std::pop_heap(Numbers.begin(), Numbers.end());
    std::cout << "Корневой элемент пирамиды: " << root << std::endl
              << "После вызова pop_heap( )" << std::endl;
    std::cout << "Numbers{ ";
    for (std::vector<int>::const_iterator it = Numbers.begin(); it != Numbers.end() - 1; ++it)
        std::cout << *it << " ";
    std::cout << "}" << std::endl << std::endl;
    return 0;
}
