// case_runner sweep: every allocation of a case's run failed in turn.
//
//   case_runner sweep PROGRAM CASE_DIR PROGRAM_DIR OUTCOMES_FILE
//       Runs the case again and again with the first, second, ... nothrow allocation failing
//       (PROGRAM is a failing_new build) and checks that each run ends as the case or as one of
//       the failures that OUTCOMES_FILE allows.

#include "case_runner.h"

#include <iostream>
#include <optional>
namespace {

// One way a program may end when memory fails it: its exit code and the message it prints last.
struct Outcome {
    int exit_code;
    std::string message; // CP1251
};

// Reads lines CODE | "MESSAGE"; inside the quotes \n stands for a line end, \t for a tab, \" for
// a quote and \\ for a backslash. Blank lines and lines beginning with # are skipped. A missing
// file allows no failure.
std::vector<Outcome> read_outcomes(const fs::path& file)
{
    std::vector<Outcome> outcomes;
    for (const std::string& line : lines_of(read_optional(file).value_or(""))) {
        if (line[0] == '#')
            continue;
        std::size_t open_quote = line.find(" | \"");
        if (open_quote == std::string::npos || line.size() < open_quote + 5 || !line.ends_with('"'))
            throw CaseError(file.string() + ": the line \"" + line + "\" is not CODE | \"MESSAGE\"");
        std::string message;
        for (std::size_t i = open_quote + 4; i + 1 < line.size(); ++i) {
            if (line[i] == '\\' && i + 2 < line.size()) {
                char escaped = line[++i];
                message += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
            } else {
                message += line[i];
            }
        }
        outcomes.push_back({std::stoi(line.substr(0, open_quote)), expected_text(message, file.string())});
    }
    return outcomes;
}

// What the normal run prints and leaves, and what a run that memory failed may end with.
struct SweepReference {
    std::string normal_stdout;
    Snapshot seeded;
    Snapshot normal_files;
    std::vector<Outcome> outcomes;
};

// Says what is wrong with a run whose allocation failed, or nothing when it ended as the
// program's own failure: the start of the normal output, then one of the failure messages, with
// that message's exit code; no stderr; every file as seeded or holding the start of what the
// normal run writes, and no file lost.
std::optional<std::string> failure_run_problem(const SweepReference& reference, const std::string& out,
    const std::string& err, int status, const fs::path& work_dir)
{
    if (!err.empty())
        return "the standard error stream is not empty:\n" + err;
    bool known_outcome = false;
    for (const Outcome& outcome : reference.outcomes) {
        if (status != outcome.exit_code || !out.ends_with(outcome.message))
            continue;
        std::string before = out.substr(0, out.size() - outcome.message.size());
        known_outcome = known_outcome || reference.normal_stdout.starts_with(before);
    }
    if (!known_outcome)
        return "exit code " + std::to_string(status) +
            " and this output are not one of the program's failures:\n" + for_diff(out);

    Snapshot actual = snapshot(work_dir);
    for (const auto& [name, entry] : actual) {
        auto seeded = reference.seeded.find(name);
        if (seeded != reference.seeded.end() && seeded->second == entry)
            continue;
        auto normal = reference.normal_files.find(name);
        if (normal == reference.normal_files.end() || normal->second.is_link != entry.is_link ||
            normal->second.large || entry.large || !normal->second.content.starts_with(entry.content))
            return "file " + name + " is neither as seeded nor the start of what the normal run writes";
    }
    for (const auto& [name, entry] : reference.normal_files)
        if (reference.seeded.contains(name) && !actual.contains(name))
            return "file " + name + " is lost";
    return std::nullopt;
}

} // namespace

// Fails the first, second, ... nothrow allocation of the normal run in turn, until a run no
// longer reaches the allocation chosen to fail; that run must then be the normal one.
int run_sweep(const fs::path& program, const fs::path& case_dir, const fs::path& program_dir,
    const fs::path& outcomes_file)
{
    constexpr long most_allocations = 10000;
    const Snapshot seeded = snapshot(seed_dir(case_dir, program_dir));
    const SweepReference reference {
        expected_stdout(case_dir), seeded, expected_files(case_dir, seeded), read_outcomes(outcomes_file)};
    for (long allocation = 1; allocation <= most_allocations; ++allocation) {
        Scratch scratch;
        seed(seed_dir(case_dir, program_dir), scratch.work());
        int status = 0;
        try {
            status = run_case(program, case_dir, program_dir, scratch.work(), scratch / "stdout",
                scratch / "stderr",
                {"DEMOS_FAIL_NEW=" + std::to_string(allocation),
                    "DEMOS_FAIL_NEW_LOG=" + (scratch / "failed_allocation").string()});
        } catch (const std::runtime_error& error) {
            std::cout << "  when allocation " << allocation << " fails: " << error.what() << '\n';
            scratch.keep();
            return 1;
        }
        std::string out = read_bytes(scratch / "stdout");
        std::string err = read_bytes(scratch / "stderr");
        if (!fs::exists(scratch / "failed_allocation")) {
            if (!compare_run(case_dir, reference.seeded, scratch.work(), out, err, status, &std::cout))
                return 1;
            std::cout << "  " << allocation - 1 << " allocations failed in turn, each handled\n";
            return 0;
        }
        if (compare_run(case_dir, reference.seeded, scratch.work(), out, err, status, nullptr))
            continue;
        if (auto problem = failure_run_problem(reference, out, err, status, scratch.work())) {
            std::cout << "  when allocation " << allocation << " fails: " << *problem << '\n';
            scratch.keep();
            return 1;
        }
    }
    std::cout << "  the program still allocates after " << most_allocations << " allocations\n";
    return 1;
}
