#include "Unit1.h"

#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "codepage/cp1251_codec.h"
#include "int_text.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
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
    return characters_of(a) == characters_of(b);
}

void check_circulation(const std::string& text)
{
    std::int32_t typed = 0;
    std::int32_t stored = 0;
    if (rtl::text_to_int32(text, typed) != 0 ||
        rtl::text_to_int32(characters_of(to_short_text(text)), stored) != 0 || stored != typed)
        throw EInputError("Поле Тираж должно содержать число!");
}

std::int32_t circulation_value(const ShortText30& text)
{
    std::int32_t value = 0;
    if (rtl::text_to_int32(characters_of(text), value) != 0)
        return 0;
    return value;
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
    bool found = false;
    while (!AtEnd() && !found) {
        TPublication publication;
        ReadNext(publication);
        if (KeyGiven && publication.PrintingHouse == HouseKey && publication.Periodicity == DailyMark) {
            copy_found(publication);
            found = true;
        }
    }
    return found;
}

bool FindTopOfPeriodicity(const ShortText30& key)
{
    Rewind();
    PeriodicityKey = key;
    KeyGiven = PeriodicityKey.length != 0;
    bool found = false;
    std::int32_t best = 0;
    while (!AtEnd()) {
        TPublication publication;
        ReadNext(publication);
        std::int32_t value = circulation_value(publication.Circulation);
        if (KeyGiven && publication.Periodicity == PeriodicityKey && (!found || value >= best)) {
            best = value;
            copy_found(publication);
            found = true;
        }
    }
    return found;
}

bool FindTopHouse()
{
    Rewind();
    // Every house the file names gets a slot, in the order of first appearance: a house
    // beyond the course's fifty is counted like any other. The index finds a house's slot
    // again at once, so that a file of very many houses is still read in one quick pass.
    std::vector<HouseTotal> HouseTotals;
    std::unordered_map<std::string, std::size_t> slot_of_house;
    while (!AtEnd()) {
        TPublication publication;
        ReadNext(publication);
        std::int32_t value = circulation_value(publication.Circulation);
        if (publication.PrintingHouse.length == 0)
            continue;
        auto [slot, is_new] = slot_of_house.try_emplace(
            std::string(characters_of(publication.PrintingHouse)), HouseTotals.size());
        if (is_new)
            HouseTotals.push_back({publication.PrintingHouse, value});
        else
            HouseTotals[slot->second].total = add_without_overflow(HouseTotals[slot->second].total, value);
    }
    auto best = HouseTotals.begin();
    for (auto slot = HouseTotals.begin(); slot != HouseTotals.end(); ++slot)
        if (slot->total > best->total)
            best = slot;
    KeyGiven = !HouseTotals.empty();
    Rewind();
    FoundHouse = KeyGiven ? best->name : ShortText30 {};
    return NextOfHouse(FoundHouse);
}

bool NextOfHouse(const ShortText30& key)
{
    bool found = false;
    while (!AtEnd() && !found) {
        TPublication publication;
        ReadNext(publication);
        if (KeyGiven && publication.PrintingHouse == key) {
            copy_found(publication);
            found = true;
        }
    }
    return found;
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
