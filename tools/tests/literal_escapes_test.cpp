// The rewriting of narrow literals into their CP1251 bytes, on the forms of literal that C++
// has and on what looks like a literal but is none.

#include "literal_escapes.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace {

// One row of the table that LiteralRewrite runs through the rewriting. Because the members are C
// strings, a source or an expectation ends at its first null byte, so a row cannot hold one
// inside.
struct Rewrite {
    // Also becomes the test's name through name_of, so it must not be empty, and two rows must
    // still differ once their blanks and signs are underscores.
    const char* what;
    const char* source;
    // Compared byte for byte, blanks included; where nothing is to be rewritten it repeats the
    // source.
    const char* expected;
};

// In the expectations, Я is \337, П is \317, р is \360, ё is \270, № is \271.
const Rewrite rewrites[] = {
    {"ASCII stays as it is", R"(puts("Hi\n"); char c = 'x';)", R"(puts("Hi\n"); char c = 'x';)"},
    {"a string", R"(puts("Пр");)", R"(puts("\317\360");)"},
    {"a character", R"(char c = 'Я';)", R"(char c = '\337';)"},
    {"a letter beside escapes", R"("\x41Я\n\"Я\\")", R"("\x41\337\n\"\337\\")"},
    {"a hex digit after a letter stays a character", R"("Яb" "ЯF7")", R"("\337b" "\337F7")"},
    {"a digit after a letter stays a character", R"("Я1" "№12")", R"("\3371" "\27112")"},
    {"an escaped quote does not end the literal", R"('\'' "a\"Я")", R"('\'' "a\"\337")"},
    {"signs outside the Cyrillic letters", R"("ё№«»")", R"("\270\271\253\273")"},
    {"a comment keeps its text", "// \"Я\" 'ё'\nx = \"Я\"; /* \"П\n' */ 'Я'",
        "// \"Я\" 'ё'\nx = \"\\337\"; /* \"П\n' */ '\\337'"},
    {"a comment that a backslash continues", "// Я \\\n \"Я\"\n\"Я\"", "// Я \\\n \"Я\"\n\"\\337\""},
    {"encoded literals keep their UTF-8", R"x(u8"Я" u"Я" U'Я' L"Я" u8R"(Я)" LR"(Я)")x",
        R"x(u8"Я" u"Я" U'Я' L"Я" u8R"(Я)" LR"(Я)")x"},
    {"a name that ends like a prefix is a name", R"x(MU8"Я" xR"(Я)")x", R"x(MU8"\337" xR"(\337)")x"},
    {"a raw string", R"x(R"(П)")x", R"x("\317")x"},
    {"a raw string split around its letters", R"x(R"d(a\n"Пр" )d")x",
        R"x(R"d(a\n")d" "\317\360" R"d(" )d")x"},
    {"a raw string that holds a quote and a bracket", R"x(R"d()"Я)d"_s)x", R"x(R"d()")d" "\337"_s)x"},
    {"a raw string over lines keeps its lines", "R\"(Я\nЯ)\"", "\"\\337\" R\"(\n)\" \"\\337\""},
    {"digit separators open no character", R"(int n = 1'000'000; char c = 'Я';)",
        R"(int n = 1'000'000; char c = '\337';)"},
    {"a hex number with separators", R"(0xFF'FF + 'Я' + 1e+5 + 'ё')", R"(0xFF'FF + '\337' + 1e+5 + '\270')"},
    {"a header name is no literal", "#include \"Я.h\"\n  # include <ё>\n\"Я\"",
        "#include \"Я.h\"\n  # include <ё>\n\"\\337\""},
    {"a macro's literal is a literal", "#define GREETING \"Пр\"", "#define GREETING \"\\317\\360\""},
    {"a non-ASCII name is a name", "int Яблоко = 0;", "int Яблоко = 0;"},
    {"a literal cut by the line end is left to the compiler", "\"Я\n\"", "\"\\337\n\""},
};

// Empty because it only carries the row type: each row runs as a test of its own and fails under
// its own name.
class LiteralRewrite : public testing::TestWithParam<Rewrite> { };

TEST_P(LiteralRewrite, WritesTheCp1251BytesAsOctalEscapes)
{
    const EscapedSource escaped = escape_cp1251_literals(GetParam().source);
    // Checked without stopping, so a row that is refused shows both its error and the text it
    // gave.
    EXPECT_EQ(escaped.error, "");
    EXPECT_EQ(escaped.text, GetParam().expected);
}

// The test's name is what it shows, its blanks and signs made underscores.
std::string name_of(const testing::TestParamInfo<Rewrite>& info)
{
    std::string name = info.param.what;
    // GoogleTest takes only ASCII letters, digits and underscores here: "a string" becomes
    // "a_string". The cast matters because isalnum is undefined for a negative char other than
    // EOF.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Forms, LiteralRewrite, testing::ValuesIn(rewrites), name_of);

struct Refusal {
    const char* source;
    // The whole message, matched exactly, so a change of its wording must be made here too.
    const char* error;
    // Counted from 1: two line ends before the literal give 3.
    std::size_t line;
};

// What GCC refuses to write in code page 1251 stops the rewriting too, at its line.
const Refusal refusals[] = {
    {"x;\n\"中\"", "a literal holds 中, which code page 1251 lacks", 2},
    {"\n\n'€' \"😀\"", "a literal holds 😀, which code page 1251 lacks", 3},
    {"\"\xC0\x41\"", "a literal holds a byte that is not UTF-8", 1},
    {"R\"(\xFF)\"", "a literal holds a byte that is not UTF-8", 1},
    {"\"\\Я\"", "a backslash before a character that is not ASCII", 1},
};

TEST(LiteralRefusal, NamesTheLineOfACharacterThatCannotBeWritten)
{
    for (const Refusal& refusal : refusals) {
        const EscapedSource escaped = escape_cp1251_literals(refusal.source);
        // The rows share one test, so the source is printed to tell which of them failed, and the
        // loop goes on to the rest.
        EXPECT_EQ(escaped.error, refusal.error) << refusal.source;
        EXPECT_EQ(escaped.error_line, refusal.line) << refusal.source;
    }
}

TEST(Cp1251Copy, OfASourceThatCannotBeWrittenStopsTheCompileThatReadsIt)
{
    // A source that converts comes back with neither #error nor #line, and its name does not
    // appear.
    EXPECT_EQ(cp1251_copy("a.cpp", "x;\n\"Я\""), "x;\n\"\\337\"");
    EXPECT_EQ(cp1251_copy("a.cpp", "x;\n\"中\""),
        "#error \"a.cpp:2: a literal holds 中, which code page 1251 lacks\"\n#line 1\nx;\n\"中\"");
}

TEST(LiteralRewrite, KeepsEveryLineOnItsLine)
{
    const std::string source = "a = \"Я\";\n// ё\nR\"(\nЯ\n)\";\n'П'\n";
    const std::string text = escape_cp1251_literals(source).text;
    // Both counts should be six; a line end lost or added in the split would shift the line
    // numbers of what follows.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(source.begin(), source.end(), '\n'));
}

} // namespace
