#include "forms_win32.h"

#include "form_backend.h"
#include "form_rules.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The form library on the Windows API: every form is a top-level window of a class of its own,
// every control a child window of a system class (BUTTON, EDIT, STATIC), so that the standard
// look and keyboard behaviour come with them. Texts are UTF-16 inside, UTF-8 outside.
namespace forms {

namespace win32 {

namespace {

const wchar_t form_class[] = L"DemosForm";
ATOM form_class_atom = 0;

// The system's control classes.
const wchar_t button_class[] = L"Button";
const wchar_t edit_class[] = L"Edit";
const wchar_t static_class[] = L"Static";

// Controls number from here on; the dialog manager keeps the numbers below for IDOK and IDCANCEL.
constexpr int first_control_id = 100;

// A face with Cyrillic, on every Windows since 2000 and in Wine, close to MS Sans Serif in size.
const wchar_t form_face[] = L"Tahoma";

// The layer's UTF-8 in UTF-16. A text that is not valid UTF-8 is not taken as it is: the system's
// conversion makes each of its bad sequences the replacement character, as the Qt back end shows it.
std::wstring wide_text(std::string_view text)
{
    if (text.empty() || text.size() > INT_MAX / 2)
        return {};
    const auto length = static_cast<int>(text.size());
    int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
    return wide;
}

// A window's UTF-16 in UTF-8; a lone surrogate becomes the replacement character.
std::string utf8_text(std::wstring_view text)
{
    if (text.empty() || text.size() > INT_MAX / 4)
        return {};
    const auto length = static_cast<int>(text.size());
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

} // namespace

std::string window_text(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return utf8_text(text);
}

namespace {

// The fonts of the forms, one for each character height in screen pixels; the forms share them,
// and they go with the application.
std::map<int, HFONT> form_fonts;

HFONT form_font(int pixel_height)
{
    pixel_height = std::max(pixel_height, 1);
    HFONT& font = form_fonts[pixel_height];
    if (!font)
        font = CreateFontW(-pixel_height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, form_face);
    return font;
}

void delete_form_fonts()
{
    for (const auto& [height, font] : form_fonts)
        DeleteObject(font);
    form_fonts.clear();
}

LRESULT CALLBACK form_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK control_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace

} // namespace win32

using namespace win32;

namespace detail {

// What a control's window is made of. The control keeps it until its form's windows are
// created, and its show, hide and set_text change it until then.
struct ControlPlan {
    const wchar_t* window_class;
    std::wstring text;
    DWORD style;
    DWORD extended_style;
    Bounds bounds; // as the form was laid out
    int font_height = 0; // in the form's pixels; 0 for the form's own
    bool grows_to_text = false;
};

// A form's window and its controls' windows are created together, when the form is first
// shown or asked about: a program that creates all its forms at start then pays at start only
// for the form it shows.
class FormWindow {
public:
    FormWindow(std::string_view caption, Bounds outer, Layout layout);
    ~FormWindow();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    // The form's window, created with its controls' windows when they do not exist yet.
    HWND window();

    int scaled(int pixels) const { return rules::scaled(pixels, layout.pixels_per_inch, pixels_per_inch); }

    // The height in screen pixels of a font of the given height in the form's pixels; 0 is the
    // form's own font.
    int font_pixels(int font_height) const
    {
        return scaled(font_height > 0 ? font_height : layout.font_height);
    }

    // Gives the keyboard focus back to the control that had it last, or to the first stop of
    // the tab order; the system itself leaves it on the form when a message box or another
    // form closes.
    void restore_focus() const;

    int next_control_id() { return control_id++; }

    HWND handle = nullptr; // none until window() creates it
    HFONT font = nullptr;
    HWND last_focused = nullptr;
    std::vector<Peer*> controls; // in the order of declaration, which is the tab order

private:
    void create_windows();

    std::wstring caption;
    Bounds outer;
    Layout layout;
    int pixels_per_inch = 96;
    int control_id = first_control_id;
};

class Peer {
public:
    Peer(FormWindow& form, ControlPlan plan, ClickHandler on_click);
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // The control's window, created with its form's windows when they do not exist yet.
    HWND window();

    // Creates the control's window in its form's window, as planned.
    void create_window();

    FormWindow& form;
    ControlPlan plan;
    int id;
    HWND handle = nullptr; // a child of the form's window, destroyed with the handle
    WNDPROC system_procedure = nullptr; // the procedure of the control's class, which ours calls on to
    ClickHandler on_click;
    bool pressed = false; // the left button went down in this control and has not come up yet
};

constexpr DWORD form_style = WS_OVERLAPPEDWINDOW;

FormWindow::FormWindow(std::string_view caption, Bounds outer, Layout layout)
    : caption(wide_text(caption)), outer(outer), layout(layout)
{
}

FormWindow::~FormWindow()
{
    if (!handle)
        return;
    SetWindowLongPtrW(handle, GWLP_USERDATA, 0); // what the window hears as it goes is no more ours
    DestroyWindow(handle);
}

HWND FormWindow::window()
{
    if (!handle)
        create_windows();
    return handle;
}

void FormWindow::create_windows()
{
    pixels_per_inch = backend::screen_pixels_per_inch();
    // The client area keeps the classic frame's share of the outer size; the real frame is
    // put around it, and on a classic desktop it is that frame.
    RECT frame {0, 0, scaled(outer.width - rules::frame_width), scaled(outer.height - rules::frame_height)};
    AdjustWindowRectEx(&frame, form_style, FALSE, 0);
    handle = CreateWindowExW(0, form_class, caption.c_str(), form_style, outer.left, outer.top,
        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr),
        this);
    if (!handle)
        return;
    font = form_font(font_pixels(0));
    for (Peer* control : controls)
        control->create_window();
}

void FormWindow::restore_focus() const
{
    HWND target = last_focused;
    if (!target || !IsWindowVisible(target) || !IsWindowEnabled(target))
        target = GetNextDlgTabItem(handle, nullptr, FALSE);
    if (target)
        SetFocus(target);
}

} // namespace detail

using detail::Access;
using detail::FormWindow;
using detail::Peer;

namespace win32 {

namespace {

// The form whose window this is, when it is one of this program's.
FormWindow* form_of_window(HWND window)
{
    DWORD process = 0;
    if (!window || GetClassLongPtrW(window, GCW_ATOM) != form_class_atom ||
        !GetWindowThreadProcessId(window, &process) || process != GetCurrentProcessId())
        return nullptr;
    return reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

Peer* peer_of_window(HWND window)
{
    return window ? reinterpret_cast<Peer*>(GetWindowLongPtrW(window, GWLP_USERDATA)) : nullptr;
}

bool has_class(HWND window, const wchar_t* window_class)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return _wcsicmp(name, window_class) == 0;
}

bool is_push_button(HWND window)
{
    return has_class(window, button_class) &&
        (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) == BS_PUSHBUTTON;
}

bool is_radio_button(HWND window)
{
    return has_class(window, button_class) &&
        (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

// Hides a form. When it was the active one, the program's topmost form on screen becomes
// active, not whatever window of another program the system would choose.
void hide_form(HWND form)
{
    bool was_active = GetActiveWindow() == form;
    ShowWindow(form, SW_HIDE);
    if (!was_active)
        return;
    for (HWND next = GetWindow(form, GW_HWNDFIRST); next; next = GetWindow(next, GW_HWNDNEXT)) {
        if (IsWindowVisible(next) && form_of_window(next)) {
            SetForegroundWindow(next);
            return;
        }
    }
}

// A control's click, as its BUTTON reports it. A radio button also reports that it got the
// focus while unchecked; that is no click.
void on_command(HWND control, WORD notification)
{
    Peer* peer = peer_of_window(control);
    if (!peer || notification != BN_CLICKED)
        return;
    if (is_radio_button(control) && SendMessageW(control, BM_GETCHECK, 0, 0) != BST_CHECKED)
        return;
    front::run_handler(peer->on_click);
}

LRESULT CALLBACK form_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* form = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wparam, lparam);
    switch (message) {
    case WM_COMMAND:
        if (lparam)
            on_command(reinterpret_cast<HWND>(lparam), HIWORD(wparam));
        return 0;
    case WM_CLOSE:
        front::close_box(*form);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wparam) == WA_INACTIVE)
            break;
        form->restore_focus();
        return 0;
    case WM_SETFOCUS:
        form->restore_focus();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(form->font);
    default:
        break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// Every control is subclassed: it tells its form when it gets the focus, and an edit reports
// every click into it, after it has placed the caret.
LRESULT CALLBACK control_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    Peer* peer = peer_of_window(window);
    WNDPROC system_procedure = peer->system_procedure;
    switch (message) {
    case WM_SETFOCUS:
        peer->form.last_focused = window;
        break;
    case WM_LBUTTONDOWN:
        peer->pressed = true;
        break;
    case WM_LBUTTONUP: {
        LRESULT result = CallWindowProcW(system_procedure, window, message, wparam, lparam);
        RECT area;
        GetClientRect(window, &area);
        POINT spot {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
        bool click = peer->pressed && PtInRect(&area, spot);
        peer->pressed = false;
        if (click && has_class(window, edit_class))
            front::run_handler(peer->on_click);
        return result;
    }
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(system_procedure));
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return CallWindowProcW(system_procedure, window, message, wparam, lparam);
}

// The width of a text in the font: how far its ink reaches from its left, which is past the
// sum of its letters' advances where a letter drawn from a substitute face overhangs its place.
LONG text_width(HFONT font, const std::wstring& text)
{
    HDC context = CreateCompatibleDC(nullptr);
    HGDIOBJ previous_font = SelectObject(context, font);
    SIZE extent {};
    GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &extent);
    // The text is drawn white on black on a page with room for any overhang, and its ink's
    // rightmost column found.
    const LONG width = 2 * extent.cx + extent.cy;
    const LONG height = std::max<LONG>(extent.cy, 1);
    BITMAPINFO page_format {};
    page_format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP page = CreateDIBSection(context, &page_format, DIB_RGB_COLORS, &bits, nullptr, 0);
    LONG reach = extent.cx;
    if (page && bits) {
        HGDIOBJ previous_page = SelectObject(context, page);
        SetTextColor(context, RGB(255, 255, 255));
        SetBkMode(context, TRANSPARENT);
        RECT whole {0, 0, width, height};
        DrawTextW(context, text.c_str(), static_cast<int>(text.size()), &whole,
            DT_LEFT | DT_NOPREFIX | DT_SINGLELINE);
        GdiFlush();
        const auto* pixels = static_cast<const DWORD*>(bits);
        for (LONG x = width - 1; x >= reach; --x) {
            for (LONG y = 0; y < height && x >= reach; ++y)
                if (pixels[y * width + x] & 0xFFFFFF)
                    reach = x + 1;
        }
        SelectObject(context, previous_page);
        DeleteObject(page);
    }
    SelectObject(context, previous_font);
    DeleteDC(context);
    return reach;
}

// A label grows to the width of its text, as the course's labels size themselves, as far as its
// form's right edge. A text still wider than that is drawn a pixel smaller at a time until it
// fits, as the face here is wider than the one the forms were laid out with. Returns the font.
HFONT fit_to_text(HWND label, int pixel_height, const std::wstring& text)
{
    RECT area, form;
    GetClientRect(label, &area);
    GetClientRect(GetParent(label), &form);
    POINT corner {0, 0};
    MapWindowPoints(label, GetParent(label), &corner, 1);
    const LONG room = std::max(form.right - corner.x, area.right);
    HFONT font = form_font(pixel_height);
    LONG width = text_width(font, text);
    while (width > room && pixel_height > 1) {
        font = form_font(--pixel_height);
        width = text_width(font, text);
    }
    if (width > area.right)
        SetWindowPos(label, nullptr, 0, 0, width, area.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return font;
}

} // namespace

} // namespace win32

Peer::Peer(FormWindow& form, detail::ControlPlan plan, ClickHandler on_click)
    : form(form), plan(std::move(plan)), id(form.next_control_id()), on_click(std::move(on_click))
{
    form.controls.push_back(this);
    if (form.handle)
        create_window();
}

Peer::~Peer()
{
    std::erase(form.controls, this);
    if (handle)
        DestroyWindow(handle);
}

HWND Peer::window()
{
    form.window();
    return handle;
}

// A child window of a system class, subclassed by control_procedure, with its font.
void Peer::create_window()
{
    handle = CreateWindowExW(plan.extended_style, plan.window_class, plan.text.c_str(), WS_CHILD | plan.style,
        form.scaled(plan.bounds.left), form.scaled(plan.bounds.top), form.scaled(plan.bounds.width),
        form.scaled(plan.bounds.height), form.handle, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        GetModuleHandleW(nullptr), nullptr);
    if (!handle)
        return;
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    system_procedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(control_procedure)));
    const int pixel_height = form.font_pixels(plan.font_height);
    HFONT font = plan.grows_to_text ? fit_to_text(handle, pixel_height, plan.text) : form_font(pixel_height);
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

namespace win32 {

namespace {

// A new control of the form, shown unless it is hidden before its window exists.
std::unique_ptr<Peer> place(Form& owner, detail::ControlPlan plan, ClickHandler on_click = {})
{
    plan.style |= WS_VISIBLE;
    return std::make_unique<Peer>(Access::window(owner), std::move(plan), std::move(on_click));
}

// Whether a key press is Enter on one of the forms' push buttons, which it then presses. The
// dialog manager presses only a default button on Enter, and these forms have none.
bool press_focused_button(const MSG& message)
{
    if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN || !peer_of_window(message.hwnd) ||
        !is_push_button(message.hwnd))
        return false;
    SendMessageW(message.hwnd, BM_CLICK, 0, 0);
    return true;
}

// Tab, the arrow keys and Space work in a form as in a dialog box.
bool is_dialog_key(MSG& message)
{
    HWND top = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    return form_of_window(top) && IsDialogMessageW(top, &message);
}

void register_form_class()
{
    WNDCLASSEXW form {};
    form.cbSize = sizeof form;
    form.lpfnWndProc = form_procedure;
    form.hInstance = GetModuleHandleW(nullptr);
    form.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    form.lpszClassName = form_class;
    form_class_atom = RegisterClassExW(&form);
}

} // namespace

} // namespace win32

Form::Form(std::string_view caption, Bounds outer, Layout layout)
    : window(std::make_unique<FormWindow>(caption, outer, layout))
{
}

Form::~Form() = default;

void Form::show()
{
    HWND handle = window->window();
    ShowWindow(handle, SW_SHOW);
    SetForegroundWindow(handle);
}

void Form::hide()
{
    hide_form(window->window());
}
void Form::close()
{
    SendMessageW(window->window(), WM_CLOSE, 0, 0);
}
// A form whose windows are not made yet has never been shown.
bool Form::visible() const
{
    return window->handle && IsWindowVisible(window->handle);
}
std::string Form::caption() const
{
    return win32::window_text(window->window());
}

Control::Control(std::unique_ptr<detail::Peer> peer) : peer(std::move(peer))
{
}
Control::~Control() = default;

namespace win32 {

namespace {

// Shows or hides a control's window, or plans it so while the window does not exist.
void set_shown(Peer& control, bool shown)
{
    if (control.handle)
        ShowWindow(control.handle, shown ? SW_SHOW : SW_HIDE);
    else if (shown)
        control.plan.style |= WS_VISIBLE;
    else
        control.plan.style &= ~static_cast<DWORD>(WS_VISIBLE);
}

} // namespace

} // namespace win32

void Control::show()
{
    set_shown(*peer, true);
}
void Control::hide()
{
    set_shown(*peer, false);
}
// Before its window is made, a control's own flag is the one it is planned with.
bool Control::visible() const
{
    DWORD style =
        peer->handle ? static_cast<DWORD>(GetWindowLongW(peer->handle, GWL_STYLE)) : peer->plan.style;
    return (style & WS_VISIBLE) != 0;
}

void Control::set_focus()
{
    HWND handle = peer->window();
    peer->form.last_focused = handle;
    SetForegroundWindow(peer->form.handle);
    SetFocus(handle);
}

bool Control::focused() const
{
    HWND handle = peer->window();
    return handle && peer->form.last_focused == handle;
}

Button::Button(Form& owner, std::string_view caption, Bounds bounds, ClickHandler on_click)
    : Control(place(owner, {button_class, wide_text(caption), BS_PUSHBUTTON | WS_TABSTOP, 0, bounds},
          std::move(on_click)))
{
}

Edit::Edit(Form& owner, Bounds bounds, ClickHandler on_click)
    : Control(place(owner, {edit_class, {}, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, bounds},
          std::move(on_click)))
{
}

std::string Edit::text() const
{
    return win32::window_text(Access::peer(*this).window());
}
void Edit::set_text(std::string_view text)
{
    Peer& edit = Access::peer(*this);
    if (edit.handle)
        SetWindowTextW(edit.handle, wide_text(text).c_str());
    else
        edit.plan.text = wide_text(text);
}

Label::Label(Form& owner, std::string_view caption, Bounds bounds, int font_height)
    : Control(place(
          owner, {static_class, wide_text(caption), SS_LEFT | SS_NOPREFIX, 0, bounds, font_height, true}))
{
}

Bevel::Bevel(Form& owner, Bounds bounds)
    : Control(place(owner, {static_class, {}, SS_LEFT, WS_EX_STATICEDGE, bounds}))
{
}

Image::Image(Form& owner, Bounds bounds) : Control(place(owner, {static_class, {}, SS_LEFT, 0, bounds}))
{
}

// A stop of the tab order of its own, as the course's form has it.
RadioGroup::RadioGroup(Form& owner, std::string_view caption, Bounds bounds)
    : Control(place(owner, {button_class, wide_text(caption), BS_GROUPBOX | WS_TABSTOP, 0, bounds}))
{
}

// The system's automatic radio buttons uncheck the others of their group, and a form without
// WS_GROUP controls is one group.
RadioButton::RadioButton(Form& owner, std::string_view caption, Bounds bounds, ClickHandler on_click)
    : Control(place(owner, {button_class, wide_text(caption), BS_AUTORADIOBUTTON | WS_TABSTOP, 0, bounds},
          std::move(on_click)))
{
}

bool RadioButton::checked() const
{
    return SendMessageW(Access::peer(*this).window(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Windows always has a desktop to show windows on.
bool display_available()
{
    return true;
}

int report_no_display(std::string_view program)
{
    std::fprintf(
        stderr, "%.*s: no desktop to open a window on\n", static_cast<int>(program.size()), program.data());
    return 1;
}

struct backend::Native {
    Native()
    {
        SetProcessDPIAware(); // the forms scale themselves to the screen's real density
        register_form_class();
    }
    ~Native()
    {
        // Whatever the program left in its queue, a request to quit included, ends with it.
        MSG left;
        while (PeekMessageW(&left, nullptr, 0, 0, PM_REMOVE)) { }
        UnregisterClassW(form_class, GetModuleHandleW(nullptr));
        delete_form_fonts();
    }
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;
};

void backend::EndNative::operator()(Native* native) const
{
    delete native;
}

backend::NativeToolkit backend::start(int&, char**, std::string_view)
{
    return NativeToolkit(new Native);
}

int backend::run_loop()
{
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        if (press_focused_button(message) || is_dialog_key(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return got == 0 ? static_cast<int>(message.wParam) : 1;
}

void backend::quit(FormWindow& main_window)
{
    ShowWindow(main_window.handle, SW_HIDE);
    PostQuitMessage(0);
}

void backend::show_box_on_screen(MessageKind kind, const std::string& caption, std::string_view text)
{
    UINT icon = kind == MessageKind::information ? MB_ICONINFORMATION
        : kind == MessageKind::error             ? MB_ICONERROR
                                                 : 0;
    HWND owner = GetActiveWindow();
    MessageBoxW(owner, wide_text(text).c_str(), wide_text(caption).c_str(), MB_OK | icon);
    if (FormWindow* form = form_of_window(owner))
        form->restore_focus();
}

void backend::hide_window(FormWindow& window)
{
    hide_form(window.handle);
}

int backend::screen_pixels_per_inch()
{
    HDC screen = GetDC(nullptr);
    int pixels_per_inch = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return pixels_per_inch > 0 ? pixels_per_inch : 96;
}

namespace win32 {

HWND window_of(const Control& control)
{
    return Access::peer(control).window();
}
HWND window_of(const Form& form)
{
    return Access::window(form).window();
}

} // namespace win32

} // namespace forms
