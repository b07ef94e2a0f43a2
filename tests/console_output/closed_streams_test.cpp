// Console programs started with standard descriptors closed (`best_path >&-`). The report a
// program writes holds only the report, and what it prints is reported lost, as on a full disk.

#include "console_output_check.h"
#include "scratch_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct ClosedRun {
    const char* label; // the test's name
    const char* program;
    const char* case_folder; // the kept case whose before/ the run starts from
    const char* report;
    std::vector<int> closed; // the descriptors the program is started without
    int exit_code;
    bool note_shown; // the note on lost output reaches standard error
};

const ClosedRun runs[] = {
    {"best_path_without_stdout", "best_path", "algorithms/best_path/cases/unreachable_finish", "graph.out",
        {1}, 120, true},
    {"best_path_without_stdout_and_stderr", "best_path", "algorithms/best_path/cases/unreachable_finish",
        "graph.out", {1, 2}, 120, false},
    {"best_path_without_stdin_and_stdout", "best_path", "algorithms/best_path/cases/unreachable_finish",
        "graph.out", {0, 1}, 120, true},
    {"best_path_without_any_stream", "best_path", "algorithms/best_path/cases/unreachable_finish",
        "graph.out", {0, 1, 2}, 120, false},
};

void PrintTo(const ClosedRun& run, std::ostream* out)
{
    *out << run.label;
}

class ClosedStreamsTest : public testing::TestWithParam<ClosedRun> {
protected:
    // Runs the program in scratch/NAME on the case's input, its standard error going to
    // scratch/NAME.stderr, without the descriptors named; returns its wait status. It forks on
    // its own, since the runs of the tests' run library always have all three streams.
    int run(const ClosedRun& run, const std::string& name, const std::vector<int>& closed) const
    {
        const fs::path work = scratch / name;
        fs::copy(fs::path(DEMOS_SOURCE_DIR) / run.case_folder / "before", work);
        const std::string errors = (scratch / (name + ".stderr")).string();
        const std::string program = std::string(DEMOS_PROGRAM_DIR) + "/" + run.program;
        const pid_t child = fork();
        if (child == 0) {
            if (chdir(work.c_str()) != 0)
                _exit(200);
            // O_CLOEXEC: the program gets only what dup2 gives it, and no descriptor above 2
            // that its own opens would otherwise step around.
            dup2(open("/dev/null", O_RDONLY | O_CLOEXEC), 0);
            dup2(open("/dev/null", O_WRONLY | O_CLOEXEC), 1);
            dup2(open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), 2);
            for (int descriptor : closed)
                close(descriptor);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(201);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    ScratchFolder scratch {"closed_streams_test"};
};

TEST_P(ClosedStreamsTest, ReportHoldsOnlyTheReportAndTheLossIsReported)
{
    const ClosedRun& closed_run = GetParam();
    const int usual = run(closed_run, "usual", {});
    ASSERT_TRUE(WIFEXITED(usual) && WEXITSTATUS(usual) == closed_run.exit_code) << "wait status " << usual;
    const int status = run(closed_run, "closed", closed_run.closed);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), closed_run.exit_code);
    EXPECT_EQ(read_bytes(scratch / "closed" / closed_run.report),
        read_bytes(scratch / "usual" / closed_run.report));
    const std::string note = std::string(closed_run.program) +
        ": standard output cannot be written; what the program printed is lost\n";
    if (closed_run.note_shown) {
        EXPECT_EQ(read_bytes(scratch / "closed.stderr"), note);
    }
}

INSTANTIATE_TEST_SUITE_P(ClosedAtStart, ClosedStreamsTest, testing::ValuesIn(runs),
    [](const testing::TestParamInfo<ClosedRun>& info) { return std::string(info.param.label); });

} // namespace
