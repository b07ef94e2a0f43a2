// What the Windows back end must do itself that the system does not do for it: the outer size
// with the real frame, the focus given back after a message box or another form, and Enter on a
// button, asked of the real windows.

#include "forms.h"
#include "forms_testing.h"
#include "widget_test.h"
#include "win32/forms_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cwchar>
#include <string>

namespace {

class MainForm : public forms::Form {
public:
    MainForm() : Form("Main", {100, 100, 208, 127}, {96, 11}) { }
    int presses = 0;
    forms::Button First {*this, "First", {10, 10, 80, 25}};
    forms::Button Counting {*this, "Count", {100, 10, 80, 25}, [this] { ++presses; }};
    forms::Edit Field {*this, {10, 50, 150, 20}};
};

class OtherForm : public forms::Form {
public:
    OtherForm() : Form("Other", {300, 100, 208, 137}, {120, 14}) { }
    forms::Button Only {*this, "Only", {20, 20, 80, 25}};
    forms::Edit Note {*this, {20, 60, 80, 20}};
};

// The register's heading, laid out for a face narrower than the system's, beside a longer one
// that the form has no room for, a label that only grows and one that needs no more room.
class HeadingForm : public forms::Form {
public:
    HeadingForm() : Form("Heading", {222, 331, 333, 272}, {120, 14}) { }
    forms::Label Heading {*this, "Информация о печатных изданиях", {20, 20, 264, 20}, 17};
    forms::Label Longer {*this, "Информация о печатных и электронных изданиях", {20, 50, 264, 20}, 17};
    forms::Label Growing {*this, "Периодичность", {30, 89, 10, 16}};
    forms::Label Roomy {*this, "Тираж", {30, 118, 100, 16}};
};

MainForm* Main = nullptr;
OtherForm* Other = nullptr;
HeadingForm* Headings = nullptr;

class FormsWin32Test : public forms::testing::WidgetTest {
protected:
    FormsWin32Test() : WidgetTest("forms_test") { }
    void SetUp() override
    {
        WidgetTest::SetUp();
        application->create_form(Main);
        application->create_form(Other);
        application->create_form(Headings);
        Main->show();
    }

    static HWND window(const forms::Control& control) { return forms::win32::window_of(control); }
    static HWND window(const forms::Form& form) { return forms::win32::window_of(form); }
};

TEST_F(FormsWin32Test, TheOuterSizeHoldsTheFrameAndTheFormStartsOnItsFirstControl)
{
    // The classic frame of a 96 pixels per inch form is what the system draws here.
    EXPECT_EQ(forms::testing::outer_rect(*Main), (forms::testing::Rect {100, 100, 208, 127}));
    EXPECT_EQ(GetFocus(), window(Main->First));
}

TEST_F(FormsWin32Test, FocusComesBackToItsControlWhenAnotherFormCloses)
{
    Main->Field.set_focus();
    Other->show();
    EXPECT_EQ(GetFocus(), window(Other->Only));
    forms::testing::press_close_box(*Other);
    EXPECT_EQ(GetActiveWindow(), window(*Main));
    EXPECT_EQ(GetFocus(), window(Main->Field));
    EXPECT_TRUE(Main->Field.focused());
}

// Whether this thread has a top-level window with the caption, shown or not; asks the system
// alone, so that the question makes no window.
bool has_window_captioned(const wchar_t* caption)
{
    struct Search {
        const wchar_t* caption;
        bool found;
    } search {caption, false};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM argument) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(argument);
            wchar_t text[64] = {};
            GetWindowTextW(window, text, 64);
            search.found = search.found || wcscmp(text, search.caption) == 0;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A form makes its windows only when it is first shown, so that a program starts without
// paying for the forms it has not shown; what was done to its controls until then is on screen.
TEST_F(FormsWin32Test, AFormMakesItsWindowsWhenFirstShownWithWhatWasDoneToItsControls)
{
    Other->Only.hide();
    Other->Note.set_text("Заметка");
    EXPECT_FALSE(has_window_captioned(L"Other"));
    Other->show();
    EXPECT_TRUE(has_window_captioned(L"Other"));
    EXPECT_FALSE(IsWindowVisible(window(Other->Only)));
    EXPECT_EQ(forms::testing::shown_text(Other->Note), "Заметка");
    EXPECT_EQ(GetFocus(), window(Other->Note));
}

std::wstring text_of(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// How far from its left the ink of what the context shows in the area reaches: one past the
// rightmost dark pixel.
LONG ink_reach(HDC context, LONG width, LONG height)
{
    LONG reach = 0;
    for (LONG x = 0; x < width; ++x)
        for (LONG y = 0; y < height; ++y)
            if (GetRValue(GetPixel(context, x, y)) < 128)
                reach = x + 1;
    return reach;
}

// The ink's reach of the label's text drawn whole in the label's font, on a page wide enough.
LONG reach_drawn_whole(HWND label)
{
    const std::wstring text = text_of(label);
    RECT area;
    GetClientRect(label, &area);
    const LONG width = 2 * area.right + 40;
    HDC screen = GetDC(nullptr);
    HDC page = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, area.bottom);
    HGDIOBJ previous_bitmap = SelectObject(page, bitmap);
    HGDIOBJ previous_font =
        SelectObject(page, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    RECT whole {0, 0, width, area.bottom};
    FillRect(page, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(page, RGB(0, 0, 0));
    SetBkMode(page, TRANSPARENT);
    DrawTextW(
        page, text.c_str(), static_cast<int>(text.size()), &whole, DT_LEFT | DT_NOPREFIX | DT_SINGLELINE);
    const LONG reach = ink_reach(page, width, area.bottom);
    SelectObject(page, previous_font);
    SelectObject(page, previous_bitmap);
    DeleteObject(bitmap);
    DeleteDC(page);
    ReleaseDC(nullptr, screen);
    return reach;
}

// The ink's reach of the label as it is on screen.
LONG reach_on_screen(HWND label)
{
    UpdateWindow(GetParent(label));
    RECT area;
    GetClientRect(label, &area);
    HDC context = GetDC(label);
    const LONG reach = ink_reach(context, area.right, area.bottom);
    ReleaseDC(label, context);
    return reach;
}

// A label grows to its text within its form, and a text too wide for the form gets a smaller
// font rather than lose its last letters at the form's edge.
TEST_F(FormsWin32Test, ALabelsTextFitsTheLabelAndTheLabelFitsItsForm)
{
    Headings->show();
    RECT form;
    GetClientRect(window(*Headings), &form);
    for (const forms::Label* label :
        {&Headings->Heading, &Headings->Longer, &Headings->Growing, &Headings->Roomy}) {
        SCOPED_TRACE(forms::testing::shown_text(*label));
        HWND handle = window(*label);
        RECT area;
        GetWindowRect(handle, &area);
        MapWindowPoints(nullptr, window(*Headings), reinterpret_cast<POINT*>(&area), 2);
        EXPECT_EQ(reach_on_screen(handle), reach_drawn_whole(handle));
        EXPECT_LE(area.right, form.right);
    }
}

// Answers the message box that is up, once the box's own loop runs, and notes what it was.
HWND box_owner = nullptr;
std::wstring box_caption;

void CALLBACK answer_box(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    HWND box = GetActiveWindow();
    box_owner = GetWindow(box, GW_OWNER);
    wchar_t caption[64] = {};
    GetWindowTextW(box, caption, 64);
    box_caption = caption;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST_F(FormsWin32Test, AMessageBoxBelongsToTheActiveFormAndGivesTheFocusBack)
{
    forms::testing::set_message_observer({});
    Main->Counting.set_focus();
    SetTimer(nullptr, 0, 50, answer_box);
    forms::show_message("Нет данных");
    EXPECT_EQ(box_owner, window(*Main));
    EXPECT_EQ(box_caption, L"forms_test");
    EXPECT_EQ(GetFocus(), window(Main->Counting));
}

TEST_F(FormsWin32Test, EnterAndSpacePressTheFocusedButtonAndTabGoesOn)
{
    int code = run_program([this] {
        Main->Counting.set_focus();
        HWND button = window(Main->Counting);
        PostMessageW(button, WM_KEYDOWN, VK_RETURN, 0);
        PostMessageW(button, WM_KEYDOWN, VK_SPACE, 0);
        PostMessageW(button, WM_KEYUP, VK_SPACE, 0);
        PostMessageW(button, WM_KEYDOWN, VK_TAB, 0);
        PostMessageW(window(*Main), WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Main->presses, 2);
    EXPECT_TRUE(Main->Field.focused());
}

} // namespace
