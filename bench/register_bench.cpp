// register_bench: times the register's three searches over a file of a million records, beside
// the time it takes to read the same file once in the plainest way (plain_read.h), the floor for
// any pass over it.
//
// The file lies in the page cache (it is read once before anything is timed), so what is
// measured is the cost of the searches themselves, not of the disk. Search 3 reads the file twice,
// once for the totals and once for the winning house's records, so its time is also shown per
// pass. Each figure is the median of several runs, taken in turns with the others' runs, so that
// a spell of load on the machine falls on all of them alike; the aim is judged on those medians
// (timed_runs.h), or said to be out of reach of a machine too busy to tell.

#include "Unit1.h"
#include "plain_read.h"
#include "timed_runs.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr long record_count = 1'000'000;
constexpr int houses = 40;
constexpr int runs = 11;

// A register of many small printing houses: every house has daily, weekly and monthly
// publications, spread evenly through the file.
void write_register(const fs::path& name)
{
    const char* periodicities[] = {"1", "7", "30"};
    std::vector<TPublication> records;
    records.reserve(record_count);
    for (long number = 0; number < record_count; ++number) {
        records.push_back({
            to_short_text("Издание " + std::to_string(number)),
            to_short_text(periodicities[number % 3]),
            to_short_text(std::to_string(number % 100'000)),
            to_short_text("Типография " + std::to_string(number % houses)),
        });
    }
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(records.data()),
            static_cast<std::streamsize>(records.size() * sizeof(TPublication)));
}

// Each search as a user runs it: "Найти", then "Далее" for as long as there is more.
int daily_of_house()
{
    int found = 0;
    for (bool more = FindDailyOfHouse(to_short_text("Типография 7")); more; more = NextDailyOfHouse())
        ++found;
    return found;
}

int top_of_periodicity()
{
    return FindTopOfPeriodicity(to_short_text("30")) ? 1 : 0;
}

int top_house()
{
    int found = 0;
    for (bool more = FindTopHouse(); more; more = NextOfHouse(FoundHouse))
        ++found;
    return found;
}

struct Search {
    const char* name;
    int passes;
    int (*run)();
};

const Search searches[] = {
    {"search 1, daily of a house", 1, daily_of_house},
    {"search 2, top of a periodicity", 1, top_of_periodicity},
    {"search 3, top house", 2, top_house},
};

} // namespace

int main()
{
    fs::path folder = fs::temp_directory_path() / ("register_bench." + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::path name = folder / "register.dat";
    write_register(name);
    read_plainly(name);

    PubFile.bind(name.string());
    if (OpenExisting() != 0) {
        std::fprintf(stderr, "register_bench: cannot open %s\n", name.string().c_str());
        return 1;
    }
    std::printf("%ld records, %ld bytes; the median of %d runs, taken in turns\n\n", record_count,
        record_count * static_cast<long>(sizeof(TPublication)), runs);
    std::vector<std::function<void()>> tasks {[&] { read_plainly(name); }};
    int found[std::size(searches)] = {};
    for (std::size_t i = 0; i < std::size(searches); ++i)
        tasks.push_back([&found, i] { found[i] = searches[i].run(); });
    const std::vector<Spread> ms = interleaved_ms(tasks, runs);
    const Spread& floor_ms = ms[0];

    std::printf("  ms          the time of the whole search\n"
                "  passes      how many times it reads the file\n"
                "  ms a pass   the time of one of those reads\n"
                "  x one read  a pass against one plain read of the file, and beside it the same\n"
                "              for the middle half of the runs, from most to least favourable\n\n");
    std::printf("%-30s %9s %7s %10s %11s\n", "", "ms", "passes", "ms a pass", "x one read");
    std::printf("%-30s %9.1f %7d %10.1f %11.2f\n", plain_read.name, floor_ms.median, 1, floor_ms.median, 1.0);
    const double aim = plain_read.aim; // times one read, a pass
    Verdict verdict = Verdict::met;
    for (std::size_t i = 0; i < std::size(searches); ++i) {
        const Search& search = searches[i];
        const Spread per_pass = scaled(ms[i + 1], 1.0 / search.passes);
        const Spread ratio = ratio_of(per_pass, floor_ms);
        std::printf("%-30s %9.1f %7d %10.1f %11.2f %5.2f to %4.2f  (%d found)\n", search.name,
            ms[i + 1].median, search.passes, per_pass.median, ratio.median, ratio.low, ratio.high, found[i]);
        verdict = worse_of(verdict, judge(ratio, aim));
    }
    print_aim("each search", aim, "one read a pass", verdict);
    PubFile.close();
    fs::remove_all(folder);
    return 0;
}
