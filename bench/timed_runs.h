// timed_runs.h: what the benchmarks make of several timed runs of one thing, and how they judge
// an aim on them.
//
// A figure is the median of its runs. The runs between the lower and the upper quartile, the
// middle half, show how far a busy machine spread them. An aim "at most A" for the ratio of two
// figures is met when even the least favourable middle runs meet it, missed when even the most
// favourable ones miss it, and otherwise cannot be told on this machine at this time.

#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <vector>

// The median of a set of runs, with its lower and upper quartiles. Empty runs give zeros.
struct Spread {
    double low = 0;
    double median = 0;
    double high = 0;
};

inline Spread spread_of(std::vector<double> runs)
{
    if (runs.empty())
        return {};
    std::sort(runs.begin(), runs.end());
    const std::size_t last = runs.size() - 1;
    const std::size_t middle = runs.size() / 2;
    const double median = runs.size() % 2 == 1 ? runs[middle] : (runs[middle - 1] + runs[middle]) / 2;
    return {runs[last / 4], median, runs[last - last / 4]};
}

// Every figure of a spread times factor, as for the time of one of several passes.
inline Spread scaled(const Spread& spread, double factor)
{
    return {spread.low * factor, spread.median * factor, spread.high * factor};
}

// The ratio of two figures: its value, from the medians, and the range the middle runs allow.
// The figures are times, all above zero.
inline Spread ratio_of(const Spread& ours, const Spread& base)
{
    return {ours.low / base.high, ours.median / base.median, ours.high / base.low};
}

enum class Verdict { met, missed, too_busy };

// The verdict on the aim "the ratio is at most aim".
inline Verdict judge(const Spread& ratio, double aim)
{
    if (ratio.high <= aim)
        return Verdict::met;
    if (ratio.low > aim)
        return Verdict::missed;
    return Verdict::too_busy;
}

// The verdict on several aims at once: missed when one is missed, else too busy to tell when one
// cannot be told.
inline Verdict worse_of(Verdict one, Verdict other)
{
    if (one == Verdict::missed || other == Verdict::missed)
        return Verdict::missed;
    if (one == Verdict::too_busy || other == Verdict::too_busy)
        return Verdict::too_busy;
    return Verdict::met;
}

inline const char* verdict_text(Verdict verdict)
{
    switch (verdict) {
    case Verdict::met:
        return "met";
    case Verdict::missed:
        return "missed";
    case Verdict::too_busy:
        break;
    }
    return "too busy to tell";
}

// Prints the aim "what at most aim x against" and its verdict, and why when the machine was too
// busy to tell.
inline void print_aim(const char* what, double aim, const char* against, Verdict verdict)
{
    std::printf("\naim: %s at most %gx %s: %s\n", what, aim, against, verdict_text(verdict));
    if (verdict == Verdict::too_busy)
        std::printf("(the middle runs lie on both sides of the aim: the machine was too busy to tell)\n");
}

// The times in milliseconds of every task, run in turns: all tasks once, then all once more,
// runs times over, so that a spell of load on the machine falls on all of them alike.
inline std::vector<Spread> interleaved_ms(const std::vector<std::function<void()>>& tasks, int runs)
{
    std::vector<std::vector<double>> times(tasks.size());
    for (int round = 0; round < runs; ++round) {
        for (std::size_t task = 0; task < tasks.size(); ++task) {
            auto start = std::chrono::steady_clock::now();
            tasks[task]();
            times[task].push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::vector<Spread> spreads;
    for (const std::vector<double>& task_times : times)
        spreads.push_back(spread_of(task_times));
    return spreads;
}
