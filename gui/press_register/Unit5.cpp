#include "Unit5.h"

#include "Unit1.h"

TForm5* Form5 = nullptr;

namespace {

void report_no_data()
{
    forms::show_message("Нет данных");
}

} // namespace

TForm5::TForm5() : Form("Поиск записей", {573, 334, 331, 271}, {120, 14})
{
    Button2.hide();
}

// "Найти": starts the search of the chosen task from the first record.
void TForm5::Button1Click()
{
    switch (SearchMode) {
    case 1: {
        ShortText30 key = to_short_text(Edit4.text());
        FoundHouse = key;
        if (FindDailyOfHouse(key)) {
            show_found_record();
            Button2.show();
        } else {
            report_no_data();
        }
        break;
    }
    case 2:
        if (FindTopOfPeriodicity(to_short_text(Edit2.text())))
            show_found_record();
        else
            report_no_data();
        break;
    case 3:
        if (FindTopHouse()) {
            show_found_record();
            Button2.show();
        } else {
            report_no_data();
        }
        break;
    }
}

// "Далее": the next record of searches 1 and 3, from where the last one was found.
void TForm5::Button2Click()
{
    bool found = false;
    switch (SearchMode) {
    case 1:
        found = NextDailyOfHouse();
        break;
    case 3:
        found = NextOfHouse(FoundHouse);
        break;
    default:
        return;
    }
    if (found)
        show_found_record();
    else
        report_no_data();
}

// "Конец": the search state and the file position stay for the next time.
void TForm5::Button3Click()
{
    hide();
    clear_fields();
    Button2.hide();
}

void TForm5::Edit4Click()
{
    if (SearchMode == 1)
        clear_fields();
}

void TForm5::Edit2Click()
{
    if (SearchMode == 2)
        clear_fields();
}

void TForm5::show_found_record()
{
    Edit1.set_text(from_short_text(FoundTitle));
    Edit2.set_text(from_short_text(FoundPeriodicity));
    Edit3.set_text(from_short_text(FoundCirculation));
    Edit4.set_text(from_short_text(FoundHouse));
}

void TForm5::clear_fields()
{
    Edit1.clear();
    Edit2.clear();
    Edit3.clear();
    Edit4.clear();
}
