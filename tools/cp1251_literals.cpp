// cp1251_literals SOURCE COPY: writes COPY, the C++ file SOURCE with each non-ASCII character of
// its narrow literals written as the octal escape of its CP1251 byte (literal_escapes.h). Where
// a literal holds a character that CP1251 lacks, COPY stops the compile that reads it, at its
// first line, and names the literal's line.

#include "literal_escapes.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: cp1251_literals SOURCE COPY\n";
        return 2;
    }
    const std::string source_name = argv[1];
    std::ifstream source(source_name, std::ios::binary);
    if (!source) {
        std::cerr << "cp1251_literals: " << source_name << " cannot be read\n";
        return 1;
    }
    const std::string text {std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
    const std::filesystem::path copy_name = argv[2];
    std::filesystem::create_directories(copy_name.parent_path());
    std::ofstream copy(copy_name, std::ios::binary);
    copy << cp1251_copy(source_name, text);
    copy.close();
    if (!copy) {
        std::cerr << "cp1251_literals: " << copy_name.string() << " cannot be written\n";
        return 1;
    }
    return 0;
}
