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
// Besides its report, it writes the table's times into sort_growth.dat in its working folder,
// for the picture of their growth. --benchmark_color=true colours the report; without it the
// report is plain text.

#include "sortable_array.h"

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

using IntArray = SortableArray<int>;

struct Method {
    const char* name;
    int largest_size_log2;
    void (*sort)(IntArray& array);
};

int* begin_of(IntArray& array)
{
    return &array[0];
}
int* end_of(IntArray& array)
{
    return &array[0] + array.size();
}

const Method methods[] = {
    {"insertion", 15, [](IntArray& array) { array.sort_by_insertion(); }},
    {"selection", 15, [](IntArray& array) { array.sort_by_selection(); }},
    {"exchange", 15, [](IntArray& array) { array.sort_by_exchange(); }},
    {"tree", 20, [](IntArray& array) { array.sort_by_tree(); }},
    {"shell", 20, [](IntArray& array) { array.sort_by_shell(); }},
    {"quick_iter", 20, [](IntArray& array) { array.quick_sort_iterative(); }},
    {"quick_rec", 20, [](IntArray& array) { array.quick_sort_recursive(); }},
    {"std::sort", 20, [](IntArray& array) { std::sort(begin_of(array), end_of(array)); }},
    {"std_heap", 20,
        [](IntArray& array) {
            std::make_heap(begin_of(array), end_of(array));
            std::sort_heap(begin_of(array), end_of(array));
        }},
};

const int smallest_size_log2 = 8;
const int largest_size_log2 = 20;

// Random ints over the whole range, four times as many as the largest array holds, made once.
const std::vector<int>& random_ints()
{
    static const std::vector<int> data = [] {
        std::mt19937 generator(20240101);
        std::uniform_int_distribution<int> value(
            std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        std::vector<int> ints(std::size_t {4} << largest_size_log2);
        for (int& element : ints)
            element = value(generator);
        return ints;
    }();
    return data;
}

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

// Prints the usual console lines and keeps the time per element of every run for the table.
class TableReporter : public benchmark::ConsoleReporter {
public:
    explicit TableReporter(bool colour) : ConsoleReporter(colour ? OO_ColorTabular : OO_Tabular) { }

    bool ReportContext(const Context& context) override
    {
        const bool ready = ConsoleReporter::ReportContext(context);
        std::printf("A warning that the library was built as DEBUG speaks of Debian's build of Google\n"
                    "Benchmark, which only takes the times; the sorts are built optimised.\n"
                    "  Benchmark   the method, the number of elements n, and the least time it is run\n"
                    "  Time        the wall-clock time of one sort, copying the elements in included\n"
                    "  CPU         the processor time of one sort\n"
                    "  Iterations  how many sorts were timed\n");
        return ready;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const int count = std::stoi(run.run_name.args);
            ns_per_element[{run.run_name.function_name, count}] = run.GetAdjustedCPUTime() / count;
        }
    }

    // Rows are sizes, columns methods: the time per element in ns, and beside it how much it
    // grew since the size before. About x2 at every doubling means quadratic time, about x1
    // means n log n.
    void print_table() const
    {
        std::printf("\nCPU time per element, ns (growth since the size before)\n"
                    "  n           the number of elements sorted\n"
                    "  a method    its CPU time per element in ns, and xG: how much that grew since n/2;\n"
                    "              about x2 at every doubling is quadratic time, about x1 is n log n\n"
                    "%8s",
            "n");
        for (const Method& method : methods)
            std::printf("%14s", method.name);
        std::printf("\n");
        for (int log2 = smallest_size_log2; log2 <= largest_size_log2; ++log2) {
            std::printf("%8s", ("2^" + std::to_string(log2)).c_str());
            for (const Method& method : methods)
                print_cell(method.name, 1 << log2);
            std::printf("\n");
        }
        std::printf("\nAt 2^20 elements, our methods against the library's (time per element):\n");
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
                const double* time = time_of(method.name, 1 << log2);
                figures << ' ';
                if (time)
                    figures << *time;
                else
                    figures << '?';
            }
            figures << '\n';
        }
        figures.close();
        return !figures.fail();
    }

private:
    const double* time_of(const std::string& name, int count) const
    {
        auto found = ns_per_element.find({name, count});
        return found == ns_per_element.end() ? nullptr : &found->second;
    }

    void print_cell(const std::string& name, int count) const
    {
        const double* time = time_of(name, count);
        const double* before = time_of(name, count / 2);
        if (!time)
            std::printf("%14s", "");
        else if (!before)
            std::printf(" %7.1f      ", *time);
        else
            std::printf(" %7.1f x%4.2f", *time, *time / *before);
    }

    void print_ratio(const std::string& ours, const std::string& library, double aim) const
    {
        const double* our_time = time_of(ours, 1 << largest_size_log2);
        const double* library_time = time_of(library, 1 << largest_size_log2);
        if (!our_time || !library_time)
            return;
        const double ratio = *our_time / *library_time;
        std::printf("  %-10s / %-9s = %4.2f  (aim: at most %.1f)  %s\n", ours.c_str(), library.c_str(), ratio,
            aim, ratio <= aim ? "met" : "missed");
    }

    std::map<std::pair<std::string, int>, double> ns_per_element;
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
        benchmark->MinTime(0.2);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TableReporter reporter(colour);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_table();
    benchmark::Shutdown();
    if (!reporter.write_figures("sort_growth.dat")) {
        std::fprintf(stderr, "sort_bench: cannot write sort_growth.dat\n");
        return 1;
    }
    return 0;
}
