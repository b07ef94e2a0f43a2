#include "program_run.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// DEMOS_RUN_UNDER's words, split at blanks; a part in single quotes is taken as it stands, blanks
// and all, so that a wrapper in a folder whose name has a space can be named.
std::vector<std::string> wrapper_words()
{
    std::vector<std::string> words;
    const char* wrapper = std::getenv("DEMOS_RUN_UNDER");
    if (wrapper == nullptr)
        return words;
    std::string word;
    bool in_word = false;
    bool quoted = false;
    for (const char* c = wrapper; *c != '\0'; ++c) {
        if (*c == '\'') {
            quoted = !quoted;
            in_word = true;
        } else if (!quoted && std::isspace(static_cast<unsigned char>(*c))) {
            if (in_word)
                words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word += *c;
            in_word = true;
        }
    }
    if (in_word)
        words.push_back(word);
    return words;
}

// A sanitizer's option whose value is PATH, quoted, as a path may hold blanks or colons.
std::string sanitizer_path_option(const std::string& name, const fs::path& path)
{
    return name + "='" + fs::absolute(path).string() + "'";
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
        command.environment.push_back("LSAN_OPTIONS=print_suppressions=0:" +
            sanitizer_path_option("suppressions", program_dir / "lsan.supp"));
    command.work_dir = work_dir;
    return command;
}
