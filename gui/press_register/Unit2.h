/*
 * A small dialogue that, on Ok, binds the shared register file to the typed name and opens or
 * creates it, and on "Отмена" changes nothing.
 */
#ifndef PRESS_REGISTER_UNIT2_H
#define PRESS_REGISTER_UNIT2_H

// Form2: the name of the register file.

#include "forms/forms.h"

class TForm2 : public forms::Form {
public:
    TForm2();

    forms::Edit Edit1 {*this, {20, 20, 158, 21}};
    forms::Button Button1 {*this, "Ok", {20, 59, 70, 31}, [this] { Button1Click(); }};
    forms::Button Button2 {*this, "Отмена", {108, 59, 70, 31}, [this] { Button2Click(); }};

    void Button1Click();
    void Button2Click();
};

extern TForm2* Form2;

#endif
