#ifndef FORMS_QT_H
#define FORMS_QT_H

// For the Qt back end's own test support and the renderer of the forms: the widgets behind the
// handles.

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
