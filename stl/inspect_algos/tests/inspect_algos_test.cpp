// Runs the steps of inspect_algos on other data, so that the texts for what is not found (which
// the program's own data never reach) are checked too. The literals are code page 1251, as the
// program prints them.

#include "inspect_steps.h"

#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string inspection(const std::vector<int>& v, const std::vector<int>& v1, int value)
{
    std::ostringstream captured;
    std::streambuf* console = std::cout.rdbuf(captured.rdbuf());
    inspect(v, v1, value);
    std::cout.rdbuf(console);
    return captured.str();
}

TEST(InspectAlgosTest, CourseDataFindsEverything)
{
    std::string text = inspection({1, 2, 3, 4}, {3, 4}, 3);
    EXPECT_NE(text.find("меньше-больше (1, 2)\n"), std::string::npos);
    EXPECT_NE(text.find("к.-л. элемента v1: 4\n"), std::string::npos);
    EXPECT_NE(text.find("v1: 3, v: 1\nПоследовательности не совпадают\n"), std::string::npos);
}

// v falls steadily and holds only even values, none of them in v1 nor greater than one of it.
TEST(InspectAlgosTest, NothingFoundPrintsTheNotFoundTexts)
{
    EXPECT_EQ(inspection({8, 6, 4, 2}, {9, 10}, 7),
        "v: 8 6 4 2 \n"
        "v1: 9 10 \n"
        "\n"
        "В v элемент со значением 7 не обнаружен\n"
        "В v нечетный элемент не обнаружен\n"
        "В v пара соседних элементов меньше-больше не обнаружена\n"
        "В v v1 не содержится\n"
        "В v элементы из v1 не содержатся\n"
        "В v элементы, большие к.-л. элементов v1, \n"
        "не содержатся\n"
        "В v имеется 0 элементов со значением 7\n"
        "Первая пара несовпадающих элементов \n"
        "v1: 9, v: 8\n"
        "Последовательности не совпадают\n"
        "v1 не входит в v\n"
        "\n");
}

TEST(InspectAlgosTest, NegativeOddValueIsOdd)
{
    EXPECT_TRUE(odd(-3));
    EXPECT_FALSE(odd(-4));
    EXPECT_FALSE(odd(0));
}

TEST(InspectAlgosTest, PrefixHasNoMismatchingPairAndIsNotEqual)
{
    std::string text = inspection({3, 4, 5}, {3, 4}, 3);
    EXPECT_NE(text.find("Первая пара несовпадающих элементов \nнет: одна последовательность - начало другой\n"
                        "Последовательности не совпадают\n"),
        std::string::npos);
    EXPECT_NE(inspection({3, 4}, {3, 4}, 3).find("Последовательности совпадают\n"), std::string::npos);
}

} // namespace
