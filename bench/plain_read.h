// plain_read.h: the floor of any pass over a file, on each system the plainest way to read it
// through once: plain_read_posix.cpp and plain_read_win32.cpp.

#pragma once

#include <filesystem>

struct PlainRead {
    const char* name; // how the figures name it
    double aim; // the most that a search may take a pass, in times this read
};

extern const PlainRead plain_read;

// Reads the whole file once and throws what it read away.
void read_plainly(const std::filesystem::path& name);
