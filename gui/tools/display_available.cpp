// display_available: ends with 0 when the forms can be shown here and with 1 when they cannot,
// with the very check that a windowed program makes as it starts. ./demos asks it before it
// starts one, so that a display that cannot be reached is told as no display at all.

#include "forms/forms.h"

int main()
{
    return forms::display_available() ? 0 : 1;
}
