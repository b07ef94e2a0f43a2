#ifndef CONSOLE_OUTPUT_CHECK_H
#define CONSOLE_OUTPUT_CHECK_H

// The console programs' check that what they printed reached standard output.
//
// A console program never tests its own writes to the console, so output lost on a full disk
// would end as a success. The check is linked into every console program (add_console_demo):
// as the program ends, after its last static object is gone, it flushes standard output
// (the C stream and cout), and when anything could not be written it says so on standard
// error. A program that ends with 0 then ends with console_output_lost instead; a program's own
// numbered failure keeps its number. A program started without one of its standard streams
// (`best_path >&-`) writes its files as always, and what it prints is lost as on a full disk.

// The exit code of a program whose console output was lost; no program uses it otherwise.
constexpr int console_output_lost = 254;

#endif
