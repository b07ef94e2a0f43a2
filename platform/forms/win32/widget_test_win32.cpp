#include "widget_test.h"

#include "forms_win32.h"

#include <windows.h>

#include <utility>

namespace forms::testing {

// The Windows API needs nothing before an application is made.
void WidgetTest::prepare_toolkit()
{
}

namespace {

// Presses and lets go of the left button at a spot of the control, as the system tells the
// control of a click.
void click_at(const Control& control, POINT where)
{
    HWND window = win32::window_of(control);
    ASSERT_TRUE(IsWindowVisible(window)) << "the control is not on screen";
    LPARAM spot = MAKELPARAM(where.x, where.y);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, spot);
    SendMessageW(window, WM_LBUTTONUP, 0, spot);
}

std::function<void()> pending_action;

void CALLBACK run_pending_action(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    if (auto action = std::exchange(pending_action, {}))
        action();
}

void CALLBACK give_up(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    PostQuitMessage(99);
}

} // namespace

void WidgetTest::click(const Control& control)
{
    RECT area;
    GetClientRect(win32::window_of(control), &area);
    click_at(control, {area.right / 2, area.bottom / 2});
}

void WidgetTest::click(const Control& control, Spot where)
{
    click_at(control, {where.x, where.y});
}

int WidgetTest::run_program(std::function<void()> action)
{
    pending_action = std::move(action);
    UINT_PTR start = SetTimer(nullptr, 0, 0, run_pending_action);
    UINT_PTR limit = SetTimer(nullptr, 0, 5000, give_up);
    int code = application->run();
    KillTimer(nullptr, start);
    KillTimer(nullptr, limit);
    pending_action = {};
    return code;
}

} // namespace forms::testing
