#include "program_run.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> wrapper_words()
{
    std::vector<std::string> words;
    if (const char* wrapper = std::getenv("DEMOS_RUN_UNDER")) {
        std::istringstream in(wrapper);
        for (std::string word; in >> word;)
            words.push_back(word);
    }
    return words;
}

} // namespace

Command command_for(const fs::path& program, const fs::path& program_dir, const fs::path& work_dir)
{
    Command command;
    command.words = wrapper_words();
    fs::path valgrind_suppressions = program_dir / "valgrind.supp";
    if (!command.words.empty() && fs::path(command.words[0]).filename() == "valgrind" &&
        fs::exists(valgrind_suppressions))
        command.words.insert(
            command.words.begin() + 1, "--suppressions=" + fs::absolute(valgrind_suppressions).string());
    // Absolute, since the child changes its directory before it starts the program.
    command.words.push_back(fs::absolute(program).string());
    if (fs::exists(program_dir / "lsan.supp"))
        command.environment.push_back("LSAN_OPTIONS=print_suppressions=0:suppressions=" +
            fs::absolute(program_dir / "lsan.supp").string());
    command.work_dir = work_dir;
    return command;
}
