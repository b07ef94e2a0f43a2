// first_window ROUNDS REFERENCE PROGRAM: the time from a program's start to its first window
// on screen, for REFERENCE and PROGRAM in turn, ROUNDS times each; prints each one's median
// and PROGRAM's median as a multiple of REFERENCE's. Each program is ended once it has shown
// its window. A measurement, not a test.

#include "timed_runs.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Search {
    DWORD process;
    bool found;
};

BOOL CALLBACK find_shown_window(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->process && IsWindowVisible(window)) {
        search->found = true;
        return FALSE;
    }
    return TRUE;
}

double seconds_since(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Starts the program and waits for its first shown window; returns the seconds it took, or a
// negative number when it did not start or showed nothing within ten seconds.
double time_to_first_window(const std::string& program)
{
    std::string command_line = '"' + program + '"';
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(
            nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    double seconds = -1;
    while (seconds_since(start) < 10) {
        Search search {process.dwProcessId, false};
        EnumWindows(find_shown_window, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            seconds = seconds_since(start);
            break;
        }
        Sleep(1);
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return seconds;
}

} // namespace

int main(int argc, char* argv[])
{
    int rounds = argc == 4 ? std::atoi(argv[1]) : 0;
    if (rounds < 1) {
        std::fputs("usage: first_window ROUNDS REFERENCE PROGRAM\n", stderr);
        return 2;
    }
    std::vector<double> reference, program;
    for (int round = 0; round < rounds; ++round) {
        for (auto [name, times] : {std::pair {argv[2], &reference}, std::pair {argv[3], &program}}) {
            double seconds = time_to_first_window(name);
            if (seconds < 0) {
                std::fprintf(stderr, "first_window: %s showed no window\n", name);
                return 1;
            }
            times->push_back(seconds);
        }
    }
    double reference_median = spread_of(reference).median, program_median = spread_of(program).median;
    std::printf("%s: %.0f ms\n%s: %.0f ms\nratio: %.2f\n", argv[2], reference_median * 1000, argv[3],
        program_median * 1000, program_median / reference_median);
    return 0;
}
