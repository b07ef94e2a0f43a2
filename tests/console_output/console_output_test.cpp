// Every console program with its standard output on a full disk (/dev/full). A program that
// prints says so on standard error and ends with console_output_lost; one that prints nothing
// ends as always; a program's own numbered failure keeps its number.

#include "console/console_output_check.h"
#include "demos_catalog.h"
#include "program_run.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// One run and what it must end with. The exit code and the report are expected separately, because
// a program that fails with its own number, such as best_path with 50, still has to report the
// lost output.
struct ProgramRun {
    // Differs from the program's name where one program has several rows, since test names must be
    // unique within the suite.
    const char* label; // the test's name
    const char* program;
    const char* keyboard; // standard input
    int exit_code;
    // When false, the program starts in an empty directory, which is how the rows for missing data
    // reach the programs' own error numbers.
    bool with_data; // the working directory holds the program's sample data
    // Decides whether standard error must hold the report or nothing at all.
    bool prints; // the program prints, so the loss is reported
};

constexpr int lost = console_output_lost;

// clang-format off
const ProgramRun runs[] = {
    {"best_path", "best_path", "", 0, true, false},
    {"best_path_without_its_data", "best_path", "", 50, false, true},
    {"ordering_full", "ordering_full", "", 0, true, false},
    {"ordering_nested", "ordering_nested", "", 0, true, false},
    {"ordering_stacked", "ordering_stacked", "", 0, true, false},
    {"ordering_stacked_without_its_data", "ordering_stacked", "", 3, false, true},
    {"keyed_lookup", "keyed_lookup", "", 0, true, false},
    {"hashed_lookup", "hashed_lookup", "", 0, true, false},
    {"hashed_lookup_cyr", "hashed_lookup_cyr", "", 0, true, false},
    {"twoend_queue", "twoend_queue", "", 0, false, false},
    {"char_chain", "char_chain", "", lost, false, true},
    {"char_chain_search", "char_chain_search", "", lost, false, true},
    {"bounded_array_tpl", "bounded_array_tpl", "", lost, false, true},
    {"late_binding", "late_binding", "", lost, false, true},
    {"teardown_chain", "teardown_chain", "", lost, false, true},
    {"member_visibility_a", "member_visibility_a", "", 0, false, false},
    {"member_visibility_b", "member_visibility_b", "", 0, false, false},
    {"instance_tally", "instance_tally", "", lost, false, true},
    {"befriended_fn", "befriended_fn", "", lost, false, true},
    {"classic_conversions", "classic_conversions", "", lost, false, true},
    {"narrowing_probe", "narrowing_probe", "", lost, false, true},
    {"narrowing_probe_shared", "narrowing_probe_shared", "", lost, false, true},
    {"sideways_probe", "sideways_probe", "", lost, false, true},
    {"sideways_probe_alt", "sideways_probe_alt", "", lost, false, true},
    {"bitflag_vector", "bitflag_vector", "1 0 1 1 0 0 1 0 1 1\n", lost, false, true},
    {"bitflag_vector_with_a_word", "bitflag_vector", "1 x\n", 1, false, true},
    {"binder_count", "binder_count", "", lost, false, true},
    {"binder_flags", "binder_flags", "", lost, false, true},
    {"inspect_algos", "inspect_algos", "", lost, false, true},
    {"substitute_algos", "substitute_algos", "", lost, false, true},
    {"erase_algos", "erase_algos", "", lost, false, true},
    {"dedupe_algos", "dedupe_algos", "", lost, false, true},
    {"convert_algos", "convert_algos", "", lost, false, true},
    {"pyramid_algos", "pyramid_algos", "", lost, false, true},
    {"sorted_range_algos", "sorted_range_algos", "", lost, false, true},
    {"exchange_algos", "exchange_algos", "", lost, false, true},
    {"duplicate_algos", "duplicate_algos", "", lost, false, true},
    {"shuffle_algos", "shuffle_algos", "", lost, false, true},
    {"assign_algos", "assign_algos", "", lost, false, true},
    {"produce_algos", "produce_algos", "", lost, false, true},
    {"disk_streams", "disk_streams", "", 0, true, false},
    {"disk_streams_without_its_data", "disk_streams", "", 10, false, true},
    {"radix_output", "radix_output", "255\n", lost, false, true},
    {"cyrillic_console", "cyrillic_console", "", lost, false, true},
};
// clang-format on

// The console programs of the catalog.
std::set<std::string> console_programs()
{
    std::set<std::string> programs;
    for (const demos_catalog::Program& program : demos_catalog::programs) {
        // Windowed programs are left out here, so the table needs no rows for them.
        if (!program.windowed)
            programs.insert(program.name);
    }
    return programs;
}

// Looks the program up in the catalog by its exact name; a name the catalog does not hold gives an
// empty string.
std::string folder_of(const std::string& name)
{
    for (const demos_catalog::Program& program : demos_catalog::programs) {
        if (name == program.name)
            return std::string(DEMOS_SOURCE_DIR) + "/" + program.folder;
    }
    return "";
}

// Runs the program in a scratch folder with its standard output on /dev/full, as the tests run
// every program; what it wrote on standard error lands in scratch/stderr.
Ending run_on_full_disk(const ProgramRun& run, const ScratchFolder& scratch)
{
    const fs::path program_dir = folder_of(run.program);
    const fs::path work = scratch / "work";
    // The program works in a folder of its own, so the stdin and stderr files beside it never mix
    // with its data. It is created even for runs without data, which need somewhere to start.
    fs::create_directory(work);
    // Copies the files inside data straight into work, not the data folder itself; without the
    // recursive option, subfolders are not copied.
    if (run.with_data)
        fs::copy(program_dir / "data", work);
    // Written even when the keyboard text is empty, so a program that reads meets the end of its
    // input instead of waiting for a terminal.
    write_bytes(scratch / "stdin", run.keyboard);
    Command command = command_for(fs::path(DEMOS_PROGRAM_DIR) / run.program, program_dir, work);
    // Every write to /dev/full fails with "no space left on device", while opening it succeeds, so
    // the loss shows only once output is really written.
    return run_with_files(command, scratch / "stdin", "/dev/full", scratch / "stderr");
}

// Adds nothing to the base class; it only ties the parameter type to a suite name, so that each
// row of the table becomes a test of its own.
class ConsoleOutputTest : public testing::TestWithParam<ProgramRun> { };

TEST_P(ConsoleOutputTest, LostOutputIsReported)
{
    const ProgramRun& program_run = GetParam();
    // Stops with a plain message when the executable is absent, before a failed start could be
    // mistaken for a wrong exit code.
    ASSERT_TRUE(fs::exists(fs::path(DEMOS_PROGRAM_DIR) / program_run.program)) << "not built";
    ScratchFolder scratch("console_output_test");
    const Ending ending = run_on_full_disk(program_run, scratch);
    // Checked before the exit status, which says nothing useful about a program that was ended by
    // a signal.
    ASSERT_EQ(ending.signal, 0) << ending.described();
    EXPECT_EQ(ending.exit_status, program_run.exit_code);
    // Built from the program's name, not the row's label: best_path_without_its_data must still
    // report as "best_path: ...".
    const std::string report = std::string(program_run.program) +
        ": standard output cannot be written; what the program printed is lost\n";
    // The whole of standard error is compared, so an extra message fails the test as surely as a
    // missing report does.
    EXPECT_EQ(read_bytes(scratch / "stderr"), program_run.prints ? report : "");
}

// The label becomes the last part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryConsoleProgram, ConsoleOutputTest, testing::ValuesIn(runs),
    [](const testing::TestParamInfo<ProgramRun>& info) { return std::string(info.param.label); });

// Guards the table against the catalog in both directions: a console program without a row fails
// here, and so does a row whose program is unknown or windowed.
TEST(ConsoleOutputTableTest, HoldsEveryConsoleProgram)
{
    // A set, so programs with two rows, such as disk_streams with and without its data, count
    // once, and the order of the rows does not matter.
    std::set<std::string> in_table;
    for (const ProgramRun& run : runs)
        in_table.insert(run.program);
    EXPECT_EQ(in_table, console_programs());
}

} // namespace
