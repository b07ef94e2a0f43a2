// Every console program with its standard output on a full disk (/dev/full). A program that
// prints says so on standard error and ends with console_output_lost; one that prints nothing
// ends as always; a program's own numbered failure keeps its number.

#include "console_output_check.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    const char* label; // the test's name
    const char* program;
    const char* keyboard; // standard input
    bool with_data; // the working directory holds the program's sample data
    int exit_code;
    bool prints; // the program prints, so the loss is reported
};

constexpr int lost = console_output_lost;

// clang-format off
const ProgramRun runs[] = {
    {"best_path", "best_path", "", true, 0, false},
    {"best_path_without_its_data", "best_path", "", false, 50, true},
    {"ordering_full", "ordering_full", "", true, 0, false},
    {"ordering_nested", "ordering_nested", "", true, 0, false},
    {"ordering_stacked", "ordering_stacked", "", true, 0, false},
    {"ordering_stacked_without_its_data", "ordering_stacked", "", false, 3, true},
    {"keyed_lookup", "keyed_lookup", "", true, 0, false},
    {"hashed_lookup", "hashed_lookup", "", true, 0, false},
    {"hashed_lookup_cyr", "hashed_lookup_cyr", "", true, 0, false},
    {"twoend_queue", "twoend_queue", "", false, 0, false},
    {"char_chain", "char_chain", "", false, lost, true},
    {"char_chain_search", "char_chain_search", "", false, lost, true},
    {"bounded_array_tpl", "bounded_array_tpl", "", false, lost, true},
    {"late_binding", "late_binding", "", false, lost, true},
    {"teardown_chain", "teardown_chain", "", false, lost, true},
    {"member_visibility_a", "member_visibility_a", "", false, 0, false},
    {"member_visibility_b", "member_visibility_b", "", false, 0, false},
    {"instance_tally", "instance_tally", "", false, lost, true},
    {"befriended_fn", "befriended_fn", "", false, lost, true},
    {"classic_conversions", "classic_conversions", "", false, lost, true},
    {"narrowing_probe", "narrowing_probe", "", false, lost, true},
    {"narrowing_probe_shared", "narrowing_probe_shared", "", false, lost, true},
    {"sideways_probe", "sideways_probe", "", false, lost, true},
    {"sideways_probe_alt", "sideways_probe_alt", "", false, lost, true},
    {"bitflag_vector", "bitflag_vector", "1 0 1 1 0 0 1 0 1 1\n", false, lost, true},
    {"bitflag_vector_with_a_word", "bitflag_vector", "1 x\n", false, 1, true},
    {"binder_count", "binder_count", "", false, lost, true},
    {"binder_flags", "binder_flags", "", false, lost, true},
    {"inspect_algos", "inspect_algos", "", false, lost, true},
    {"substitute_algos", "substitute_algos", "", false, lost, true},
    {"erase_algos", "erase_algos", "", false, lost, true},
    {"dedupe_algos", "dedupe_algos", "", false, lost, true},
    {"convert_algos", "convert_algos", "", false, lost, true},
    {"pyramid_algos", "pyramid_algos", "", false, lost, true},
    {"sorted_range_algos", "sorted_range_algos", "", false, lost, true},
    {"exchange_algos", "exchange_algos", "", false, lost, true},
    {"duplicate_algos", "duplicate_algos", "", false, lost, true},
    {"shuffle_algos", "shuffle_algos", "", false, lost, true},
    {"assign_algos", "assign_algos", "", false, lost, true},
    {"produce_algos", "produce_algos", "", false, lost, true},
    {"disk_streams", "disk_streams", "", true, 0, false},
    {"disk_streams_without_its_data", "disk_streams", "", false, 10, true},
    {"radix_output", "radix_output", "255\n", false, lost, true},
    {"cyrillic_console", "cyrillic_console", "", false, lost, true},
};
// clang-format on

// The console programs of the catalog: the last part of each folder outside gui/.
std::set<std::string> console_programs()
{
    std::ifstream catalog(DEMOS_SOURCE_DIR "/programs.list");
    std::set<std::string> programs;
    for (std::string line; std::getline(catalog, line);) {
        std::istringstream fields(line);
        std::string folder;
        fields >> folder;
        if (folder.empty() || folder[0] == '#' || folder.starts_with("gui/"))
            continue;
        programs.insert(folder.substr(folder.find('/') + 1));
    }
    return programs;
}

std::string folder_of(const std::string& program)
{
    for (const char* family : {"algorithms", "classes", "stl", "streams"}) {
        fs::path folder = fs::path(DEMOS_SOURCE_DIR) / family / program;
        if (fs::is_directory(folder))
            return folder.string();
    }
    return "";
}

void write_file(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ConsoleOutputTest : public testing::TestWithParam<ProgramRun> {
protected:
    void SetUp() override
    {
        scratch_ = fs::path(testing::TempDir()) / ("console_output_test." + std::to_string(getpid()));
        fs::remove_all(scratch_);
        fs::create_directories(scratch_ / "work");
    }
    void TearDown() override { fs::remove_all(scratch_); }

    // Runs the program in scratch_/work with its standard output on /dev/full; returns its
    // wait status, and what it wrote on standard error lands in scratch_/stderr.
    int run(const ProgramRun& run) const
    {
        const fs::path work = scratch_ / "work";
        const fs::path data = fs::path(folder_of(run.program)) / "data";
        if (run.with_data)
            fs::copy(data, work);
        write_file(scratch_ / "stdin", run.keyboard);
        const std::string program = std::string(DEMOS_PROGRAM_DIR) + "/" + run.program;
        const std::string input = (scratch_ / "stdin").string();
        const std::string errors = (scratch_ / "stderr").string();

        const pid_t child = fork();
        if (child == 0) {
            if (chdir(work.c_str()) != 0)
                _exit(200);
            dup2(open(input.c_str(), O_RDONLY), 0);
            dup2(open("/dev/full", O_WRONLY), 1);
            dup2(open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(201);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    fs::path scratch_;
};

TEST_P(ConsoleOutputTest, LostOutputIsReported)
{
    const ProgramRun& program_run = GetParam();
    ASSERT_TRUE(fs::exists(std::string(DEMOS_PROGRAM_DIR) + "/" + program_run.program)) << "not built";
    const int status = run(program_run);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), program_run.exit_code);
    const std::string report = std::string(program_run.program) +
        ": standard output cannot be written; what the program printed is lost\n";
    EXPECT_EQ(read_file(scratch_ / "stderr"), program_run.prints ? report : "");
}

INSTANTIATE_TEST_SUITE_P(EveryConsoleProgram, ConsoleOutputTest, testing::ValuesIn(runs),
    [](const testing::TestParamInfo<ProgramRun>& info) { return std::string(info.param.label); });

TEST(ConsoleOutputTableTest, HoldsEveryConsoleProgram)
{
    std::set<std::string> in_table;
    for (const ProgramRun& run : runs)
        in_table.insert(run.program);
    EXPECT_EQ(in_table, console_programs());
}

} // namespace
