#include "Unit1.h"

#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "codepage/cp1251_codec.h"
#include "int_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

TForm1* Form1 = nullptr;

// What the register keeps for the whole program. Each of these is started afresh by
// reset_register_state below: a new one must be added there too.
rtl::RecordFile PubFile(sizeof(TPublication));

unsigned char SearchMode = 0;
ShortText30 FoundTitle {};
ShortText30 FoundPeriodicity {};
ShortText30 FoundCirculation {};
ShortText30 FoundHouse {};
ShortText30 HouseKey {};
ShortText30 PeriodicityKey {};
bool KeyGiven = false;
const ShortText30 DailyMark = to_short_text("1");

void reset_register_state()
{
    PubFile = rtl::RecordFile(sizeof(TPublication));
    SearchMode = 0;
    FoundTitle = FoundPeriodicity = FoundCirculation = FoundHouse = HouseKey = PeriodicityKey = {};
    KeyGiven = false;
}

namespace {

constexpr std::size_t field_capacity = sizeof(ShortText30::chars);

std::size_t characters_held(const ShortText30& text)
{
    return std::min<std::size_t>(text.length, field_capacity);
}

std::string_view characters_of(const ShortText30& text)
{
    return {text.chars, characters_held(text)};
}

// A field's value in a form of fixed size: the number of characters the field holds and those
// characters, read as four words, with zeros past them. Two fields are equal when their keys
// are, whatever their bytes past the characters; the keys compare without a loop over the bytes,
// and the searches compare every record's fields with the key of what they seek.
struct FieldKey {
    std::uint64_t words[4];
};

// All four words in one test, with no branch between them.
bool operator==(const FieldKey& a, const FieldKey& b)
{
    return ((a.words[0] ^ b.words[0]) | (a.words[1] ^ b.words[1]) | (a.words[2] ^ b.words[2]) |
               (a.words[3] ^ b.words[3])) == 0;
}

static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");

// For each number of characters held, the bytes of a key that count: the length byte and the
// characters. A key's bytes lie as the field's do.
constexpr std::array<FieldKey, field_capacity + 1> key_masks = [] {
    std::array<FieldKey, field_capacity + 1> masks {};
    for (std::size_t held = 0; held <= field_capacity; ++held)
        for (std::size_t byte = 0; byte <= held; ++byte)
            masks[held].words[byte / 8] |= std::uint64_t {0xFF} << (8 * (byte % 8));
    return masks;
}();

inline FieldKey key_of(const ShortText30& field)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&field);
    const std::size_t held = characters_held(field);
    std::uint64_t words[4];
    std::memcpy(&words[0], bytes, 8);
    std::memcpy(&words[1], bytes + 8, 8);
    std::memcpy(&words[2], bytes + 16, 8);
    // The field's 31 bytes end inside the last word, which is read from a byte earlier.
    std::memcpy(&words[3], bytes + 23, 8);
    words[3] >>= 8;
    // The length as the field holds it: a length byte above 30 means 30.
    words[0] = (words[0] & ~std::uint64_t {0xFF}) | held;
    const FieldKey& mask = key_masks[held];
    return {{words[0] & mask.words[0], words[1] & mask.words[1], words[2] & mask.words[2],
        words[3] & mask.words[3]}};
}

} // namespace

ShortText30 to_short_text(const std::string& text)
{
    std::string bytes = cp1251::from_utf8(text).text.substr(0, field_capacity);
    ShortText30 result {};
    result.length = static_cast<unsigned char>(bytes.size());
    std::memcpy(result.chars, bytes.data(), bytes.size());
    return result;
}

std::string from_short_text(const ShortText30& text)
{
    return cp1251::to_utf8(characters_of(text));
}

bool operator==(const ShortText30& a, const ShortText30& b)
{
    return key_of(a) == key_of(b);
}

void check_circulation(const std::string& text)
{
    std::int32_t typed = 0;
    std::int32_t stored = 0;
    if (rtl::text_to_int32(text, typed) != 0 ||
        rtl::text_to_int32(characters_of(to_short_text(text)), stored) != 0 || stored != typed)
        throw EInputError("Поле Тираж должно содержать число!");
}

namespace {

// Eight digits or fewer, and nothing else, are always a number of 32 bits, the one text_to_int32
// would give: the searches meet such circulations in nearly every record and read them here at
// once, eight bytes together. The digits are moved to the top of a word, as though led by zeros,
// then checked and summed in pairs, fours and eights.
inline bool read_as_digits(const ShortText30& text, std::int32_t& value)
{
    const std::size_t held = characters_held(text);
    if (held == 0 || held > 8)
        return false;
    std::uint64_t word;
    std::memcpy(&word, text.chars, 8);
    const unsigned unused_bits = 8 * static_cast<unsigned>(8 - held);
    word <<= unused_bits;
    const std::uint64_t high_halves = 0xF0F0F0F0F0F0F0F0u << unused_bits;
    const std::uint64_t zeros = 0x3030303030303030u << unused_bits;
    // A digit's high half is 3, and adding 6 carries nothing out of its low half.
    const std::uint64_t sixes = 0x0606060606060606u << unused_bits;
    if ((word & high_halves) != zeros || ((word + sixes) & high_halves) != zeros)
        return false;
    std::uint64_t digits = word & 0x0F0F0F0F0F0F0F0Fu;
    digits = (digits * (10 * 0x100 + 1)) >> 8; // each pair of digits, in 16 bits
    digits = ((digits & 0x00FF00FF00FF00FFu) * (100 * 0x10000 + 1)) >> 16; // each four, in 32
    value = static_cast<std::int32_t>(((digits & 0x0000FFFF0000FFFFu) * (10000 * 0x100000000u + 1)) >> 32);
    return true;
}

std::int32_t converted_circulation(const ShortText30& text)
{
    std::int32_t value = 0;
    if (rtl::text_to_int32(characters_of(text), value) != 0)
        return 0;
    return value;
}

} // namespace

std::int32_t circulation_value(const ShortText30& text)
{
    std::int32_t value = 0;
    return read_as_digits(text, value) ? value : converted_circulation(text);
}

int OpenExisting()
{
    return PubFile.open_existing();
}

void CreateEmpty()
{
    PubFile.create_empty();
}

void AppendRecord(const TPublication& publication)
{
    PubFile.seek(PubFile.record_count());
    PubFile.write(&publication);
}

void ReadNext(TPublication& publication)
{
    PubFile.read(&publication);
}

bool AtEnd()
{
    return PubFile.at_end();
}

void Rewind()
{
    CloseFile();
    if (int status = OpenExisting())
        throw rtl::EInOutError("opening", PubFile.name(), status);
}

void CloseFile()
{
    PubFile.close();
}

namespace {

// Hands the records from the current position on to found, in file order, until it says it has
// found what it seeks, and leaves the position past that record: true then, false at the end of
// the file. The records are read where they lie among those fetched, a block's worth at a time:
// the searches look at a few fields of every record and copy only the one they found.
template<typename Test> bool read_until(Test found)
{
    while (!AtEnd()) {
        long fetched = 0;
        const auto* records = static_cast<const TPublication*>(PubFile.fetched_in_place(fetched));
        for (long used = 0; used < fetched; ++used) {
            if (found(records[used])) {
                PubFile.move_on(used + 1);
                return true;
            }
        }
        PubFile.move_on(fetched);
    }
    return false;
}

// A search with no key finds nothing, but reads through to the end of the file all the same.
bool read_to_end()
{
    return read_until([](const TPublication&) { return false; });
}

void copy_found(const TPublication& publication)
{
    FoundTitle = publication.Title;
    FoundPeriodicity = publication.Periodicity;
    FoundCirculation = publication.Circulation;
    FoundHouse = publication.PrintingHouse;
}

// One printing house of search 3 and the sum of its circulations. The sum is kept in 64 bits,
// so that it is exact for any file a disk can hold; at the very limits it stays put.
struct HouseTotal {
    ShortText30 name;
    std::int64_t total;
};

std::int64_t add_without_overflow(std::int64_t total, std::int32_t value)
{
    if (value > 0 && total > std::numeric_limits<std::int64_t>::max() - value)
        return std::numeric_limits<std::int64_t>::max();
    if (value < 0 && total < std::numeric_limits<std::int64_t>::min() - value)
        return std::numeric_limits<std::int64_t>::min();
    return total + value;
}

// The four words mixed, one multiply each: the top bits of each product depend on every bit of
// its word, so the top bits of the mix, which choose the house's place, on every character.
std::uint64_t hash_of(const FieldKey& name)
{
    return (name.words[0] * 0x9E3779B97F4A7C15u) ^ (name.words[1] * 0xC2B2AE3D27D4EB4Fu) ^
        (name.words[2] * 0x165667B19E3779F9u) ^ (name.words[3] * 0x27D4EB2F165667C5u);
}

// The houses of search 3 in the order of their first appearance, each found again by its name
// through an index of a power of two places, never more than half of them taken: a house is
// found with a multiply and a compare or two, whatever the number of houses. Each place holds
// the name's key beside the house's number, so that the walk along the index compares names
// without a step aside to another list.
class HouseTable {
public:
    // The total of the house of that name; a house not met yet is added with a total of 0.
    std::int64_t& total_of(const ShortText30& field)
    {
        const FieldKey name = key_of(field);
        Place& place = index[place_of(name)];
        if (place.house != no_house)
            return houses[place.house].total;
        place = {name, houses.size()};
        houses.push_back({field, 0});
        if (2 * houses.size() > index.size())
            grow();
        return houses.back().total;
    }

    const std::vector<HouseTotal>& in_order() const { return houses; }

private:
    static constexpr std::size_t no_house = std::numeric_limits<std::size_t>::max();

    struct Place {
        FieldKey name;
        std::size_t house = no_house;
    };

    // Where the name is in the index, or the free place where it goes.
    std::size_t place_of(const FieldKey& name) const
    {
        const int place_bits = std::countr_zero(index.size());
        std::size_t place = static_cast<std::size_t>(hash_of(name) >> (64 - place_bits));
        // A free place's name is the key of an empty field, which stops the walk there as well.
        while (!(index[place].name == name) && index[place].house != no_house)
            place = (place + 1) & (index.size() - 1);
        return place;
    }

    void grow()
    {
        std::vector<Place> taken = std::exchange(index, std::vector<Place>(2 * index.size()));
        for (const Place& place : taken)
            if (place.house != no_house)
                index[place_of(place.name)] = place;
    }

    std::vector<HouseTotal> houses;
    std::vector<Place> index = std::vector<Place>(64);
};

} // namespace

bool FindDailyOfHouse(const ShortText30& key)
{
    Rewind();
    HouseKey = key;
    KeyGiven = HouseKey.length != 0;
    return NextDailyOfHouse();
}

bool NextDailyOfHouse()
{
    if (!KeyGiven)
        return read_to_end();
    const FieldKey house = key_of(HouseKey);
    const FieldKey daily = key_of(DailyMark);
    return read_until([&](const TPublication& publication) {
        if (!(key_of(publication.PrintingHouse) == house && key_of(publication.Periodicity) == daily))
            return false;
        copy_found(publication);
        return true;
    });
}

// Only a record of the periodicity sought has its circulation converted.
bool FindTopOfPeriodicity(const ShortText30& key)
{
    Rewind();
    PeriodicityKey = key;
    KeyGiven = PeriodicityKey.length != 0;
    if (!KeyGiven)
        return read_to_end();
    const FieldKey periodicity = key_of(PeriodicityKey);
    bool found = false;
    std::int32_t best = 0;
    read_until([&](const TPublication& publication) {
        if (key_of(publication.Periodicity) != periodicity)
            return false;
        std::int32_t value = circulation_value(publication.Circulation);
        if (!found || value >= best) {
            best = value;
            copy_found(publication);
            found = true;
        }
        return false;
    });
    return found;
}

bool FindTopHouse()
{
    Rewind();
    // Every house the file names gets a slot, in the order of first appearance: a house
    // beyond the course's fifty is counted like any other. The index finds a house's slot
    // again at once, so that a file of very many houses is still read in one quick pass.
    HouseTable HouseTotals;
    read_until([&](const TPublication& publication) {
        if (publication.PrintingHouse.length != 0) {
            std::int64_t& total = HouseTotals.total_of(publication.PrintingHouse);
            total = add_without_overflow(total, circulation_value(publication.Circulation));
        }
        return false;
    });
    const std::vector<HouseTotal>& houses = HouseTotals.in_order();
    auto best = houses.begin();
    for (auto slot = houses.begin(); slot != houses.end(); ++slot)
        if (slot->total > best->total)
            best = slot;
    KeyGiven = !houses.empty();
    Rewind();
    FoundHouse = KeyGiven ? best->name : ShortText30 {};
    return NextOfHouse(FoundHouse);
}

bool NextOfHouse(const ShortText30& key)
{
    if (!KeyGiven)
        return read_to_end();
    const FieldKey house = key_of(key);
    return read_until([&](const TPublication& publication) {
        if (key_of(publication.PrintingHouse) != house)
            return false;
        copy_found(publication);
        return true;
    });
}

TForm1::TForm1() : Form("Тема 15", {207, 122, 285, 256}, {96, 11})
{
}

void TForm1::Button1Click()
{
    Form2->show();
}

void TForm1::Button2Click()
{
    if (OpenExisting() != 0) {
        forms::show_message("Файл не открыт");
        return;
    }
    Form3->show();
    hide();
}

void TForm1::Button3Click()
{
    if (OpenExisting() != 0) {
        forms::show_message("Файл не открыт");
        return;
    }
    Form4->show();
    hide();
}

void TForm1::Button4Click()
{
    close();
}
