// first_window_bench: the time from a windowed program's start to its first window on screen,
// under Xvfb, against the smallest Qt Widgets window program (minimal_qt_window.cpp).
//
// Each program is started, timed until its window is viewable, and ended; the programs take
// turns, runs times over, so that a spell of load on the machine falls on all of them alike. The
// aim is judged on the medians (timed_runs.h), or said to be out of reach of a machine too busy
// to tell.

#include "timed_runs.h"
#include "x_session.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int warm_up_runs = 2; // fill the caches of the fonts and of the program files first
constexpr int runs = 25;
constexpr auto window_timeout = std::chrono::seconds(30);

struct Program {
    const char* name;
    const char* path;
    const char* caption;
};

const Program programs[] = {
    {"minimal Qt window", MINIMAL_QT_WINDOW, "Minimal"},
    {"press_register", PRESS_REGISTER, "Тема 15"},
    {"shape_canvas", SHAPE_CANVAS, "graph.red."},
};

// Starts the program and waits for its window; returns the milliseconds it took, or nothing
// when the window did not come.
std::optional<double> ms_to_first_window(Display* display, const Program& program)
{
    const auto started = Clock::now();
    const pid_t child = x_session::start({program.path}, true);
    bool shown = false;
    while (!(shown = x_session::find_window(display, program.caption) != 0) &&
        Clock::now() - started < window_timeout && !x_session::wait_for_exit(child, {}))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    x_session::stop(child);
    if (!shown)
        return std::nullopt;
    return ms;
}

int time_programs(Display* display)
{
    std::vector<std::vector<double>> times(std::size(programs));
    for (int round = 0; round < warm_up_runs + runs; ++round) {
        for (std::size_t i = 0; i < std::size(programs); ++i) {
            const std::optional<double> ms = ms_to_first_window(display, programs[i]);
            if (!ms) {
                std::fprintf(stderr, "first_window_bench: %s showed no window\n", programs[i].name);
                return 1;
            }
            if (round >= warm_up_runs)
                times[i].push_back(*ms);
        }
    }
    std::printf("The time from start to the first window under Xvfb; the median of %d runs, taken in "
                "turns\n\n",
        runs);
    std::printf("  x minimal  against the minimal Qt window, and beside it the same for the middle\n"
                "             half of the runs, from most to least favourable\n\n");
    std::printf("%-30s %9s %10s\n", "", "ms", "x minimal");
    const Spread floor = spread_of(times[0]);
    std::printf("%-30s %9.1f %10.2f\n", programs[0].name, floor.median, 1.0);
    constexpr double aim = 1.2;
    Verdict verdict = Verdict::met;
    for (std::size_t i = 1; i < std::size(programs); ++i) {
        const Spread ms = spread_of(times[i]);
        const Spread ratio = ratio_of(ms, floor);
        std::printf("%-30s %9.1f %10.2f %5.2f to %4.2f\n", programs[i].name, ms.median, ratio.median,
            ratio.low, ratio.high);
        verdict = worse_of(verdict, judge(ratio, aim));
    }
    print_aim("each first window", aim, "the minimal Qt window's", verdict);
    return 0;
}

} // namespace

int main()
{
    if (!x_session::on_path("Xvfb")) {
        std::fputs("first_window_bench: Xvfb is not installed (Debian package xvfb)\n", stderr);
        return 1;
    }
    pid_t server = 0;
    const std::optional<std::string> name = x_session::start_xvfb(server, true);
    Display* display = name ? XOpenDisplay(name->c_str()) : nullptr;
    if (!display) {
        std::fputs("first_window_bench: Xvfb did not start\n", stderr);
        if (server > 0)
            x_session::stop(server);
        return 1;
    }
    x_session::use_display(*name);
    const int result = time_programs(display);
    XCloseDisplay(display);
    x_session::stop(server);
    return result;
}
