#ifndef FORMS_WIN32_H
#define FORMS_WIN32_H

// For the Windows back end's own test support: the real windows behind the handles.

#include "forms.h"

#include <windows.h>

#include <string>

namespace forms::win32 {

HWND window_of(const Control& control);
HWND window_of(const Form& form);

// The text a window shows, in UTF-8.
std::string window_text(HWND window);

} // namespace forms::win32

#endif
