#ifndef CASE_RUNNER_H
#define CASE_RUNNER_H

// The commands of case_runner, each in a file of its own (case_runner.cpp has main and the
// usage), and what seeding, running and comparing a case gives the others (case_test.cpp).

#include "case_files.h"

#include <ostream>
#include <string>
#include <vector>

// ---- a case (case_test.cpp) --------------------------------------------------------------------

// Whether the programs under test end their text lines with CR LF (DEMOS_LINE_ENDS=crlf), as
// Windows builds do.
bool crlf_line_ends();

// Whether the programs under test are Windows builds (DEMOS_PLATFORM=windows).
bool on_windows();

// Where the case keeps what it expects of the run: its windows/ folder when the programs under
// test are Windows builds and the case has one, else the case itself.
fs::path expectation_dir(const fs::path& case_dir);

// An expected text as the program must write it: in CP1251, with CR LF line ends when the
// programs under test are Windows builds (DEMOS_LINE_ENDS=crlf).
std::string expected_text(const std::string& utf8, const std::string& what);

// A CP1251 text for a diff on a UTF-8 terminal; the byte CP1251 leaves undefined shows as \x98.
std::string for_diff(const std::string& bytes);

// The folder a case's working directory is seeded from: its before/, or else the program's data/.
fs::path seed_dir(const fs::path& case_dir, const fs::path& program_dir);

// The standard output that the case expects, as the program's bytes.
std::string expected_stdout(const fs::path& case_dir);

// The working directory that the case expects after the run: what it held before the run, with
// after/ laid over it.
Snapshot expected_files(const fs::path& case_dir, const Snapshot& seeded);

// Runs PROGRAM for the case in work_dir, with the case's input and environment; settings in
// extra_environment come last, so they win. Throws when the program is killed.
int run_case(const fs::path& program, const fs::path& case_dir, const fs::path& program_dir,
    const fs::path& work_dir, const fs::path& stdout_file, const fs::path& stderr_file,
    const std::vector<std::string>& extra_environment = {});

// Compares a finished run in work_dir, which held the seeded files before it, with the case;
// tells report (when there is one) what differs and returns true on a match.
bool compare_run(const fs::path& case_dir, const Snapshot& seeded, const fs::path& work_dir,
    const std::string& actual_stdout, const std::string& actual_stderr, int exit_status,
    std::ostream* report);

// ---- the commands ------------------------------------------------------------------------------

int run_test(const fs::path& program, const fs::path& case_dir, const fs::path& program_dir);
int run_test_in(
    const fs::path& work_dir, const fs::path& program, const fs::path& case_dir, const fs::path& program_dir);
int seed_command(const std::vector<std::string>& args);
int record_case(const fs::path& program, const fs::path& case_dir, const fs::path& program_dir);
int run_command(const std::vector<std::string>& args);
int run_sweep(const fs::path& program, const fs::path& case_dir, const fs::path& program_dir,
    const fs::path& outcomes_file);
int check_failures(const fs::path& program_dir, const std::vector<std::string>& shared_codes);

#endif
