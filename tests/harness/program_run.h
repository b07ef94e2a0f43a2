#ifndef TESTS_PROGRAM_RUN_H
#define TESTS_PROGRAM_RUN_H

// Running one program as the tests do: in its working directory, with its environment, under
// the wrapper that DEMOS_RUN_UNDER names, and within the time limit. case_runner runs every
// golden case and every ./demos run this way, and the tests that run a program whole use it too.

#include "process_run.h"

#include <filesystem>

// The command for PROGRAM: DEMOS_RUN_UNDER's words (a part in single quotes keeps its blanks),
// then PROGRAM. Under valgrind, a valgrind.supp in program_dir names the leaks that the program
// means to leave; a lsan.supp there is handed to LeakSanitizer.
Command command_for(const fs::path& program, const fs::path& program_dir, const fs::path& work_dir);

#endif
