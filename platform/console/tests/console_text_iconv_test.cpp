// Tests of the console conversion. The literals of this file are code page 1251, like the
// programs' texts; the expected bytes of the other character sets are written out in hex.

#include "console/console_text.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The buffer has exactly the room oem_length asks for and is filled with 'x'. If oem_length
// counted too few bytes the text would come out cut; if too many, the terminator would fall short
// of the last byte. Each use thus also checks that the two functions agree.
std::string converted(const char* text, const std::string& charset)
{
    std::vector<char> oem(oem_length(text, charset) + 1, 'x');
    char_to_oem(text, oem.data(), oem.size(), charset);
    EXPECT_EQ(oem.back(), '\0');
    return std::string(oem.data());
}

// A u8 literal is UTF-8 whatever the code page of the other literals, but its char8_t does not
// convert to char; the cast reads the same bytes.
std::string utf8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

TEST(CharToOemTest, Cp866TargetGivesTheBytesOfThatCodePage)
{
    // Р у с с к и й, blank, т е к с т; then Ё ё and the numero sign.
    EXPECT_EQ(converted("Русский текст", "CP866"), "\x90\xE3\xE1\xE1\xAA\xA8\xA9 \xE2\xA5\xAA\xE1\xE2");
    EXPECT_EQ(converted("Ёё№", "CP866"), "\xF0\xF1\xFC");
    EXPECT_EQ(converted("АЯаяпр", "CP866"), "\x80\x9F\xA0\xEF\xAF\xE0");
}

TEST(CharToOemTest, Utf8TargetTakesTwoBytesALetter)
{
    EXPECT_EQ(converted("Русский текст", "UTF-8"), utf8(u8"Русский текст"));
    // Twelve letters of two bytes and one blank make 25; in code page 866 the same 13 characters
    // take a byte each.
    EXPECT_EQ(oem_length("Русский текст", "UTF-8"), 25u);
    EXPECT_EQ(oem_length("Русский текст", "CP866"), 13u);
}

TEST(CharToOemTest, DigitsBlanksAndLatinLettersKeepTheirBytes)
{
    const char* text = "\ni =         12, d = 21.2\nLatin ABC xyz 0123456789\t!\n";
    for (const char* charset : {"UTF-8", "CP866", "KOI8-R", "CP1251"})
        EXPECT_EQ(converted(text, charset), text) << charset;
}

TEST(CharToOemTest, CharacterTheTargetLacksBecomesAQuestionMark)
{
    EXPECT_EQ(converted("Да, yes", "ISO-8859-1"), "??, yes");
    // Byte 0x80 is Ђ in code page 1251, so both ends of the text are the same letter, which code
    // page 866 lacks. In the next line it is the source byte that stands for no character.
    EXPECT_EQ(converted("\x80 is Ђ", "CP866"), "? is ?");
    EXPECT_EQ(converted("a\x98z", "UTF-8"), "a?z"); // 0x98 is no character of code page 1251
}

TEST(CharToOemTest, WideCharsetGivesUtf8)
{
    // These sets hold zero bytes within Latin text, which would end a C string early. The length
    // is that of UTF-8: 12 letters of two bytes, two blanks and two digits make 28.
    for (const char* charset : {"UTF-16", "UTF-16LE", "UTF-32", "UTF-32BE", "UCS-2", "UCS-4"}) {
        EXPECT_EQ(converted("Русский текст 12", charset), utf8(u8"Русский текст 12")) << charset;
        EXPECT_EQ(oem_length("Русский текст 12", charset), 28u) << charset;
    }
}

TEST(CharToOemTest, UnknownCharsetLeavesTheBytes)
{
    EXPECT_EQ(converted("Текст 1", "NO-SUCH-CHARSET"), "Текст 1");
}

TEST(CharToOemTest, ShortBufferIsCutAndTerminated)
{
    // Five bytes hold four characters and the terminator. With size 0 there is no room even for
    // the terminator, so nothing may be written.
    char oem[5] = {'x', 'x', 'x', 'x', 'x'};
    char_to_oem("Latin text", oem, sizeof oem, "UTF-8");
    EXPECT_STREQ(oem, "Lati");
    char untouched = 'x';
    char_to_oem("Latin text", &untouched, 0, "UTF-8");
    EXPECT_EQ(untouched, 'x');
}

// A null value leaves the variable unset, while "" sets it to an empty text; the table has cases
// for both.
struct LocaleCase {
    const char* name; // of the test
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    const char* charset;
};

class ConsoleCharsetTest : public testing::TestWithParam<LocaleCase> {
protected:
    static void set(const char* name, const char* value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
};

TEST_P(ConsoleCharsetTest, FollowsTheLocale)
{
    // All three variables are set or removed for each case, so neither the environment of the run
    // nor an earlier case has a say.
    const LocaleCase& locale = GetParam();
    set("LC_ALL", locale.lc_all);
    set("LC_CTYPE", locale.lc_ctype);
    set("LANG", locale.lang);
    EXPECT_EQ(console_charset(), locale.charset);
}

// The expected order is LC_ALL, LC_CTYPE, LANG, with empty values passed over: "POSIX" in LC_ALL
// wins over ru_RU.CP866, while an empty LC_ALL lets LANG give KOI8-R. From be_BY.CP1251@latin the
// part between the dot and the at sign is taken.
INSTANTIATE_TEST_SUITE_P(Locales, ConsoleCharsetTest,
    testing::Values(LocaleCase {"InstalledIsAskedOfTheLocale", "C.UTF-8", nullptr, nullptr, "UTF-8"},
        LocaleCase {"PlainAscii", "C", nullptr, nullptr, "UTF-8"},
        LocaleCase {"LcAllDecides", "POSIX", "ru_RU.CP866", nullptr, "UTF-8"},
        LocaleCase {"NothingNamed", nullptr, nullptr, nullptr, "UTF-8"},
        LocaleCase {"EmptyIsNotSet", "", "", "", "UTF-8"},
        LocaleCase {"NotInstalledFromTheName", nullptr, "ru_RU.CP866", "en_US.UTF-8", "CP866"},
        LocaleCase {"LangWhenNoOtherIsSet", "", nullptr, "ru_RU.KOI8-R", "KOI8-R"},
        LocaleCase {"ModifierIsLeftOut", nullptr, nullptr, "be_BY.CP1251@latin", "CP1251"},
        LocaleCase {"WideUtf16HasNoConsoleCharset", "ru_RU.UTF-16", nullptr, nullptr, "UTF-8"},
        LocaleCase {"WideUtf32HasNoConsoleCharset", nullptr, "ru_RU.UTF-32", nullptr, "UTF-8"},
        LocaleCase {"WideUcs2HasNoConsoleCharset", nullptr, nullptr, "ru_RU.UCS-2", "UTF-8"}),
    [](const testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

} // namespace
