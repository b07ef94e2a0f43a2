// disk_streams: formatted input from a text file and output to a text file.
//
// Reads a word, a whole number, a word and a floating-point number from disk_streams.inp, then
// writes the two numbers to disk_streams.out in two openings: the first cuts the file to length
// 0 and writes i, the second appends d. The end of the input is noted; a failure stops the
// program with its number as exit code.

#include "input/bounded_number.h"

#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>

// A label is any word, but one longer than this is cut there, and the rest of it then fails as
// the number that should follow (error 20). Without a bound, an input with no white space at all
// (a device that reads zero bytes for ever) would grow the word until memory ran out.
constexpr std::streamsize longest_label = 4096;

// Prints the failure's message on the console and ends the program with its number.
[[noreturn]] void stop(int error_code, const char* message)
{
    std::cout << message << std::endl;
    std::exit(error_code);
}

int main()
{
    std::ifstream fin;
    fin.open("disk_streams.inp", std::ios::in);
    if (fin.fail())
        stop(10, "Ошибка 10 открытия файла disk_streams.inp для чтения");

    std::string s;
    int i = 0;
    double d = 0;
    fin >> std::setw(longest_label) >> s >> bounded(i) >> std::setw(longest_label) >> s >> bounded(d);
    if (fin.eof())
        std::cout << "Достигнут конец файла disk_streams.inp" << std::endl;
    if (fin.fail())
        stop(20, "Ошибка 20 ввода из файла disk_streams.inp");
    fin.close();

    std::ofstream fout;
    fout.open("disk_streams.out", std::ios::out);
    if (fout.fail())
        stop(30, "Ошибка 30 открытия файла disk_streams.out для записи");
    fout << "Прочитано: i = " << i << std::endl;
    fout.close();
    if (fout.fail())
        stop(50, "Ошибка 50 записи в файл disk_streams.out");

    fout.open("disk_streams.out", std::ios::out | std::ios::app);
    if (fout.fail())
        stop(40, "Ошибка 40 открытия файла disk_streams.out для дозаписи");
    fout << "Прочитано: d = " << d << std::endl;
    fout.close();
    if (fout.fail())
        stop(50, "Ошибка 50 записи в файл disk_streams.out");
    return 0;
}
