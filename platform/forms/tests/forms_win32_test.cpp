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

// The register's heading, laid out for a face narrower than the system's, beside a label that
// only grows and one that needs no more room.
class HeadingForm : public forms::Form {
public:
    HeadingForm() : Form("Heading", {222, 331, 333, 272}, {120, 14}) { }
    forms::Label Heading {*this, "Информация о печатных изданиях", {20, 20, 264, 20}, 17};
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

LONG text_width_in(HWND label)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(label)), L'\0');
    GetWindowTextW(label, text.data(), static_cast<int>(text.size()) + 1);
    HDC context = GetDC(label);
    HGDIOBJ previous = SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE extent {};
    GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(context, previous);
    ReleaseDC(label, context);
    return extent.cx;
}

// A label grows to its text within its form, and a text too wide for the form gets a smaller
// font rather than lose its last letters at the form's edge.
TEST_F(FormsWin32Test, ALabelsTextFitsTheLabelAndTheLabelFitsItsForm)
{
    Headings->show();
    RECT form;
    GetClientRect(window(*Headings), &form);
    const struct {
        const forms::Label& label;
        int font_height; // 0: smaller than planned
    } labels[] {{Headings->Heading, 0}, {Headings->Growing, 11}, {Headings->Roomy, 11}};
    for (const auto& [label, font_height] : labels) {
        SCOPED_TRACE(forms::testing::shown_text(label));
        HWND handle = window(label);
        RECT area;
        GetWindowRect(handle, &area);
        MapWindowPoints(nullptr, window(*Headings), reinterpret_cast<POINT*>(&area), 2);
        EXPECT_LE(text_width_in(handle), area.right - area.left);
        EXPECT_LE(area.right, form.right);
        if (font_height)
            EXPECT_EQ(forms::testing::font_height(label), font_height);
        else
            EXPECT_LT(forms::testing::font_height(label), 14);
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
