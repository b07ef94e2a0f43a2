/*
 * Starts a process, finds its windows by process id, and turns layout positions into screen points
 * for real mouse and key input. State is read from the other process by window messages with a
 * time limit, so a hung program delays a caller but cannot block it for good. Input is only queued
 * when a function such as press or Form::click returns; callers poll with wait_until to see its
 * effect. Keys carry no target window, so the right control must have the focus first.
 */
#include "window_driver.h"

#include <stdexcept>

namespace window_driver {

namespace {

// Limits each message sent to another process, and also the wait for a terminated process to go.
constexpr DWORD message_timeout_ms = 2000;
constexpr DWORD poll_interval_ms = 10;

std::string narrow(std::wstring_view text)
{
    // The first call only measures: it returns the UTF-8 byte count, without a terminating null
    // because the length is passed in. The second fills a string of just that size.
    int size = WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

std::wstring class_of(HWND window)
{
    wchar_t name[64] {};
    GetClassNameW(window, name, 64);
    return name;
}

bool same_class(HWND window, std::wstring_view window_class)
{
    // TRUE makes the comparison ignore case, so "Button" and "BUTTON" name the same class.
    std::wstring name = class_of(window);
    return CompareStringOrdinal(name.data(), static_cast<int>(name.size()), window_class.data(),
               static_cast<int>(window_class.size()), TRUE) == CSTR_EQUAL;
}

Box box_of(const RECT& rect)
{
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// The program's top-level windows, shown or hidden, in the order the system keeps them.
std::vector<HWND> windows_of(const Program& program)
{
    // The callback must be a lambda without captures, so its data travels as a pointer in the
    // LPARAM. EnumWindows returns only after the last callback, so the local outlives its use.
    struct Search {
        DWORD process_id;
        std::vector<HWND> found;
    } search {program.process_id(), {}};
    EnumWindows(
        [](HWND window, LPARAM argument) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(argument);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == search.process_id)
                search.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> children_of(HWND window)
{
    std::vector<HWND> found;
    // Enumerates descendants at every depth, not just direct children, so a control nested in a
    // group box is found too.
    EnumChildWindows(
        window,
        [](HWND child, LPARAM argument) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(argument)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

void send_inputs(std::vector<INPUT> inputs)
{
    // One call for the whole batch keeps other input from slipping in between, for example between
    // a key's press and its release.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A left click at a point of the screen: the pointer moves there, then the button goes down
// and up. Absolute coordinates run from 0 to 65535 across the screen.
void click_on_screen(POINT point)
{
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input {};
    input.type = INPUT_MOUSE;
    // Rounds up so that scaling back lands on the same pixel. With a width of 1920, x = 100 gives
    // 3414, and 3414 * 1920 / 65536 is 100.02; rounding down would give 3413, which maps back to
    // 99.99, pixel 99.
    input.mi.dx = (point.x * 65536 + width - 1) / width;
    input.mi.dy = (point.y * 65536 + height - 1) / height;
    std::vector<INPUT> inputs(3, input);
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    send_inputs(inputs);
}

INPUT key_input(WORD virtual_key, bool up)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtual_key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

} // namespace

std::string describe(const Box& box)
{
    return std::to_string(box.left) + "," + std::to_string(box.top) + " " + std::to_string(box.width) + "x" +
        std::to_string(box.height);
}

Program::Program(const std::filesystem::path& executable, const std::filesystem::path& folder)
{
    // CreateProcessW may write to the command line, so it gets a buffer of its own. The quotes
    // keep a path with spaces together as one argument.
    std::wstring command_line = L"\"" + executable.wstring() + L"\"";
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    if (!CreateProcessW(executable.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
            folder.c_str(), &startup, &process))
        throw std::runtime_error("cannot start " + narrow(executable.wstring()));
}

Program::~Program()
{
    // TerminateProcess returns before the process has gone, so a second wait, with a limit,
    // follows it. A program that ended by itself only has its handles closed.
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, message_timeout_ms);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

std::optional<DWORD> Program::wait_for_exit(DWORD milliseconds) const
{
    // The exit code is read only after the process has ended, since GetExitCodeProcess also gives
    // a value for a running one. Zero milliseconds makes this a plain look.
    if (WaitForSingleObject(process.hProcess, milliseconds) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    return code;
}

bool wait_until(const std::function<bool()>& condition, DWORD milliseconds)
{
    ULONGLONG deadline = GetTickCount64() + milliseconds;
    // The condition is tested before the clock, so it runs at least once even with a limit of 0,
    // and once more after the last sleep. An exception from it passes to the caller.
    while (!condition()) {
        if (GetTickCount64() > deadline)
            return false;
        Sleep(poll_interval_ms);
    }
    return true;
}

void settle()
{
    Sleep(200);
}

Form::Form(HWND window, int layout_pixels_per_inch)
    : window(window), layout_pixels_per_inch(layout_pixels_per_inch)
{
    HDC screen = GetDC(nullptr);
    screen_pixels_per_inch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
}

std::wstring Form::caption() const
{
    return text_of(window);
}

bool Form::visible() const
{
    return is_shown(window);
}

Box Form::outer() const
{
    RECT rect {};
    GetWindowRect(window, &rect);
    return box_of(rect);
}

// Rounds to the nearest pixel, as the form library scales a layout.
int Form::scaled(int pixels) const
{
    // Adding half the divisor before a truncating division rounds to nearest, with halves away
    // from zero. From 96 to 120 pixels per inch, 142 gives (17040 + 48) / 96 = 178, and -142 gives
    // -178.
    int product = pixels * screen_pixels_per_inch;
    int half = layout_pixels_per_inch / 2;
    return (product >= 0 ? product + half : product - half) / layout_pixels_per_inch;
}

Box Form::scaled(Box box) const
{
    return {scaled(box.left), scaled(box.top), scaled(box.width), scaled(box.height)};
}

Box Form::place_of(HWND control) const
{
    RECT rect {};
    GetWindowRect(control, &rect);
    // A count of 2 converts both corners of the RECT from screen to client coordinates.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return box_of(rect);
}

HWND Form::control(std::wstring_view window_class, Box box) const
{
    Box wanted = scaled(box);
    std::string seen;
    for (HWND child : children_of(window)) {
        Box place = place_of(child);
        // Only the class and the scaled corner must match, to the exact pixel; a control of
        // another size is still accepted. Those passed over are collected for the error text.
        if (same_class(child, window_class) && place.left == wanted.left && place.top == wanted.top)
            return child;
        seen += "\n  " + narrow(class_of(child)) + " \"" + narrow(text_of(child)) + "\" at " +
            describe(place_of(child));
    }
    throw std::runtime_error("no " + narrow(window_class) + " at " + describe(wanted) + " (laid out at " +
        describe(box) + ") in \"" + narrow(caption()) + "\"; its controls:" + seen);
}

void Form::click(Box box) const
{
    click(box, {box.width / 2, box.height / 2});
}

void Form::click(Box box, POINT from_corner) const
{
    // The offset is added in layout pixels and the sum scaled once, so rounding happens once. The
    // centre of a box 368,280 81x33 is 408,296, which at 120 pixels per inch becomes 510,370.
    POINT point {scaled(box.left + from_corner.x), scaled(box.top + from_corner.y)};
    ClientToScreen(window, &point);
    click_on_screen(point);
}

// The close box is the caption's last button: half a caption button's width inside the frame's
// right border, halfway down the caption, which lies between the top border and the client area.
void Form::click_close_box() const
{
    Box frame = outer();
    POINT client {0, 0};
    ClientToScreen(window, &client);
    // Takes the side border as the top one too. With a frame at 142,142, 544 wide, a client corner
    // at 146,165 and buttons 18 wide, the border is 4 and the point is 673,155.
    int border = client.x - frame.left;
    POINT point {frame.left + frame.width - border - GetSystemMetrics(SM_CXSIZE) / 2,
        (frame.top + border + client.y) / 2};
    DWORD_PTR hit = 0;
    // Asks the window what lies at the point before clicking it. If no answer comes in time, hit
    // stays 0, which is not HTCLOSE, so the function throws.
    SendMessageTimeoutW(
        window, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y), SMTO_ABORTIFHUNG, message_timeout_ms, &hit);
    if (hit != HTCLOSE)
        throw std::runtime_error("no close box at " + std::to_string(point.x) + "," +
            std::to_string(point.y) + " of \"" + narrow(caption()) + "\"");
    click_on_screen(point);
}

std::optional<HWND> find_window(const Program& program, std::wstring_view caption)
{
    for (HWND window : windows_of(program))
        if (text_of(window) == caption)
            return window;
    return std::nullopt;
}

HWND wait_for_window(const Program& program, std::wstring_view caption)
{
    HWND found = nullptr;
    wait_until([&] {
        std::optional<HWND> window = find_window(program, caption);
        // Set afresh on each poll, so a window that exists but is still hidden keeps the wait
        // going.
        found = window && is_shown(*window) ? *window : nullptr;
        return found != nullptr;
    });
    if (found)
        return found;
    // Tells a program that ended early from one that runs on without showing the window.
    if (std::optional<DWORD> code = program.wait_for_exit(0))
        throw std::runtime_error("the program ended with exit code " + std::to_string(*code) +
            " before it showed the window \"" + narrow(caption) + "\"");
    throw std::runtime_error("no window \"" + narrow(caption) + "\" was shown");
}

// Another process's text comes by the message; GetWindowTextW gives only a window's caption.
std::wstring text_of(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, message_timeout_ms, &length))
        return {};
    // One character more than the length, for the terminating null that WM_GETTEXT writes. The
    // count copied leaves the null out, so the resize drops it; if that message fails, the count
    // is 0 and the text comes back empty.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
        SMTO_ABORTIFHUNG, message_timeout_ms, &copied);
    text.resize(copied);
    return text;
}

bool is_checked(HWND button)
{
    // Stays 0, which reads as unchecked, when the button does not answer in time.
    DWORD_PTR state = 0;
    SendMessageTimeoutW(button, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, message_timeout_ms, &state);
    return state == BST_CHECKED;
}

bool is_shown(HWND window)
{
    return IsWindowVisible(window) != FALSE;
}

HWND focus_of(const Program& program)
{
    GUITHREADINFO info {};
    // GetGUIThreadInfo fails unless the size is set. A null result means either that failure or
    // that no window of the program's first thread has the focus.
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(program.thread_id(), &info))
        return nullptr;
    return info.hwndFocus;
}

std::vector<HWND> tab_order(HWND form, HWND first, std::size_t count)
{
    std::vector<HWND> order {first};
    // Asks the dialog manager for each next stop and sends no key. The count includes first; when
    // the form has fewer stops, the order wraps round and repeats.
    while (order.size() < count)
        order.push_back(GetNextDlgTabItem(form, order.back(), FALSE));
    return order;
}

void press(WORD virtual_key, bool with_shift)
{
    std::vector<INPUT> inputs;
    // Shift goes down before the key and comes up after it, so it is held for the whole press.
    if (with_shift)
        inputs.push_back(key_input(VK_SHIFT, false));
    inputs.push_back(key_input(virtual_key, false));
    inputs.push_back(key_input(virtual_key, true));
    if (with_shift)
        inputs.push_back(key_input(VK_SHIFT, true));
    send_inputs(inputs);
}

// Each character goes as itself, not as a key of a keyboard layout, so any text can be typed.
void type(std::wstring_view text)
{
    std::vector<INPUT> inputs;
    // Goes by UTF-16 unit, so a character outside the basic plane is sent as its two surrogates.
    // The virtual key stays 0, as KEYEVENTF_UNICODE requires.
    for (wchar_t character : text) {
        INPUT input {};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = character;
        input.ki.dwFlags = KEYEVENTF_UNICODE;
        inputs.push_back(input);
        input.ki.dwFlags |= KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    send_inputs(inputs);
}

// Ctrl+A selects nothing in an edit of Wine 8; End and Shift+Home select the whole line.
void retype(std::wstring_view text)
{
    press(VK_END);
    press(VK_HOME, true);
    // Deletes the selection instead of typing over it, so an empty text leaves the edit empty.
    press(VK_DELETE);
    type(text);
}

MessageBoxShown wait_for_message_box(const Program& program)
{
    HWND found = nullptr;
    wait_until([&] {
        // Looks for shown windows of the system's dialog class, #32770; with several of them, the
        // last in the order is taken.
        for (HWND window : windows_of(program))
            if (same_class(window, L"#32770") && is_shown(window))
                found = window;
        return found != nullptr;
    });
    if (!found)
        throw std::runtime_error("no message box was shown");
    MessageBoxShown box {text_of(found), {}, false, found};
    for (HWND child : children_of(found)) {
        if (!same_class(child, L"Static") || !is_shown(child))
            continue;
        DWORD_PTR icon = 0;
        SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, message_timeout_ms, &icon);
        // Message boxes keep both the icon and the text in Static controls, so the style tells
        // them apart. An icon control counts only if it holds an image; of the others, the last
        // text that is not empty is kept.
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            box.with_icon = box.with_icon || icon != 0;
        else if (std::wstring text = text_of(child); !text.empty())
            box.text = text;
    }
    return box;
}

void answer(const MessageBoxShown& box)
{
    HWND ok = GetDlgItem(box.window, IDOK);
    if (!ok)
        throw std::runtime_error("the message box \"" + narrow(box.text) + "\" has no OK button");
    // GetWindowRect already gives screen coordinates, so the button's centre needs neither scaling
    // nor ClientToScreen.
    RECT rect {};
    GetWindowRect(ok, &rect);
    click_on_screen({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    // The box may be destroyed or merely hidden, and either counts as gone.
    if (!wait_until([&] { return !IsWindow(box.window) || !is_shown(box.window); }))
        throw std::runtime_error("the message box \"" + narrow(box.text) + "\" stayed after its OK");
}

} // namespace window_driver
