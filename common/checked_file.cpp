/*
 * Turns the numeric modes into stream flags and ends the process when an open or a close fails.
 * The range check comes first, so the translation sees only the six known bits. After a failure
 * control does not return to the caller.
 */
#include "checked_file.h"

#include <cstdlib>
#include <iostream>

namespace {

// Translates the course's mode bits into the library's own open-mode flags.
std::ios::openmode open_mode_of(int mode)
{
    std::ios::openmode flags {};
    // The bits are tested independently and so combine: mode 10 is 2 + 8 and gives out | app.
    if (mode & 1)
        flags |= std::ios::in;
    if (mode & 2)
        flags |= std::ios::out;
    if (mode & 4)
        flags |= std::ios::ate;
    if (mode & 8)
        flags |= std::ios::app;
    if (mode & 16)
        flags |= std::ios::trunc;
    if (mode & 32)
        flags |= std::ios::binary;
    return flags;
}

} // namespace

void CheckedFile::open_checked(const char* name, int mode, int error_code)
{
    if (mode < 1 || mode > 63) {
        std::cout << " Error " << error_code << ". Error of the mode of access to the file: mode = " << mode
                  << " (the values are admitted 1..63)" << std::endl;
        std::exit(error_code);
    }
    open(name, open_mode_of(mode));
    // open() also fails on a stream that is already open.
    if (fail()) {
        std::cout << " Error " << error_code << ". The open error of the file " << name << " with access "
                  << mode << std::endl;
        std::exit(error_code);
    }
}

void CheckedFile::close_checked(const char* name, int error_code)
{
    close();
    if (fail()) {
        std::cout << " Error " << error_code << ". Error of file closing " << name << std::endl;
        std::exit(error_code);
    }
}
