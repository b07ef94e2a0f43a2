#include "Unit2.h"

#include "Unit1.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() : Form("Имя файла", {420, 152, 203, 137}, {120, 14})
{
}

// Opens the file of the typed name, or creates it when it cannot be opened. A failure to
// create leaves Form2 on screen with the error box.
void TForm2::Button1Click()
{
    PubFile.bind(Edit1.text());
    if (OpenExisting() != 0)
        CreateEmpty();
    hide();
}

void TForm2::Button2Click()
{
    hide();
}
