#ifndef PRESS_REGISTER_UNIT1_H
#define PRESS_REGISTER_UNIT1_H

// Form1, the main window, and what the whole register shares: the record, the file of
// records, the search state and the three searches.

#include "exception.h"
#include "forms.h"
#include "record_file.h"

#include <cstdint>
#include <string>

// A text of up to 30 characters as the file keeps it: the number of characters used, then the
// characters in code page 1251. The bytes after them mean nothing.
struct ShortText30 {
    unsigned char length;
    char chars[30];
};

// One publication, exactly as its 124 bytes lie in the file.
struct TPublication {
    ShortText30 Title;
    ShortText30 Periodicity;
    ShortText30 Circulation;
    ShortText30 PrintingHouse;
};
static_assert(sizeof(TPublication) == 124, "a record of the register is 124 bytes");

// Raised when a field of a new record does not hold what it must.
class EInputError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// The first 30 characters of a typed text, in code page 1251; a character the code page lacks
// is kept as "?". The bytes after the characters are zero.
ShortText30 to_short_text(const std::string& text);

// The characters of a field as the forms show them. A file from elsewhere may claim more than
// 30 characters: no more than the field holds is read.
std::string from_short_text(const ShortText30& text);

// Two fields are equal when they hold the same characters, byte for byte.
bool operator==(const ShortText30& a, const ShortText30& b);

// Raises EInputError unless the whole text is a 32-bit whole number and its first 30
// characters, all that the record keeps of it, are that same number.
void check_circulation(const std::string& text);

// The value of a stored circulation. Every circulation this program stores is a number, the
// one that was typed (check_circulation sees to it); a text that is no number, which only a file
// written by another program can hold, is worth 0.
std::int32_t circulation_value(const ShortText30& text);

// The register file, bound to the name typed in Form2, and its operations.
extern rtl::RecordFile PubFile;
int OpenExisting();
void CreateEmpty();
void AppendRecord(const TPublication& publication);
void ReadNext(TPublication& publication);
bool AtEnd();
void Rewind();
void CloseFile();

// The search state, kept from click to click.
extern unsigned char SearchMode;
extern ShortText30 FoundTitle;
extern ShortText30 FoundPeriodicity;
extern ShortText30 FoundCirculation;
extern ShortText30 FoundHouse;
extern ShortText30 HouseKey;
extern ShortText30 PeriodicityKey;
extern bool KeyGiven;
extern const ShortText30 DailyMark;

// Search 1: the daily publications of a printing house, one per call, in file order.
bool FindDailyOfHouse(const ShortText30& key);
bool NextDailyOfHouse();
// Search 2: the publication of a periodicity with the largest circulation, the last of equals.
bool FindTopOfPeriodicity(const ShortText30& key);
// Search 3: the printing house with the largest total circulation, then its publications.
bool FindTopHouse();
bool NextOfHouse(const ShortText30& key);

class TForm1 : public forms::Form {
public:
    TForm1();

    forms::Button Button1 {*this, "Создать/Открыть файл", {40, 16, 137, 25}, [this] { Button1Click(); }};
    forms::Button Button2 {*this, "Добавление записей", {40, 56, 137, 25}, [this] { Button2Click(); }};
    forms::Button Button3 {*this, "Поисковые задачи", {40, 96, 137, 25}, [this] { Button3Click(); }};
    forms::Button Button4 {*this, "Выход", {40, 136, 137, 25}, [this] { Button4Click(); }};

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
};

extern TForm1* Form1;

#endif
