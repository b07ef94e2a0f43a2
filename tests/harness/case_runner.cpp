// case_runner: the one tool that runs a program for a golden case, for the tests and for
// ./demos run and ./demos record alike, so that every run has the same time limit, the same
// environment and the same DEMOS_RUN_UNDER wrapper. Its commands, each in a file of its own that
// opens with its usage:
//
//   test, seed          seed a case's working directory, run its program, compare (case_test.cpp)
//   record              write a case's expected output from a run (case_record.cpp)
//   run, files          a user's run and its verdict against the nearest case (case_verdict.cpp)
//   sweep               every allocation of a run failed in turn (case_sweep.cpp)
//   failures            a README's failure table against the cases (case_failures.cpp)
//   case_runner skip REASON...
//       Says why a case is skipped and ends with 77, which CTest counts as a skip.
//
// A case is a folder (see tests/README.md):
//   before/     the working directory before the run; without it, PROGRAM_DIR/data/ is used
//   stdin       standard input of the run (default: empty)
//   env         extra environment, one NAME=value a line
//   fail_new    N: the N-th nothrow allocation fails (run against the failing_new build)
//   stdout      expected standard output; stdout.raw holds exact bytes instead
//   exit_code   expected exit status (default 0)
//   after/      expected files after the run; NAME.raw holds exact bytes of NAME
//   absent      names, one a line, that must not exist after the run
//   windows/    where a Windows build does otherwise: its stdout, exit_code, after/ and absent,
//               in place of the case's own when DEMOS_PLATFORM=windows
// Texts are kept as UTF-8 and converted to CP1251 strictly before comparing; with
// DEMOS_LINE_ENDS=crlf each of their line ends is CR LF. Every file of the working directory
// that is not listed in after/ must be as it was seeded, and the standard error stream must
// stay empty.

#include "case_runner.h"
#include "file_view.h"

#include <iostream>

namespace {

constexpr int skipped_status = 77;

int skip(const std::vector<std::string>& args)
{
    std::cout << "  skipped:";
    for (std::size_t i = 1; i < args.size(); ++i)
        std::cout << ' ' << args[i];
    std::cout << '\n';
    return skipped_status;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 4 && args[0] == "test")
            return run_test(args[1], args[2], args[3]);
        if (args.size() == 6 && args[0] == "test" && args[1] == "--in")
            return run_test_in(args[2], args[3], args[4], args[5]);
        if (args.size() == 4 && args[0] == "record")
            return record_case(args[1], args[2], args[3]);
        if (!args.empty() && args[0] == "seed")
            return seed_command(args);
        if (!args.empty() && args[0] == "run")
            return run_command(args);
        if (args.size() == 3 && args[0] == "files") {
            show_changed_files(snapshot(args[1]), snapshot(args[2]), std::cout);
            return 0;
        }
        if (args.size() == 5 && args[0] == "sweep")
            return run_sweep(args[1], args[2], args[3], args[4]);
        if (args.size() >= 2 && args[0] == "failures")
            return check_failures(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
        if (args.size() >= 2 && args[0] == "skip")
            return skip(args);
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << "case_runner: " << error.what() << '\n';
        return 2;
    }
    std::cerr << "usage: case_runner test [--in WORK_DIR] PROGRAM CASE_DIR PROGRAM_DIR\n"
                 "       case_runner record PROGRAM CASE_DIR PROGRAM_DIR\n"
                 "       case_runner seed [--with FILE NAME]... PROGRAM_DIR WORK_DIR\n"
                 "       case_runner run [--raw] [--unconverted] PROGRAM PROGRAM_DIR WORK_DIR\n"
                 "       case_runner files SEED_DIR WORK_DIR\n"
                 "       case_runner sweep PROGRAM CASE_DIR PROGRAM_DIR OUTCOMES_FILE\n"
                 "       case_runner failures PROGRAM_DIR [SHARED_CODE]...\n"
                 "       case_runner skip REASON...\n";
    return 2;
}
