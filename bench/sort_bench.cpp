// sort_bench: times the seven sorting methods of SortableArray on the same random ints at
// growing sizes, next to std::sort and the library's heap sort (std::make_heap, then
// std::sort_heap), and sums the runs up in a table of time per element.
//
// Every timed iteration copies the next stretch of one long run of random ints into the array
// and sorts it, for the library's sorts as well, so all methods see the same data and pay the
// same copy (well below 1 ns per element). Sorting one stretch over and over would let the
// branch predictor learn it: small arrays would then look several times faster than they are.
// The three quadratic methods stop at 2^15 elements, the others go on to 2^20.
//
// Each method is timed at each size in several runs, interleaved in random order with the runs
// of every other method and size, so that a spell of load on the machine falls on all of them
// alike. A figure is the median of its runs, and an aim is judged on those (timed_runs.h), or
// said to be out of reach of a machine too busy to tell. The command line may ask for other
// repetitions (--benchmark_repetitions=N) or for none of the interleaving.
//
// Besides its report, it writes the table's times into sort_growth.dat in its working folder,
// for the picture of their growth. --benchmark_color=true colours the report; without it the
// report is plain text.

#include "sort_methods.h"
#include "timed_runs.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

void time_sort(benchmark::State& state, const Method* method)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<int>& data = random_ints();
    IntArray array(count);
    const std::size_t stretch = static_cast<std::size_t>(count);
    std::size_t start = 0;
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable of Google Benchmark is unused
    for (auto _ : state) {
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(start), count, begin_of(array));
        start = start + 2 * stretch <= data.size() ? start + stretch : 0;
        method->sort(array);
        benchmark::DoNotOptimize(begin_of(array));
        benchmark::ClobberMemory();
    }
    if (!std::is_sorted(begin_of(array) + 1, end_of(array)))
        state.SkipWithError("not sorted");
}

// Prints the console line of each median, and keeps the time per element of every run for the
// tables.
class TableReporter : public benchmark::ConsoleReporter {
public:
    explicit TableReporter(bool colour) : ConsoleReporter(colour ? OO_ColorTabular : OO_Tabular) { }

    bool ReportContext(const Context& context) override
    {
        const bool ready = ConsoleReporter::ReportContext(context);
        std::printf("A warning that the library was built as DEBUG speaks of Debian's build of Google\n"
                    "Benchmark, which only takes the times; the sorts are built optimised.\n"
                    "Each line is the median of several runs, interleaved at random with the other\n"
                    "methods' runs, so the lines come in no order: the tables below sort them.\n"
                    "  Benchmark   the method, the number of elements n, and the least time of a run\n"
                    "  Time        the wall-clock time of one sort, copying the elements in included\n"
                    "  CPU         the processor time of one sort\n"
                    "  Iterations  how many runs the median is taken of\n");
        return ready;
    }

    // The runs of one method at one size, all its repetitions and their aggregates.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        std::vector<double> ns_per_element;
        for (const Run& run : runs) {
            const bool is_median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool is_single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (run.error_occurred || is_median || is_single)
                shown.push_back(run);
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                ns_per_element.push_back(run.GetAdjustedCPUTime() / std::stoi(run.run_name.args));
        }
        ConsoleReporter::ReportRuns(shown);
        if (!ns_per_element.empty())
            spreads[{runs.front().run_name.function_name, std::stoi(runs.front().run_name.args)}] =
                spread_of(ns_per_element);
    }

    void print_tables() const
    {
        std::printf("\nCPU time per element, ns (growth since the size before), the median of the runs\n"
                    "  n           the number of elements sorted\n"
                    "  a method    its CPU time per element in ns, and xG: how much that grew since n/2;\n"
                    "              about x2 at every doubling is quadratic time, about x1 is n log n\n");
        print_table("The quadratic methods", quadratic_size_log2);
        print_table("The n log n methods", largest_size_log2);
        std::printf("\nAt 2^20 elements, our methods against the library's: the ratio of the medians,\n"
                    "and in brackets of the middle half of the runs, from most to least favourable.\n"
                    "Too busy to tell: those runs lie on both sides of the aim; the machine was too\n"
                    "busy to tell whether it is met.\n");
        print_ratio("quick_iter", "std::sort", 1.3);
        print_ratio("quick_rec", "std::sort", 1.3);
        print_ratio("tree", "std_heap", 1.2);
    }

    // The table as columns of numbers, n and then one column per method, ? where one was not run.
    bool write_figures(const char* path) const
    {
        std::ofstream figures(path);
        figures << "# CPU time per element, ns, of each sorting method at n elements\nn";
        for (const Method& method : methods)
            figures << ' ' << method.name;
        figures << '\n';
        for (int log2 = smallest_size_log2; log2 <= largest_size_log2; ++log2) {
            figures << (1 << log2);
            for (const Method& method : methods) {
                const Spread* time = time_of(method.name, 1 << log2);
                figures << ' ';
                if (time)
                    figures << time->median;
                else
                    figures << '?';
            }
            figures << '\n';
        }
        figures.close();
        return !figures.fail();
    }

private:
    // The spread of the runs of one method at one size, or null when it was not run.
    const Spread* time_of(const std::string& name, int count) const
    {
        auto found = spreads.find({name, count});
        return found == spreads.end() ? nullptr : &found->second;
    }

    // Rows are sizes, columns the methods that go up to largest_log2: the time per element, and
    // beside it how much it grew since the size before.
    void print_table(const char* title, int largest_log2) const
    {
        std::printf("\n%s\n%8s", title, "n");
        for (const Method& method : methods) {
            if (method.largest_size_log2 == largest_log2)
                std::printf("%14s", method.name);
        }
        std::printf("\n");
        for (int log2 = smallest_size_log2; log2 <= largest_log2; ++log2) {
            std::printf("%8s", ("2^" + std::to_string(log2)).c_str());
            for (const Method& method : methods) {
                if (method.largest_size_log2 == largest_log2)
                    print_cell(method.name, 1 << log2);
            }
            std::printf("\n");
        }
    }

    void print_cell(const std::string& name, int count) const
    {
        const Spread* time = time_of(name, count);
        const Spread* before = time_of(name, count / 2);
        if (!time)
            std::printf("%14s", "");
        else if (!before)
            std::printf(" %7.1f      ", time->median);
        else
            std::printf(" %7.1f x%4.2f", time->median, time->median / before->median);
    }

    void print_ratio(const std::string& ours, const std::string& library, double aim) const
    {
        const Spread* our_time = time_of(ours, 1 << largest_size_log2);
        const Spread* library_time = time_of(library, 1 << largest_size_log2);
        if (!our_time || !library_time)
            return;
        const Spread ratio = ratio_of(*our_time, *library_time);
        std::printf("  %-10s / %-9s %5.2f (%4.2f to %4.2f)  aim at most %.1f: %s\n", ours.c_str(),
            library.c_str(), ratio.median, ratio.low, ratio.high, aim, verdict_text(judge(ratio, aim)));
    }

    std::map<std::pair<std::string, int>, Spread> spreads;
};

} // namespace

// Whether the report is to be coloured. The library's own flag is read here as well, since the
// library applies it only to a reporter of its own.
bool colour_asked(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--benchmark_color=true") == 0)
            return true;
    }
    return false;
}

int main(int argc, char** argv)
{
    const bool colour = colour_asked(argc, argv);
    for (const Method& method : methods) {
        auto* benchmark = benchmark::RegisterBenchmark(method.name, time_sort, &method);
        for (int log2 = smallest_size_log2; log2 <= method.largest_size_log2; ++log2)
            benchmark->Arg(1 << log2);
        benchmark->MinTime(0.05);
    }
    // Several interleaved runs of each, unless the command line, read after these, says otherwise.
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments {argv[0], repetitions, interleaving};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    TableReporter reporter(colour);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_tables();
    benchmark::Shutdown();
    if (!reporter.write_figures("sort_growth.dat")) {
        std::fprintf(stderr, "sort_bench: cannot write sort_growth.dat\n");
        return 1;
    }
    return 0;
}
