// On Linux the floor is cat: what a user would take for the quickest read of a file.

#include "plain_read.h"

#include <cstdio>
#include <cstdlib>
#include <string>

const PlainRead plain_read {"cat FILE > /dev/null", 1.5};

void read_plainly(const std::filesystem::path& name)
{
    std::string command = "cat '" + name.string() + "' > /dev/null";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "register_bench: %s failed\n", command.c_str());
}
