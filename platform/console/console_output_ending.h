#ifndef CONSOLE_OUTPUT_ENDING_H
#define CONSOLE_OUTPUT_ENDING_H

// The part of the console output check that both systems share; each system's source calls it
// as the program ends (console_output_check_posix.cpp, console_output_check_win32.cpp).

// Flushes standard output, the C stream and cout. When anything printed could not be written,
// says so on standard error, naming the program, and returns the exit code the program must end
// with instead: console_output_lost for a program that ends with 0. Otherwise returns status.
int exit_code_after_output_check(int status, const char* program);

#endif
