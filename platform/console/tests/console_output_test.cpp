// Every console program with its standard output on a full disk (/dev/full). A program that
// prints says so on standard error and ends with console_output_lost; one that prints nothing
// ends as always; a program's own numbered failure keeps its number.

#include "console_output_check.h"
#include "demos_catalog.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One row of the table, and so one test. The exit code and the report are expected separately:
// bitflag_vector fed "1 x" must end with its own 1 and still report the loss.
struct ProgramRun {
    const char* label; // the test's name
    const char* program;
    const char* keyboard; // standard input
    // WEXITSTATUS gives eight bits, so this must lie in 0 to 255. run uses 200 and 201 for a child
    // that could not start the program.
    int exit_code;
    bool with_data; // the working directory holds the program's sample data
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
        // Windowed programs are left out, so a row of runs that names one makes
        // HoldsEveryConsoleProgram fail.
        if (!program.windowed)
            programs.insert(program.name);
    }
    return programs;
}

// Looks the program up in the catalog to find its source folder. A name that is not there gives an
// empty string; HoldsEveryConsoleProgram fails for such a row.
std::string folder_of(const std::string& name)
{
    for (const demos_catalog::Program& program : demos_catalog::programs) {
        if (name == program.name)
            return std::string(DEMOS_SOURCE_DIR) + "/" + program.folder;
    }
    return "";
}

// The stream is a temporary that closes at the end of the statement, so the text has left its
// buffer before the child opens the file.
void write_file(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Gives the bytes unchanged; a file that cannot be opened reads as an empty string.
std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ConsoleOutputTest : public testing::TestWithParam<ProgramRun> {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time apart. Tests of one
        // process share the folder one after another, so each starts by removing what is there.
        scratch_ = fs::path(testing::TempDir()) / ("console_output_test." + std::to_string(getpid()));
        fs::remove_all(scratch_);
        // The program works in a subfolder, so that the stdin and stderr files beside it do not
        // mix with its data.
        fs::create_directories(scratch_ / "work");
    }
    void TearDown() override { fs::remove_all(scratch_); }

    // Runs the program in scratch_/work with its standard output on /dev/full; returns its
    // wait status, and what it wrote on standard error lands in scratch_/stderr.
    int run(const ProgramRun& run) const
    {
        const fs::path work = scratch_ / "work";
        const fs::path data = fs::path(folder_of(run.program)) / "data";
        // Without the recursive option just the files directly in data are copied, not its
        // subfolders. The program gets copies, so what it writes in its working directory does not
        // change the source data.
        if (run.with_data)
            fs::copy(data, work);
        write_file(scratch_ / "stdin", run.keyboard);
        // These strings are built before fork, which leaves the child little to do but system
        // calls. They are used after chdir, so a relative path would be looked up in the work
        // folder.
        const std::string program = std::string(DEMOS_PROGRAM_DIR) + "/" + run.program;
        const std::string input = (scratch_ / "stdin").string();
        const std::string errors = (scratch_ / "stderr").string();

        const pid_t child = fork();
        // The child leaves by execl or _exit and never by return or exit: it is a copy of the test
        // process, and would otherwise go on with the tests or flush the buffers it inherited.
        if (child == 0) {
            if (chdir(work.c_str()) != 0)
                _exit(200);
            dup2(open(input.c_str(), O_RDONLY), 0);
            // Opening /dev/full succeeds and writing to it fails with ENOSPC, so the program
            // starts as usual and meets the error when its output is flushed. Descriptors 0, 1 and
            // 2 stay open across execl.
            dup2(open("/dev/full", O_WRONLY), 1);
            dup2(open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            // execl returns only when the program could not be started; the 201 that follows, like
            // the 200 of a failed chdir, then shows up as the exit code.
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(201);
        }
        int status = 0;
        // Waits for the child to end, so its standard error is complete when the test reads it.
        // The status is the raw one, to be taken apart with WIFEXITED and its fellows.
        waitpid(child, &status, 0);
        return status;
    }

    fs::path scratch_;
};

TEST_P(ConsoleOutputTest, LostOutputIsReported)
{
    const ProgramRun& program_run = GetParam();
    // Checked first, so that a missing program is named as such and not seen as exit code 201.
    ASSERT_TRUE(fs::exists(std::string(DEMOS_PROGRAM_DIR) + "/" + program_run.program)) << "not built";
    const int status = run(program_run);
    // WEXITSTATUS has a meaning only after a normal exit, so a program ended by a signal stops the
    // test here.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), program_run.exit_code);
    const std::string report = std::string(program_run.program) +
        ": standard output cannot be written; what the program printed is lost\n";
    // The whole of standard error is compared. A program that fails with its own number, such as
    // best_path with 50, must therefore write nothing there but the report.
    EXPECT_EQ(read_file(scratch_ / "stderr"), program_run.prints ? report : "");
}

// Test names must be unique, and some programs have two rows, so the name comes from label and not
// from program.
INSTANTIATE_TEST_SUITE_P(EveryConsoleProgram, ConsoleOutputTest, testing::ValuesIn(runs),
    [](const testing::TestParamInfo<ProgramRun>& info) { return std::string(info.param.label); });

TEST(ConsoleOutputTableTest, HoldsEveryConsoleProgram)
{
    // A set folds the rows of one program together. The comparison works both ways: a catalog
    // program without a row fails, and so does a row whose program is not a console program of the
    // catalog.
    std::set<std::string> in_table;
    for (const ProgramRun& run : runs)
        in_table.insert(run.program);
    EXPECT_EQ(in_table, console_programs());
}

} // namespace
