// Tests of the console conversion on Windows. The literals of this file are code page 1251, like
// the programs' texts; the expected code page 866 bytes are written out in hex. The suite runs
// them on a Russian system, whose OEM code page is 866; elsewhere the conversion tests skip.

#include "console/console_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

std::string converted(const char* text, const std::string& charset)
{
    std::vector<char> oem(oem_length(text, charset) + 1, 'x');
    char_to_oem(text, oem.data(), oem.size(), charset);
    EXPECT_EQ(oem.back(), '\0');
    return std::string(oem.data());
}

class RussianConsoleTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (GetOEMCP() != 866)
            GTEST_SKIP() << "the OEM code page of this system is " << GetOEMCP() << ", not 866";
    }
};

TEST_F(RussianConsoleTest, ConsoleCharsetIsTheOemCodePage)
{
    EXPECT_EQ(console_charset(), "CP866");
}

TEST_F(RussianConsoleTest, CharToOemGivesCodePage866)
{
    // П р и в е т; Р у с с к и й, blank, т е к с т; then Ё ё and the numero sign.
    EXPECT_EQ(converted("Привет", console_charset()), "\x8F\xE0\xA8\xA2\xA5\xE2");
    EXPECT_EQ(
        converted("Русский текст", console_charset()), "\x90\xE3\xE1\xE1\xAA\xA8\xA9 \xE2\xA5\xAA\xE1\xE2");
    EXPECT_EQ(converted("Ёё№", console_charset()), "\xF0\xF1\xFC");
    EXPECT_EQ(oem_length("Русский текст", console_charset()), 13u);
}

TEST_F(RussianConsoleTest, DigitsBlanksAndLatinLettersKeepTheirBytes)
{
    const char* text = "\ni =         12, d = 21.2\nLatin ABC xyz 0123456789\t!\n";
    EXPECT_EQ(converted(text, console_charset()), text);
}

TEST(ConsoleTextTest, OtherCharsetLeavesTheBytes)
{
    EXPECT_EQ(converted("Текст 1", "UTF-8"), "Текст 1");
}

TEST(ConsoleTextTest, ShortBufferIsCutAndTerminated)
{
    char oem[5] = {'x', 'x', 'x', 'x', 'x'};
    char_to_oem("Latin text", oem, sizeof oem, console_charset());
    EXPECT_STREQ(oem, "Lati");
    char untouched = 'x';
    char_to_oem("Latin text", &untouched, 0, console_charset());
    EXPECT_EQ(untouched, 'x');
}

} // namespace
