// radix_output: an integer typed at the keyboard, printed in hexadecimal, octal and decimal.
//
// The base manipulators hex, oct and dec change how the stream writes every integer after
// them. A negative number comes out in hexadecimal and octal as the unsigned value of its bits.

#include "input/bounded_number.h"

#include <iostream>

int main()
{
    int i = 0;
    // cin is tied to cout, so the prompt shows before the program waits for the keyboard.
    std::cout << " Please, enter an integer: ";
    std::cin >> bounded(i);
    if (std::cin.fail())
        std::cout << " Erratic input ..." << std::endl;
    else
        std::cout << "Hex: " << std::hex << i << std::endl
                  << "Oct: " << std::oct << i << std::endl
                  << "Dec: " << std::dec << i << std::endl;
    return 0;
}
