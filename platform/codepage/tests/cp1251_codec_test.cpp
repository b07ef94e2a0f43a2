/*
 * Checks the codec through its public functions: the round trip of all 256 byte values, known text
 * in both directions, and the replacement and reported offset of what does not convert.
 */
#include "codepage/cp1251_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp1251Codec, EveryByteComesBackUnchanged)
{
    for (int value = 0; value < 256; ++value) {
        std::string byte(1, static_cast<char>(value));
        cp1251::FromUtf8 back = cp1251::from_utf8(cp1251::to_utf8(byte));
        EXPECT_EQ(back.text, byte) << "byte " << value;
        EXPECT_FALSE(back.first_failure) << "byte " << value;
    }
}

TEST(Cp1251Codec, ConvertsTheLettersAndSigns)
{
    EXPECT_EQ(cp1251::to_utf8("\xD2\xE8\xF0\xE0\xE6 \xB8\x88\xB9"), "Тираж ё€№");
    EXPECT_EQ(cp1251::to_utf8("a\x98z"), "a\u0098z");
    EXPECT_EQ(cp1251::from_utf8("Тираж ё€№").text, "\xD2\xE8\xF0\xE0\xE6 \xB8\x88\xB9");
}

TEST(Cp1251Codec, EachUnconvertibleCharacterBecomesOneQuestionMark)
{
    struct Unconvertible {
        const char* utf8;
        const char* cp1251;
        std::size_t first_failure;
    };
    // Offsets count UTF-8 bytes, not characters: in the last row the two-byte Т converts, so é
    // fails at 2. In "z\xFF\xD0z" the \xD0 has no continuation byte, so it is skipped alone and
    // the z after it survives.
    const Unconvertible texts[] = {{"日本", "??", 0}, {"ab😀x", "ab?x", 2}, {"\xD0", "?", 0},
        {"z\xFF\xD0z", "z??z", 1}, {"\xD0\xA2\xC3\xA9", "\xD2?", 2}};
    for (const Unconvertible& text : texts) {
        SCOPED_TRACE(text.utf8);
        cp1251::FromUtf8 result = cp1251::from_utf8(text.utf8);
        EXPECT_EQ(result.text, text.cp1251);
        // ASSERT ends the test here, since the next line dereferences the optional.
        ASSERT_TRUE(result.first_failure);
        EXPECT_EQ(*result.first_failure, text.first_failure);
    }
}

} // namespace
