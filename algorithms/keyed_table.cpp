#include "keyed_table.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <istream>
#include <new>
#include <ostream>
#include <string>

namespace {

// The alphabets in the order of their codes: a character's code is its place in the string.
const char latin_letters[] = "abcdefghijklmnopqrstuvwxyz0123456789 ";
const char cyrillic_letters[] = "абвгдеёжзийклмнопрстуфхцчшщьъыэюя";

[[noreturn]] void fail(int error_code, const char* message)
{
    std::cout << message << std::endl;
    std::exit(error_code);
}

// Prints a read error, which the course writes without a final line end.
[[noreturn]] void fail_to_read(int error_code, const char* message)
{
    std::cout << std::endl << message;
    std::exit(error_code);
}

// Reads one word into field and returns its length, which is more than the field's string
// shows when the word holds a zero byte. A word too long for the field is not cut: the stream
// is left failed, so that the load reports a read error instead of showing half a word and
// every later word shifted by one. The width keeps the extraction inside the field.
template<std::size_t Size> std::size_t read_word(std::istream& in, char (&field)[Size])
{
    std::string word;
    in >> std::setw(Size - 1) >> word;
    word.copy(field, Size - 1);
    field[word.size()] = '\0';
    if (!in || in.eof())
        return word.size();
    // A word that fits is followed by white space or the end of the file.
    const auto next = in.peek();
    if (next != std::istream::traits_type::eof() && !std::isspace(next))
        in.setstate(std::ios::failbit);
    return word.size();
}

void write_row(std::ostream& report, const TableRow& row)
{
    report << std::left << std::setw(7) << row.key << std::setw(61) << row.text << std::endl;
}

} // namespace

KeyedTable::KeyedTable(unsigned count, KeyAlphabet alphabet) : rows(nullptr), count(0), alphabet(alphabet)
{
    if (count < 2)
        fail(10, "\n Error 10. In the table should be not less than two string");
    rows = new (std::nothrow) TableRow[count];
    if (!rows)
        fail(20, "\n Error 20. The table in dynamic memory not was placed ");
    for (unsigned i = 0; i < count; ++i) {
        rows[i].key[0] = '\0';
        rows[i].text[0] = '\0';
    }
    this->count = count;
}

KeyedTable::~KeyedTable()
{
    if (rows) {
        delete[] rows;
        rows = nullptr;
    }
}

void KeyedTable::load_in_order(const char* data_file)
{
    source.open_checked(data_file, CheckedFile::to_read, 30);
    for (unsigned i = 0; i < count; ++i) {
        read_word(source, rows[i].key);
        read_word(source, rows[i].text);
        if (source.fail())
            fail_to_read(40, " Error 40. A read error of units of the table");
    }
    source.close_checked(data_file, 50);
}

void KeyedTable::print_table(const char* report_file, int mode, const char* title) const
{
    CheckedFile report;
    report.open_checked(report_file, mode, 80);
    report << std::endl << title << std::endl;
    for (unsigned i = 0; i < count; ++i)
        write_row(report, rows[i]);
    report.close_checked(report_file, 90);
}

void KeyedTable::report_search(
    const char* key, bool found, unsigned index, const char* report_file, int mode) const
{
    CheckedFile report;
    report.open_checked(report_file, mode, 100);
    report << std::endl << "Результаты поиска для ключевого слова: " << key << std::endl;
    if (found) {
        report << "Индекс строки в таблице: " << index << ". Найденная строка:" << std::endl;
        write_row(report, rows[index]);
    } else {
        report << "Строка с ключом \"" << key << "\" в таблице не найдена" << std::endl;
    }
    report.close_checked(report_file, 110);
}

void KeyedTable::search_sequential(const char* key, bool& found, unsigned& index) const
{
    found = false;
    for (unsigned i = 0; i < count; ++i) {
        if (std::strcmp(key, rows[i].key) == 0) {
            found = true;
            index = i;
            return;
        }
    }
}

void KeyedTable::load_as_tree(const char* data_file)
{
    source.open_checked(data_file, CheckedFile::to_read, 60);
    fill_subtree(1);
    source.close_checked(data_file, 70);
}

// Visits the nodes in symmetric order (left subtree, node, right subtree), so that the pairs
// of a file in ascending key order land where a search tree needs them. The widths cut a
// longer word; its remainder is the next word read.
void KeyedTable::fill_subtree(unsigned node)
{
    if (node > count)
        return;
    fill_subtree(2 * node);
    TableRow& row = rows[node - 1];
    source >> std::setw(7) >> row.key >> std::setw(61) >> row.text;
    if (source.fail())
        fail_to_read(120, " Error 120. A read error ");
    fill_subtree(2 * node + 1);
}

void KeyedTable::search_logarithmic(const char* key, bool& found, unsigned& index) const
{
    found = false;
    for (unsigned node = 1; node <= count;) {
        const int order = std::strcmp(key, rows[node - 1].key);
        if (order == 0) {
            found = true;
            index = node - 1;
            return;
        }
        node = order < 0 ? 2 * node : 2 * node + 1;
    }
}

unsigned KeyedTable::letter_code(char character) const
{
    const char* letters = alphabet == KeyAlphabet::latin ? latin_letters : cyrillic_letters;
    if (character != '\0') {
        if (const char* place = std::strchr(letters, character))
            return static_cast<unsigned>(place - letters);
    }
    if (alphabet == KeyAlphabet::latin)
        fail(130,
            "\n Error 130. The invalid character in a key: \n the key can consist only of line Latin "
            "characters, digits and blanks ");
    fail(130,
        "\n Error 130. The invalid character in a key: \n the key can consist only of line Rusian "
        "characters ");
}

// The multiplier is the size of the alphabet, so the hash is the key read as a number in that
// base, reduced modulo the row count at every step.
unsigned KeyedTable::hash_of(std::string_view key) const
{
    const unsigned long long multiplier = alphabet == KeyAlphabet::latin ? 37 : 33;
    unsigned h = 0;
    for (char c : key)
        h = static_cast<unsigned>((h * multiplier + letter_code(c)) % count);
    return h;
}

// The probe wraps from the last row to row 0, so a key whose rows up to the end are taken
// still finds the free rows at the start.
unsigned KeyedTable::next_row(unsigned index) const
{
    return index + 1 < count ? index + 1 : 0;
}

bool KeyedTable::is_free(unsigned index) const
{
    return rows[index].key[0] == ' ';
}

void KeyedTable::load_hashed(const char* data_file, unsigned pairs)
{
    // The probe and the search stop at a free row, so one must remain.
    if (pairs >= count)
        fail(240,
            "\n Error 240. In the hash table should remain a free string: pairs should be less than "
            "strings ");
    for (unsigned i = 0; i < count; ++i) {
        std::memset(rows[i].key, '\0', sizeof rows[i].key);
        std::memset(rows[i].text, '\0', sizeof rows[i].text);
        rows[i].key[0] = ' ';
    }
    source.open_checked(data_file, CheckedFile::to_read, 140);
    for (unsigned pair = 0; pair < pairs; ++pair) {
        char key[8] = {};
        const std::size_t length = read_word(source, key);
        if (source.fail())
            fail_to_read(150, "Error 150. A read error");
        // The hash reads the whole word, so a zero byte in it is refused as any other
        // character outside the alphabet, not taken for the end of the key.
        unsigned i = hash_of(std::string_view(key, length));
        while (!is_free(i))
            i = next_row(i);
        read_word(source, rows[i].text);
        if (source.fail())
            fail_to_read(160, "Error 160. A read error ");
        std::memcpy(rows[i].key, key, sizeof key);
    }
    source.close_checked(data_file, 170);
}

// A table filled by another load has no free row, so the probe also stops once it has looked
// at every row.
void KeyedTable::search_hashed(const char* key, bool& found, unsigned& index) const
{
    found = false;
    unsigned i = hash_of(key);
    for (unsigned looked = 0; looked < count && !is_free(i); ++looked) {
        if (std::strcmp(key, rows[i].key) == 0) {
            found = true;
            index = i;
            return;
        }
        i = next_row(i);
    }
}
