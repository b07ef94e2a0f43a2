// cyrillic_console: field width and precision, and a Russian text converted for the console.
//
// The text is formatted into a string stream: setw(10) right-aligns i in ten places, and
// setprecision(3) writes d with three significant digits. The code page 1251 result is then
// converted to the console's character set, so that the Cyrillic letters show as letters.

#include "console/console_text.h"

#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <new>
#include <sstream>
#include <string>

int main()
{
    int i = 12;
    double d = 21.21;
    std::ostringstream os;
    os << std::endl
       << "Русский текст" << std::endl
       << "i = " << std::setw(10) << i << std::setprecision(3) << ", d = " << d << std::endl;
    std::string text = os.str();

    // An OEM code page takes one byte a letter, UTF-8 two; so the buffer is sized by the
    // console's character set, not by the length of the text.
    std::string charset = console_charset();
    std::size_t oem_size = oem_length(text.c_str(), charset) + 1;
    char* oem = new (std::nothrow) char[oem_size];
    if (!oem) {
        std::cout << "\n cyrillic_console: error 10 DM" << std::endl;
        std::exit(10);
    }
    char_to_oem(text.c_str(), oem, oem_size, charset);
    std::cout << oem << std::endl;

    delete[] oem;
    return 0;
}
