// bitflag_vector: a vector of bool printed, filled from the keyboard and printed again.
//
// Reads ten values 0 or 1, separated by any white space. The first value that cannot be read
// (another number, a word, the end of input) ends the program with "Error input" and exit code 1.

#include "input/bounded_number.h"

#include <cstdlib>
#include <iostream>
#include <vector>

int main()
{
    std::vector<bool> v1(10, false);

    std::cout << "v1: ";
    for (std::vector<bool>::iterator it = v1.begin(); it != v1.end(); ++it)
        std::cout << *it << " ";

    std::cout << "\n\nInput 10 value (0 or 1), separator ' ' for v1:\n";
    for (std::vector<bool>::size_type i = 0; i < v1.size(); ++i) {
        // The elements of a vector of bool are bits, so the value is read into a plain bool first.
        bool value = false;
        std::cin >> bounded(value);
        if (std::cin.fail()) {
            std::cout << "Error input" << std::endl;
            std::exit(1);
        }
        v1[i] = value;
    }

    std::cout << "\nAfter input v1: ";
    for (std::vector<bool>::size_type i = 0; i < v1.size(); ++i)
        std::cout << v1[i] << " ";
    std::cout << std::endl << std::endl;
    return 0;
}
