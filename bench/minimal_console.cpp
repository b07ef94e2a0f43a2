// minimal_console: the least that a console program of the course does, one line printed
// through cout, built as the programs are: the floor that web_bench sets their start against.

#include <iostream>

int main()
{
    std::cout << "minimal\n";
    return 0;
}
