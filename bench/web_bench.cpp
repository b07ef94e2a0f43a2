// web_bench NODE WEB_BUILD SORT_PASS SOURCE_DIR: how the web build's programs fare under Node.
//
// First the start: each console program of the catalog, run under Node on its sample's input
// from the web build (WEB_BUILD/bin/NAME.js), against minimal_console built the same way and run
// the same way, in turns. Node's own start is the floor of both. A program's figure is the
// ratio of its median time to the minimal program's; the aim is judged on the median of those
// ratios over the programs. Then the work: the sorting methods, one pass of them at their largest
// sizes (sort_pass) from the web build under Node, against SORT_PASS, the native build, pass by
// pass in turns; each method's figure is the ratio of its median times. std::sort and the heap
// sort are the libraries' own, libc++'s on the web and libstdc++'s natively.
//
// Each aim is judged on the middle half of the runs as well (timed_runs.h): met, missed, or
// out of reach of a machine too busy to tell.

#include "demos_catalog.h"
#include "process_run.h"
#include "timed_runs.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int start_rounds = 5;
constexpr int sort_rounds = 5;
constexpr double start_aim = 1.5;
constexpr double sort_aim = 2.0;

struct Run {
    Command command;
    fs::path stdin_file;
};

// The wall-clock time of one run, in seconds; the run's output goes to files in scratch.
double seconds_of(const Run& run, const fs::path& scratch)
{
    const auto began = std::chrono::steady_clock::now();
    const Ending ending = run_with_files(run.command, run.stdin_file, scratch / "stdout", scratch / "stderr");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    if (ending.signal || ending.exit_status >= 125)
        throw RunError(run.command.words.back() + " could not be run: " + ending.described());
    return took.count();
}

// A program's run on its sample's input, in a folder of its own below scratch.
Run sample_run(
    const std::string& node, const fs::path& program, const fs::path& folder, const fs::path& scratch)
{
    const fs::path sample = folder / "cases" / "sample";
    const fs::path seed = fs::is_directory(sample / "before") ? sample / "before" : folder / "data";
    const fs::path work = scratch / program.stem();
    fs::create_directories(work);
    if (fs::is_directory(seed))
        fs::copy(seed, work, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Run run {
        {{node, program.string()}, {}, work}, fs::exists(sample / "stdin") ? sample / "stdin" : "/dev/null"};
    return run;
}

void print_ratio(const char* what, const Spread& ratio, double aim)
{
    std::printf("  %-24s %5.2f (%4.2f to %4.2f)  aim at most %.1f: %s\n", what, ratio.median, ratio.low,
        ratio.high, aim, verdict_text(judge(ratio, aim)));
}

void time_the_starts(
    const std::string& node, const fs::path& web_build, const fs::path& source_dir, const fs::path& scratch)
{
    std::printf("The start under Node: each console program on its sample, against minimal_console,\n"
                "%d runs each in turns; the median time of each, and the ratio of the medians (in\n"
                "brackets, of the middle half of the runs).\n",
        start_rounds);
    const Run minimal {
        {{node, (web_build / "test-bin" / "minimal_console.js").string()}, {}, scratch}, "/dev/null"};
    std::vector<Spread> ratios;
    for (const demos_catalog::Program& program : demos_catalog::programs) {
        if (program.windowed)
            continue;
        const Run run = sample_run(node, web_build / "bin" / (std::string(program.name) + ".js"),
            source_dir / program.folder, scratch);
        std::vector<double> program_times;
        std::vector<double> minimal_times;
        for (int round = 0; round < start_rounds; ++round) {
            program_times.push_back(seconds_of(run, scratch));
            minimal_times.push_back(seconds_of(minimal, scratch));
        }
        const Spread ratio = ratio_of(spread_of(program_times), spread_of(minimal_times));
        std::printf("  %-24s %4.0f ms against %4.0f ms: %4.2f (%4.2f to %4.2f)\n", program.name,
            spread_of(program_times).median * 1000, spread_of(minimal_times).median * 1000, ratio.median,
            ratio.low, ratio.high);
        ratios.push_back(ratio);
    }
    std::vector<double> lows;
    std::vector<double> medians;
    std::vector<double> highs;
    for (const Spread& ratio : ratios) {
        lows.push_back(ratio.low);
        medians.push_back(ratio.median);
        highs.push_back(ratio.high);
    }
    std::printf("The median over the %zu programs:\n", ratios.size());
    print_ratio("program / minimal",
        {spread_of(lows).median, spread_of(medians).median, spread_of(highs).median}, start_aim);
}

// The times of one sort_pass, by method.
std::map<std::string, double> sort_times(const Run& pass, const fs::path& scratch)
{
    seconds_of(pass, scratch);
    std::map<std::string, double> times;
    std::ifstream printed(scratch / "stdout");
    std::string method;
    for (double time; printed >> method >> time;)
        times[method] = time;
    return times;
}

void time_the_sorts(
    const std::string& node, const fs::path& web_build, const fs::path& native_pass, const fs::path& scratch)
{
    std::printf("\nThe sorting methods at their largest sizes, built for the web and run under Node,\n"
                "against the native build: %d passes each in turns; the ratio of the medians of the\n"
                "time per element (in brackets, of the middle half of the runs).\n",
        sort_rounds);
    // Node's engine first compiles WebAssembly with a quick baseline compiler, and puts the
    // optimised code in place only at a function's next call: a sort that runs once, in one long
    // loop, would be timed in the baseline code all along. So the web pass is compiled optimised
    // from the start (--no-liftoff), as a page's code is once it has run a while.
    const Run web {{{node, "--no-liftoff", (web_build / "test-bin" / "sort_pass.js").string()}, {}, scratch},
        "/dev/null"};
    const Run native {{{native_pass.string()}, {}, scratch}, "/dev/null"};
    std::map<std::string, std::vector<double>> web_times;
    std::map<std::string, std::vector<double>> native_times;
    for (int round = 0; round < sort_rounds; ++round) {
        for (const auto& [method, time] : sort_times(web, scratch))
            web_times[method].push_back(time);
        for (const auto& [method, time] : sort_times(native, scratch))
            native_times[method].push_back(time);
    }
    for (const auto& [method, times] : native_times) {
        if (web_times[method].size() != times.size())
            throw RunError("sort_pass for the web gave no time for " + method);
        const Spread ratio = ratio_of(spread_of(web_times[method]), spread_of(times));
        print_ratio((method + " web / native").c_str(), ratio, sort_aim);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: web_bench NODE WEB_BUILD SORT_PASS SOURCE_DIR\n");
        return 2;
    }
    const fs::path scratch = fs::temp_directory_path() / ("web_bench." + std::to_string(::getpid()));
    int status = 0;
    try {
        fs::create_directories(scratch);
        time_the_starts(argv[1], argv[2], argv[4], scratch);
        time_the_sorts(argv[1], argv[2], argv[3], scratch);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "web_bench: %s\n", error.what());
        status = 1;
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return status;
}
