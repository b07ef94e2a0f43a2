#include "Unit3.h"

#include "Unit1.h"

TForm3* Form3 = nullptr;

TForm3::TForm3() : Form("Добавление записей", {222, 331, 333, 272}, {120, 14})
{
}

// Appends the four fields as a record once the circulation has passed the number check; the
// fields keep their text either way.
void TForm3::Button1Click()
{
    try {
        check_circulation(Edit3.text());
    } catch (const EInputError& error) {
        forms::show_information(error.what());
        return;
    }
    TPublication publication {
        to_short_text(Edit1.text()),
        to_short_text(Edit2.text()),
        to_short_text(Edit3.text()),
        to_short_text(Edit4.text()),
    };
    AppendRecord(publication);
}

void TForm3::Edit1Click()
{
    Edit1.clear();
    Edit2.clear();
    Edit3.clear();
    Edit4.clear();
}

void TForm3::Button2Click()
{
    hide();
    Form1->show();
    CloseFile();
}
