/*
 * Button1 starts the search that SearchMode names and Button2 continues it; what they find travels
 * through the shared Found variables into the four edits, two of which also take the search key.
 */
#ifndef PRESS_REGISTER_UNIT5_H
#define PRESS_REGISTER_UNIT5_H

// Form5: the records found by the search task chosen in Form4, one at a time.

#include "forms/forms.h"

class TForm5 : public forms::Form {
public:
    TForm5();

    forms::Label Label5 {*this, "Информация о печатных изданиях", {20, 20, 264, 20}, 17};
    forms::Label Label1 {*this, "Наименование", {30, 59, 99, 16}};
    forms::Label Label2 {*this, "Периодичность", {30, 89, 103, 16}};
    forms::Label Label3 {*this, "Тираж", {30, 118, 42, 16}};
    forms::Label Label4 {*this, "Типография", {30, 148, 81, 16}};
    forms::Edit Edit1 {*this, {138, 59, 149, 21}};
    // Clears the form in mode 2 alone, where this edit holds the key; in the other modes it only
    // shows a result.
    forms::Edit Edit2 {*this, {138, 89, 149, 21}, [this] { Edit2Click(); }};
    forms::Edit Edit3 {*this, {138, 118, 149, 21}};
    forms::Edit Edit4 {*this, {138, 148, 149, 21}, [this] { Edit4Click(); }};
    forms::Button Button1 {*this, "Найти", {30, 187, 80, 31}, [this] { Button1Click(); }};
    // Hidden by the constructor, and shown once search 1 or 3 finds a record.
    forms::Button Button2 {*this, "Далее", {128, 187, 70, 31}, [this] { Button2Click(); }};
    forms::Button Button3 {*this, "Конец", {217, 187, 70, 31}, [this] { Button3Click(); }};

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Edit4Click();
    void Edit2Click();

private:
    void show_found_record();
    void clear_fields();
};

extern TForm5* Form5;

#endif
