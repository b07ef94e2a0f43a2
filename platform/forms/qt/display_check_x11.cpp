// Whether windows can be shown, asked before Qt starts: Qt's X11 platform aborts the program
// when the display it is given cannot be opened (a server that is gone, a dead ssh -X), where
// the program should say, as without a display, that there is none. Xlib stays in this file,
// apart from Qt's headers, whose names some of its macros would clash with.

#include "forms.h"

#include <X11/Xlib.h>
#include <cstdlib>
#include <string_view>

namespace forms {

namespace qt {

namespace {

bool is_set(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

bool x_display_opens()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

} // namespace

} // namespace qt

bool display_available()
{
    // A platform chosen by name other than X11's (offscreen, for the tests) needs no X server,
    // and neither does a Wayland display unless X11's platform is chosen.
    if (qt::is_set("QT_QPA_PLATFORM")) {
        if (!std::string_view(std::getenv("QT_QPA_PLATFORM")).starts_with("xcb"))
            return true;
    } else if (qt::is_set("WAYLAND_DISPLAY")) {
        return true;
    }
    return qt::is_set("DISPLAY") && qt::x_display_opens();
}

} // namespace forms
