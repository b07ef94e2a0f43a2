// classic_conversions: the two conversions inherited from C between an integer and a
// floating-point type.
//
// double( li ) widens in functional notation and loses nothing; ( int )f narrows with a cast in
// parentheses and cuts the fraction off toward zero.

#include <cstdint>
#include <iostream>

int main()
{
    std::int32_t li = 21; // the course's long: a signed 32-bit integer
    float f = 12.21f;

    std::cout << "li = " << li << ", double( li ) = " << double(li) << std::endl;
    std::cout << "f = " << f << ", ( int )f = " << (int)f << std::endl << std::endl;
    return 0;
}
