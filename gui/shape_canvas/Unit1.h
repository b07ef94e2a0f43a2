#ifndef SHAPE_CANVAS_UNIT1_H
#define SHAPE_CANVAS_UNIT1_H

// The main window of a figure editor: a drawing area, a choice of figure and an exit button.
// Only the exit button does anything yet.

#include "forms/forms.h"

class TMainForm : public forms::Form {
public:
    TMainForm();

    forms::Bevel Bevel {*this, {24, 24, 313, 289}};
    forms::Image Image {*this, {40, 40, 281, 257}};
    forms::Button ExitButton {*this, "Exit", {368, 280, 81, 33}, [this] { ExitButtonClick(); }};
    forms::RadioGroup RadioGroup {*this, "Figure type", {368, 136, 81, 81}};
    forms::RadioButton RadioButton1 {*this, "Circle", {376, 160, 65, 17}};
    forms::RadioButton RadioButton2 {*this, "Line", {376, 192, 65, 17}};

    void ExitButtonClick();
};

extern TMainForm* MainForm;

#endif
