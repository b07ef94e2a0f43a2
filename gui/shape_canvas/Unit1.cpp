#include "Unit1.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm() : Form("graph.red.", {142, 142, 544, 375}, {96, 11})
{
}

// Closing the main window ends the program.
void TMainForm::ExitButtonClick()
{
    close();
}
