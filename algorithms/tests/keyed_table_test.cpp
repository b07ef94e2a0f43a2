// KeyedTable: the hash and its alphabets, the placement of the tree load, and the limits that
// keep the loads inside their fields and the probes from running round the table for ever.
// Failures end the process, so they are death tests; the dying statement sends standard
// output to the error stream, where the death test reads the message.

#include "keyed_table.h"

#include "console_death_test.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

// EXPECT_EXIT matches these patterns against what the dying statement wrote to the error stream.
// The anchors at both ends make extra output a failure, and the escaped dot matches nothing but a
// dot.
const char* const latin_message =
    "^\n Error 130\\. The invalid character in a key: \n the key can consist only "
    "of line Latin characters, digits and blanks \n$";
// The exit code is 130 for both alphabets, so the text alone shows that the table names the
// alphabet it was built with.
const char* const cyrillic_message =
    "^\n Error 130\\. The invalid character in a key: \n the key can consist "
    "only of line Rusian characters \n$";

class KeyedTableTest : public testing::Test {
protected:
    // Writes a data file with content and returns its name.
    std::string data_file(const std::string& content, const char* file_name = "keyed_lookup.dat") const
    {
        // Calls with the default name share one path in the folder, so a test that needs several
        // files at once gives each its own name.
        fs::path name = scratch_ / file_name;
        write_bytes(name, content);
        return name.string();
    }

    ScratchFolder scratch_ {"keyed_table_test"};
};

// Starts with values that no correct miss leaves behind or reports: found must be turned to false
// by the search, and 99 is a row that none of the searched tables has. Each search gets a fresh
// one, so an earlier result cannot pass for a new one.
struct Search {
    bool found = true;
    unsigned index = 99;
};

TEST(KeyedTableHashTest, CourseKeysHashToTheirRows)
{
    struct Case {
        KeyAlphabet alphabet;
        unsigned rows;
        const char* key;
        unsigned row;
    };
    // The hash is a polynomial in the letter codes, with base 37 for Latin and 33 for Cyrillic,
    // reduced by the number of rows. For "z9 " the codes are 25, 35 and 36: (25 * 37 + 35) * 37 =
    // 35520, which leaves 520 for 1000 rows, and 36 more gives row 556. For "тип" the codes are
    // 19, 9 and 16, and with 6 rows the remainders run 1, 0, 4.
    const Case cases[] = {
        {KeyAlphabet::latin, 4, "and", 0},
        {KeyAlphabet::latin, 4, "work", 3},
        {KeyAlphabet::latin, 4, "type", 2},
        {KeyAlphabet::latin, 4, "", 0},
        {KeyAlphabet::latin, 1000, "z9 ", (25 * 37 + 35) * 37 % 1000 + 36},
        {KeyAlphabet::cyrillic, 6, "вызов", 2},
        {KeyAlphabet::cyrillic, 6, "тип", 4},
        {KeyAlphabet::cyrillic, 1000, "ёя", 6 * 33 + 32},
    };
    for (const Case& c : cases) {
        KeyedTable table(c.rows, c.alphabet);
        EXPECT_EQ(table.hash_of(c.key), c.row) << c.key;
    }
}

TEST(KeyedTableHashTest, LetterCodesFollowTheAlphabets)
{
    KeyedTable latin(4, KeyAlphabet::latin);
    // Both ends of each range are checked: letters take 0 to 25, digits 26 to 35 and the blank 36,
    // which makes the 37 codes of the base.
    const std::pair<char, unsigned> latin_codes[] = {{'a', 0}, {'z', 25}, {'0', 26}, {'9', 35}, {' ', 36}};
    for (auto [character, code] : latin_codes)
        EXPECT_EQ(latin.letter_code(character), code) << character;

    KeyedTable cyrillic(6, KeyAlphabet::cyrillic);
    // Indexing this string letter by letter needs an execution character set with one byte a
    // letter. In UTF-8 each letter takes two bytes, and letters[5] would be half of one.
    const char* letters = "абвгдеёжзийклмнопрстуфхцчшщьъыэюя";
    const std::pair<char, unsigned> cyrillic_codes[] = {{letters[0], 0}, {letters[5], 5}, {letters[6], 6},
        {letters[7], 7}, {letters[26], 26}, {letters[27], 27}, {letters[28], 28}, {letters[29], 29},
        {letters[32], 32}};
    // The failure message shows the byte as a number. Without the step through unsigned char, a
    // byte above 127 would print as negative where char is signed.
    for (auto [character, code] : cyrillic_codes)
        EXPECT_EQ(cyrillic.letter_code(character), code)
            << static_cast<int>(static_cast<unsigned char>(character));
    // The CP1251 bytes of ь, ъ and ы, whose codes do not follow the byte order.
    EXPECT_EQ(cyrillic.letter_code('\xFC'), 27u);
    EXPECT_EQ(cyrillic.letter_code('\xFA'), 28u);
    EXPECT_EQ(cyrillic.letter_code('\xFB'), 29u);
}

TEST(KeyedTableHashTest, CharactersOutsideTheAlphabetEndTheProgram)
{
    KeyedTable latin(4, KeyAlphabet::latin);
    // A tab is refused although a blank is allowed, and so are capitals: keys are not folded to
    // small letters.
    for (char character : {'A', '-', '_', '\xE0', '\t'})
        EXPECT_EXIT(ON_STDERR(latin.letter_code(character)), testing::ExitedWithCode(130), latin_message);
    // The bad character stands in the middle, so hash_of has to check each character it takes in,
    // not just the first.
    EXPECT_EXIT(ON_STDERR(latin.hash_of("type-id")), testing::ExitedWithCode(130), latin_message);
    // A zero byte is outside both alphabets, wherever it stands in the key.
    for (std::string_view key : {std::string_view("ty\0pe", 5), std::string_view("\0type", 5)})
        EXPECT_EXIT(ON_STDERR(latin.hash_of(key)), testing::ExitedWithCode(130), latin_message);

    KeyedTable cyrillic(6, KeyAlphabet::cyrillic);
    // The digit and the blank are valid in the Latin alphabet but not in this one. The last three
    // bytes are the CP1251 capitals А, Ё and Я.
    for (char character : {'a', '1', ' ', '\xC0', '\xA8', '\xDF'})
        EXPECT_EXIT(
            ON_STDERR(cyrillic.letter_code(character)), testing::ExitedWithCode(130), cyrillic_message);
    // The length is given because a view made from the bare literal would stop before the zero
    // byte. It counts three letters of one byte each and the zero.
    EXPECT_EXIT(ON_STDERR(cyrillic.hash_of(std::string_view("тип\0", 4))), testing::ExitedWithCode(130),
        cyrillic_message);
}

TEST(KeyedTableConstructionTest, FewerThanTwoRowsAreRefused)
{
    for (unsigned rows : {0u, 1u}) {
        EXPECT_EXIT(ON_STDERR(KeyedTable(rows, KeyAlphabet::latin)), testing::ExitedWithCode(10),
            "^\n Error 10\\. In the table should be not less than two string\n$");
    }
    // Two rows are the least allowed. A refusal here would end the whole test program, so reaching
    // the end of the test is the check.
    KeyedTable smallest(2, KeyAlphabet::latin);
}

TEST_F(KeyedTableTest, TreeLoadPlacesAscendingKeysForTheSearch)
{
    KeyedTable table(4, KeyAlphabet::latin);
    // The temporary string from data_file lives until the end of this statement, so the pointer
    // stays valid for the whole load.
    table.load_as_tree(data_file("k1 one\nk2 two\nk3 three\nk4 four\n").c_str());
    // The rows form a binary tree in which the children of row i are rows 2i + 1 and 2i + 2. k3 is
    // the root, k2 and k4 are its children, and k1 is the left child of k2; read from left to
    // right, the tree gives the keys in ascending order.
    const std::pair<const char*, unsigned> placements[] = {{"k3", 0}, {"k2", 1}, {"k4", 2}, {"k1", 3}};
    for (auto [key, row] : placements) {
        Search search;
        table.search_logarithmic(key, search.found, search.index);
        EXPECT_TRUE(search.found) << key;
        EXPECT_EQ(search.index, row) << key;
    }
    // The absent keys lie below the smallest key, between k2 and k3, and above the largest, so the
    // search runs off the tree in different places. An index still at 99 shows that a miss leaves
    // it untouched.
    for (const char* absent : {"a", "k0", "k25", "z", ""}) {
        Search search;
        table.search_logarithmic(absent, search.found, search.index);
        EXPECT_FALSE(search.found) << absent;
        EXPECT_EQ(search.index, 99u) << absent;
    }
}

TEST_F(KeyedTableTest, TreeLoadOfAShortFileStopsWithError120)
{
    KeyedTable table(4, KeyAlphabet::latin);
    // Three pairs for four rows: the load must fill the whole table, so the missing fourth pair is
    // an error and not a free row.
    std::string name = data_file("k1 one\nk2 two\nk3 three\n");
    EXPECT_EXIT(ON_STDERR(table.load_as_tree(name.c_str())), testing::ExitedWithCode(120),
        "^\n Error 120\\. A read error $");
}

TEST_F(KeyedTableTest, SequentialSearchFindsTheFirstOfTwoEqualKeys)
{
    KeyedTable table(4, KeyAlphabet::latin);
    // "b" stands in rows 0 and 2, and row 0 must win. The file has no final line end, so the last
    // string is ended by the end of the file.
    table.load_in_order(data_file("b 1\na 2\nb 3\nc 4").c_str());
    Search search;
    table.search_sequential("b", search.found, search.index);
    EXPECT_TRUE(search.found);
    EXPECT_EQ(search.index, 0u);
    table.search_sequential("d", search.found, search.index);
    EXPECT_FALSE(search.found);
}

// A key of 7 characters and a string of 61 fill their fields exactly; one character more is a
// read error, not a word cut in two.
TEST_F(KeyedTableTest, WordsLongerThanTheirFieldsAreReadErrors)
{
    const std::string string61(61, 's');
    KeyedTable table(2, KeyAlphabet::latin);
    table.load_in_order(data_file("abcdefg " + string61 + "\nb " + string61).c_str());
    Search search;
    table.search_sequential("abcdefg", search.found, search.index);
    EXPECT_TRUE(search.found);

    // load_in_order reports a bad key and a bad string with the same error, while load_hashed
    // below tells them apart as 150 and 160.
    const std::string message = "^\n Error 40\\. A read error of units of the table$";
    std::string long_key = data_file("abcdefgh x\nb y\n", "long_key.dat");
    EXPECT_EXIT(ON_STDERR(table.load_in_order(long_key.c_str())), testing::ExitedWithCode(40), message);
    std::string long_string = data_file("a " + string61 + "s\nb y\n", "long_string.dat");
    EXPECT_EXIT(ON_STDERR(table.load_in_order(long_string.c_str())), testing::ExitedWithCode(40), message);

    // Three rows for two pairs keep one row free, so the load gets past the check behind error 240
    // and reaches the reading.
    KeyedTable hashed(3, KeyAlphabet::latin);
    EXPECT_EXIT(ON_STDERR(hashed.load_hashed(long_key.c_str(), 2)), testing::ExitedWithCode(150),
        "^\nError 150\\. A read error$");
    EXPECT_EXIT(ON_STDERR(hashed.load_hashed(long_string.c_str(), 2)), testing::ExitedWithCode(160),
        "^\nError 160\\. A read error $");
}

// "work" and "throw" both hash to row 3 of 4: the second wraps round to row 0.
TEST_F(KeyedTableTest, HashCollisionAtTheLastRowWrapsToRowZero)
{
    KeyedTable table(4, KeyAlphabet::latin);
    table.load_hashed(data_file("work w\nthrow t\n").c_str(), 2);
    // With 4 rows, 37 leaves remainder 1, so the hash is the sum of the codes modulo 4: "work"
    // gives 63 and "throw" 79, both with remainder 3.
    const std::pair<const char*, unsigned> placements[] = {{"work", 3}, {"throw", 0}};
    for (auto [key, row] : placements) {
        Search search;
        table.search_hashed(key, search.found, search.index);
        EXPECT_TRUE(search.found) << key;
        EXPECT_EQ(search.index, row) << key;
    }
    Search search;
    // "type" sums to 62 and belongs in row 2, which neither pair took, so this is a miss on a free
    // row.
    table.search_hashed("type", search.found, search.index);
    EXPECT_FALSE(search.found);
}

TEST_F(KeyedTableTest, HashLoadMustLeaveAFreeRow)
{
    std::string name = data_file("a 1\nb 2\nc 3\nd 4\n");
    KeyedTable table(4, KeyAlphabet::latin);
    // The file holds only four pairs, yet asking for five must also give error 240: the count is
    // checked before a read can fail.
    for (unsigned pairs : {4u, 5u}) {
        EXPECT_EXIT(ON_STDERR(table.load_hashed(name.c_str(), pairs)), testing::ExitedWithCode(240),
            "^\n Error 240\\. In the hash table should remain a free string: pairs should be less than "
            "strings \n$");
    }
    // The keys take rows 0, 1 and 2, and the fourth pair stays unread. "e" has code 4 and starts
    // at row 0, so its probe passes three taken rows before free row 3 stops it.
    table.load_hashed(name.c_str(), 3);
    Search search;
    table.search_hashed("e", search.found, search.index);
    EXPECT_FALSE(search.found);
}

// After another load no row is free, so only the count of rows looked at ends the probe.
TEST_F(KeyedTableTest, HashSearchInAFullTableEnds)
{
    KeyedTable table(4, KeyAlphabet::latin);
    table.load_in_order(data_file("a 1\nb 2\nc 3\nd 4\n").c_str());
    Search search;
    // "zz" sums to 50 and starts at row 2, so the probe has to wrap and pass all four rows before
    // it gives up.
    table.search_hashed("zz", search.found, search.index);
    EXPECT_FALSE(search.found);
    table.search_hashed("c", search.found, search.index);
    EXPECT_TRUE(search.found);
    EXPECT_EQ(search.index, 2u);
}

TEST_F(KeyedTableTest, InvalidSoughtKeyEndsTheProgram)
{
    KeyedTable table(6, KeyAlphabet::cyrillic);
    // The string beside a key may be Latin even here, as the alphabet binds keys alone. The search
    // below passes the same word as a key, and that ends the program.
    table.load_hashed(data_file("тип type\n").c_str(), 1);
    Search search;
    EXPECT_EXIT(ON_STDERR(table.search_hashed("type", search.found, search.index)),
        testing::ExitedWithCode(130), cyrillic_message);
}

} // namespace
