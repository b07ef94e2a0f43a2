// loop_bench: times the student's loop, a source of a program touched and then ./demos run of the
// program, beside its floor: the compiler's command for that source, the same link and a run of
// the program, as the build in build/default gives those commands. What lies between the two is
// the cost of ./demos itself: its look at the packages and the catalog, the build's check that
// nothing else is to be made, and the fresh folder and the comparison of the run.
//
// The program is the catalog's first console program. The runs are taken in turns, and the aim is
// judged on their medians (timed_runs.h), or said to be out of reach of a machine too busy to tell.

#include "demos_catalog.h"
#include "timed_runs.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int runs = 11;
constexpr double aim = 1.15;

const fs::path root = DEMOS_SOURCE_DIR;
const fs::path build = root / "build/default";

// The first console program of the catalog.
const demos_catalog::Program* first_console_program()
{
    for (const demos_catalog::Program& program : demos_catalog::programs)
        if (!program.windowed)
            return &program;
    return nullptr;
}

// A path as one word of a shell command, whatever letters it holds.
std::string quoted(const fs::path& path)
{
    std::string word = "'";
    for (char c : path.string())
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

// Runs a shell command; says so on stderr when it fails.
bool run(const std::string& command)
{
    if (std::system(command.c_str()) == 0)
        return true;
    std::fprintf(stderr, "loop_bench: this failed: %s\n", command.c_str());
    return false;
}

// The lines that a command prints.
std::vector<std::string> lines_of(const std::string& command)
{
    std::vector<std::string> lines;
    FILE* output = popen(command.c_str(), "r");
    if (output == nullptr)
        return lines;
    std::string line;
    for (int c = std::fgetc(output); c != EOF; c = std::fgetc(output)) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    pclose(output);
    return lines;
}

// The floor's commands, each run in the build's folder as the build runs it: the compile of
// source and the link of the program.
struct Floor {
    std::string compile;
    std::string link;
};

bool find_floor(const std::string& name, const fs::path& source, Floor& floor)
{
    const std::vector<std::string> commands =
        lines_of("ninja -C " + quoted(build) + " -t commands bin/" + name);
    for (const std::string& command : commands)
        if (command.find(" -c " + source.string()) != std::string::npos)
            floor.compile = "cd " + quoted(build) + " && " + command;
    if (!commands.empty())
        floor.link = "cd " + quoted(build) + " && " + commands.back();
    return !floor.compile.empty() && !floor.link.empty();
}

void touch(const fs::path& source)
{
    fs::last_write_time(source, fs::file_time_type::clock::now());
}

} // namespace

int main()
{
    const demos_catalog::Program* program = first_console_program();
    if (program == nullptr) {
        std::fprintf(stderr, "loop_bench: the catalog has no console program\n");
        return 1;
    }
    const std::string name = program->name;
    const fs::path source = root / program->folder / (name + ".cpp");
    const std::string loop = "cd " + quoted(root) + " && ./demos run " + name + " </dev/null >/dev/null 2>&1";
    // A first run builds what is missing and makes the folder that the floor's runs run in.
    Floor floor;
    if (!run(loop) || !find_floor(name, source, floor)) {
        std::fprintf(
            stderr, "loop_bench: the build in build/default does not say how it makes %s\n", name.c_str());
        return 1;
    }
    // The program's exit code is its own, and no failure of the floor.
    const std::string direct = "cd " + quoted(build / "run" / name) + " && " + quoted(build / "bin" / name) +
        " </dev/null >/dev/null 2>&1 || true";

    const std::vector<Spread> ms = interleaved_ms({
                                                      [&] {
                                                          touch(source);
                                                          run(loop);
                                                      },
                                                      [&] {
                                                          touch(source);
                                                          run(floor.compile);
                                                          run(floor.link);
                                                          run(direct);
                                                      },
                                                  },
        runs);
    const Spread ratio = ratio_of(ms[0], ms[1]);
    std::printf("\nThe student's loop on %s, the median of %d runs, taken in turns:\n\n", name.c_str(), runs);
    std::printf("%-44s %9s %11s\n", "", "ms", "x the floor");
    std::printf("%-44s %9.1f %11.2f\n", "compile, link and run by hand (the floor)", ms[1].median, 1.0);
    std::printf("%-44s %9.1f %11.2f %5.2f to %4.2f\n", ("touch, then ./demos run " + name).c_str(),
        ms[0].median, ratio.median, ratio.low, ratio.high);
    print_aim("the loop", aim, "its floor", judge(ratio, aim));
    return 0;
}
