/*
 * Measures forms and controls through their real windows and works them with window messages.
 * win32::window_of creates a form's windows when they do not exist yet, so a form never shown can
 * be measured too. Forms are measured on the screen, controls within their parent's client area.
 */
#include "forms_testing.h"

#include "forms_win32.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace forms::testing {

namespace {

// Right and bottom lie just past the area, so edges 10, 20, 110, 70 give {10, 20, 100, 50}.
Rect rect_of(RECT area)
{
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

int font_height_of(HWND window)
{
    auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    LOGFONTW description {};
    if (!font || !GetObjectW(font, sizeof description, &description))
        return 0;
    // A font made by character height, as form_font makes it, has a negative lfHeight: -13 gives
    // 13.
    return std::abs(description.lfHeight);
}

} // namespace

Rect outer_rect(const Form& form)
{
    RECT area;
    GetWindowRect(win32::window_of(form), &area);
    return rect_of(area);
}

Rect client_rect(const Form& form)
{
    HWND window = win32::window_of(form);
    RECT area;
    GetClientRect(window, &area);
    // GetClientRect starts at 0, 0; mapping both corners to the null window makes them screen
    // coordinates.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
    return rect_of(area);
}

Rect control_rect(const Control& control)
{
    HWND window = win32::window_of(control);
    RECT area;
    GetWindowRect(window, &area);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&area), 2);
    return rect_of(area);
}

int font_height(const Form& form)
{
    return font_height_of(win32::window_of(form));
}

int font_height(const Control& control)
{
    return font_height_of(win32::window_of(control));
}

std::string shown_text(const Control& control)
{
    return win32::window_text(win32::window_of(control));
}

std::vector<const Control*> tab_cycle(const Control& from, const std::vector<const Control*>& controls)
{
    HWND start = win32::window_of(from);
    HWND form = GetAncestor(start, GA_ROOT);
    std::vector<const Control*> stops;
    HWND stop = start;
    // A cycle longer than the form's children is no cycle; the bound keeps a fault from hanging.
    for (int step = 0; step < 1000; ++step) {
        const Control* known = nullptr;
        for (const Control* control : controls)
            if (win32::window_of(*control) == stop)
                known = control;
        stops.push_back(known);
        // Passes over hidden and disabled controls and wraps round at the last one, which brings
        // the walk back to start.
        stop = GetNextDlgTabItem(form, stop, FALSE);
        if (!stop || stop == start)
            break;
    }
    return stops;
}

void press_close_box(const Form& form)
{
    // The default procedure turns this into WM_CLOSE, which form_procedure answers through
    // front::close_box before SendMessageW returns.
    SendMessageW(win32::window_of(form), WM_SYSCOMMAND, SC_CLOSE, 0);
}

} // namespace forms::testing
