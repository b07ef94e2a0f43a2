/*
 * The first three buttons each show Form5, focus the control their task starts from and set
 * SearchMode, on which the handlers of Form5 then switch; the fourth goes back to Form1 and closes
 * the shared file.
 */
#ifndef PRESS_REGISTER_UNIT4_H
#define PRESS_REGISTER_UNIT4_H

// Form4: the choice of a search task.

#include "forms/forms.h"

class TForm4 : public forms::Form {
public:
    TForm4();

    forms::Button Button1 {
        *this, "Ежедневные издания данной типографии", {20, 30, 405, 30}, [this] { Button1Click(); }};
    forms::Button Button2 {*this, "Издания данной периодичности с наибольшим тиражом", {20, 79, 405, 31},
        [this] { Button2Click(); }};
    forms::Button Button3 {*this, "Издания типографии с максимальным суммарным тиражом", {20, 128, 405, 31},
        [this] { Button3Click(); }};
    forms::Button Button4 {*this, "Назад", {167, 187, 93, 31}, [this] { Button4Click(); }};

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
};

extern TForm4* Form4;

#endif
