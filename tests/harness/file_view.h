#ifndef CASE_RUNNER_FILE_VIEW_H
#define CASE_RUNNER_FILE_VIEW_H

// How ./demos run shows what a program printed and wrote, on a console that is not CP1251.

#include "case_files.h"

#include <ostream>
#include <string>

// CP1251 bytes converted to the console's character set; a character it lacks becomes "?".
std::string for_console(const std::string& cp1251);

// Code page 866 bytes, as a Windows console program writes them, converted to the console's
// character set; a character it lacks becomes "?".
std::string oem_for_console(const std::string& cp866);

// True when the bytes read as a text: no control character but tab, line end and form feed,
// and not the one byte that CP1251 leaves undefined.
bool looks_like_text(const std::string& bytes);

// Shows each file that differs between seeded and now: a text converted for the console, a file
// of the register's records as a table, any other file as its size and its first bytes in
// hexadecimal.
void show_changed_files(const Snapshot& seeded, const Snapshot& now, std::ostream& out);

#endif
