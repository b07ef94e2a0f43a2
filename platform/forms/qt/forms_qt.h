#ifndef FORMS_QT_H
#define FORMS_QT_H

// The widgets behind the handles, made when they do not exist yet, for the Qt back end's test support and the
// renderer of the forms.

#include "forms.h"

#include <QWidget>

namespace forms::qt {

QWidget* widget_of(const Control& control);
QWidget* window_of(const Form& form);

} // namespace forms::qt

#endif
