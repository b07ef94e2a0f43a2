#ifndef CHECKED_FILE_H
#define CHECKED_FILE_H

#include <fstream>

// A file stream whose opening and closing either succeed or end the program.
//
// On failure each operation prints one line to standard output, beginning " Error " and the
// caller's error number, and ends the process with that number as exit status. So the caller
// needs no error handling of its own, and the exit status alone tells which open or close
// of which function failed. Reading and writing are the inherited stream operations.
class CheckedFile : public std::fstream {
public:
    // The three modes the programs open their files with: an existing file read from its
    // start; a file written from its start, made or cut to length 0; a file written after
    // what it holds, made when it is missing.
    static constexpr int to_read = 1;
    static constexpr int start_afresh = 2;
    static constexpr int to_append = 10;

    // Opens name with mode, a set of the bits 1 input, 2 output, 4 position at end,
    // 8 append, 16 truncate and 32 binary. A mode outside 1..63 is refused before any open.
    void open_checked(const char* name, int mode, int error_code);

    // Closes the stream. A failed state after closing, also one left by an earlier read or
    // write, is reported as a closing error. The name is used only in the message.
    void close_checked(const char* name, int error_code);
};

#endif
