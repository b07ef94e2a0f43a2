#ifndef FORMS_TESTING_H
#define FORMS_TESTING_H

// For tests only: the toolkit's widgets behind the handles, so that a test can click and type
// into the real widgets and look at them.

#include "forms.h"

#include <QWidget>

namespace forms::testing {

QWidget* widget_of(const Control& control);
QWidget* window_of(const Form& form);

// Whether showing a form also brings it to the front, as it does unless told otherwise. Qt's
// offscreen platform cannot stack windows and warns at every try, so tests there turn it off.
void set_raise_on_show(bool raise);

} // namespace forms::testing

#endif
