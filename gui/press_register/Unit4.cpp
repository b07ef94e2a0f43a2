#include "Unit4.h"

#include "Unit1.h"
#include "Unit5.h"

TForm4* Form4 = nullptr;

TForm4::TForm4() : Form("Поисковые задачи", {252, 271, 455, 288}, {120, 14})
{
}

void TForm4::Button1Click()
{
    Form5->show();
    Form5->Edit4.set_focus();
    SearchMode = 1;
}

void TForm4::Button2Click()
{
    Form5->show();
    Form5->Edit2.set_focus();
    SearchMode = 2;
}

void TForm4::Button3Click()
{
    Form5->show();
    Form5->Button1.set_focus();
    SearchMode = 3;
}

// Back to the menu. The file may already be closed; that is no failure here.
void TForm4::Button4Click()
{
    hide();
    Form1->show();
    try {
        CloseFile();
    } catch (const rtl::EInOutError&) {
    }
}
