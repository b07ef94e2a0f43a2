// The bytes of narrow literals as the programs get them: code page 1251, one byte a character,
// whichever compiler wrote them. The expectations are numbers, so that no conversion touches
// them.

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<int> bytes_of(const std::string& text)
{
    return {text.begin(), text.end()};
}

TEST(NarrowLiterals, HoldTheCp1251Bytes)
{
    EXPECT_EQ(bytes_of("Пр"), (std::vector<int> {-49, -16}));
    EXPECT_EQ(bytes_of("ёЁ№"), (std::vector<int> {-72, -88, -71}));
    EXPECT_EQ(bytes_of("\x41Я\x42"), (std::vector<int> {0x41, -33, 0x42}));
    EXPECT_EQ(bytes_of("Яb1"), (std::vector<int> {-33, 'b', '1'}));
    EXPECT_EQ(bytes_of(R"d(a"Я)
Я)d"),
        (std::vector<int> {'a', '"', -33, ')', '\n', -33}));
}

TEST(NarrowLiterals, CharacterLiteralsAreOneByte)
{
    EXPECT_EQ('Я', static_cast<char>(0xDF));
    EXPECT_EQ(sizeof('Я'), 1U);
    const char letters[] = {'А', 'я', 'ё'};
    EXPECT_EQ(bytes_of(std::string(letters, sizeof letters)), (std::vector<int> {-64, -1, -72}));
}

TEST(NarrowLiterals, EncodedLiteralsKeepTheirEncoding)
{
    EXPECT_EQ(bytes_of(reinterpret_cast<const char*>(u8"Я")), (std::vector<int> {-48, -81}));
    EXPECT_EQ(std::u16string(u"Я"), std::u16string(1, char16_t {0x42F}));
    EXPECT_EQ(std::wstring(L"Я"), std::wstring(1, wchar_t {0x42F}));
}

} // namespace
