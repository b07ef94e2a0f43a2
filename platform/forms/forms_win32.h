#ifndef FORMS_WIN32_H
#define FORMS_WIN32_H

// For the Windows back end's own test support: the real windows behind the handles.

#include "forms.h"

#include <windows.h>

namespace forms::win32 {

HWND window_of(const Control& control);
HWND window_of(const Form& form);

} // namespace forms::win32

#endif
