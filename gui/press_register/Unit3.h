/*
 * The four edits here become one record: "Добавить" checks the circulation in Edit3 before
 * anything is stored, and "Конец" hides the form, shows Form1 and closes the shared file.
 */
#ifndef PRESS_REGISTER_UNIT3_H
#define PRESS_REGISTER_UNIT3_H

// Form3: adding records to the register.

#include "forms/forms.h"

class TForm3 : public forms::Form {
public:
    TForm3();

    forms::Label Label5 {*this, "Информация о печатных изданиях", {20, 20, 264, 20}, 17};
    forms::Label Label1 {*this, "Наименование", {30, 59, 99, 16}};
    forms::Label Label2 {*this, "Периодичность", {30, 89, 103, 16}};
    forms::Label Label3 {*this, "Тираж", {30, 118, 42, 16}};
    forms::Label Label4 {*this, "Типография", {30, 148, 81, 16}};
    // The handler empties all four edits, so a click meant only to place the caret loses the typed
    // record.
    forms::Edit Edit1 {*this, {138, 59, 149, 21}, [this] { Edit1Click(); }};
    forms::Edit Edit2 {*this, {138, 89, 149, 21}};
    forms::Edit Edit3 {*this, {138, 118, 149, 21}};
    forms::Edit Edit4 {*this, {138, 148, 149, 21}};
    forms::Button Button1 {*this, "Добавить", {49, 187, 93, 31}, [this] { Button1Click(); }};
    forms::Button Button2 {*this, "Конец", {167, 187, 93, 31}, [this] { Button2Click(); }};

    void Button1Click();
    void Edit1Click();
    void Button2Click();
};

extern TForm3* Form3;

#endif
