#ifndef WINDOW_DRIVER_H
#define WINDOW_DRIVER_H

// Drives a Windows program from outside its process, as a person would. It finds the program's
// windows and reads their controls through the Windows API (text, check state, visibility,
// place, focus, tab order), and it acts through real input (SendInput): mouse clicks at the
// places where the controls are laid out, keys, and typed text, Cyrillic included. What it
// cannot find, it reports by throwing std::runtime_error with a description.

#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace window_driver {

// A place and size: in a form's own pixels as it was laid out, or in the screen's.
struct Box {
    int left;
    int top;
    int width;
    int height;
    bool operator==(const Box&) const = default;
};

std::string describe(const Box& box);

// A program started in a folder; it is ended, if still running, when this object goes.
class Program {
public:
    Program(const std::filesystem::path& executable, const std::filesystem::path& folder);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    DWORD process_id() const { return process.dwProcessId; }
    DWORD thread_id() const { return process.dwThreadId; }
    // The exit code, once the program has ended; nothing when it still runs after the wait.
    std::optional<DWORD> wait_for_exit(DWORD milliseconds = 5000) const;

private:
    PROCESS_INFORMATION process {};
};

// Polls the condition until it holds or the time is up; says whether it held.
bool wait_until(const std::function<bool()>& condition, DWORD milliseconds = 5000);

// Gives the program time to take in what was done, before a check that nothing changed.
void settle();

// A top-level window of the program, laid out at its own pixels per inch and shown at the
// screen's, with its controls placed in its client area.
class Form {
public:
    Form(HWND window, int layout_pixels_per_inch);

    HWND handle() const { return window; }
    std::wstring caption() const;
    bool visible() const;
    // The window's place on the screen and its outer size, frame included.
    Box outer() const;
    // A box of the layout in the screen's pixels.
    Box scaled(Box box) const;
    // Where a control of this window lies in its client area, in the screen's pixels.
    Box place_of(HWND control) const;
    // The child window of the class (EDIT, BUTTON, STATIC) whose corner is laid out at the box's.
    HWND control(std::wstring_view window_class, Box box) const;

    // A left click at the centre of the box, or at a point given from its corner.
    void click(Box box) const;
    void click(Box box, POINT from_corner) const;
    void click_close_box() const;

private:
    int scaled(int pixels) const;
    HWND window;
    int layout_pixels_per_inch;
    int screen_pixels_per_inch;
};

// The program's top-level window with the caption, shown or hidden; nothing when it has none.
std::optional<HWND> find_window(const Program& program, std::wstring_view caption);
// Waits until the program shows a window with the caption.
HWND wait_for_window(const Program& program, std::wstring_view caption);

std::wstring text_of(HWND window);
bool is_checked(HWND button);
bool is_shown(HWND window);
// The control of the program that has the keyboard focus.
HWND focus_of(const Program& program);
// The controls that Tab reaches, one after the other, starting from first.
std::vector<HWND> tab_order(HWND form, HWND first, std::size_t count);

// Presses and releases a key, with Shift held when asked.
void press(WORD virtual_key, bool with_shift = false);
// Types the text into the control that has the focus, character by character.
void type(std::wstring_view text);
// Replaces the text of the edit with the focus: End, Shift+Home, then the text.
void retype(std::wstring_view text);

struct MessageBoxShown {
    std::wstring caption;
    std::wstring text;
    bool with_icon;
    HWND window;
};
// Waits for a message box of the program and reads it.
MessageBoxShown wait_for_message_box(const Program& program);
// Clicks the box's OK button and waits until the box has gone.
void answer(const MessageBoxShown& box);

} // namespace window_driver

#endif
