#ifndef DRIVE_TEST_H
#define DRIVE_TEST_H

// What the tests that drive a windowed program from outside share: the program started afresh
// for each test in a scratch folder of its own, and the forms and controls as they are laid out.

#include "window_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace drive_test {

namespace fs = std::filesystem;
using window_driver::Box;
using window_driver::Form;

// A form as it is laid out: caption, place on the screen, outer size, pixels per inch.
struct FormLayout {
    const wchar_t* caption;
    Box outer;
    int pixels_per_inch;
};

// A control as it is laid out: window class, caption, place and size in the form's pixels.
struct ControlLayout {
    const wchar_t* window_class;
    const wchar_t* caption;
    Box box;
};

// The classic frame that a form's outer size includes: what is left is its client area.
constexpr int frame_width = 8;
constexpr int frame_height = 27;

class DriveTest : public ::testing::Test {
protected:
    explicit DriveTest(fs::path executable) : executable(std::move(executable)) { }

    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display to show windows on: ./demos test --windows starts one";
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::current_path() / "driven" / executable.stem() / test->name();
        fs::remove_all(folder);
        fs::create_directories(folder);
        SeedFolder();
        program = std::make_unique<window_driver::Program>(executable, folder);
    }

    // Puts into the folder what the program finds there when it starts.
    virtual void SeedFolder() { }

    // Waits until the form is shown, and returns it.
    Form shown(const FormLayout& layout) const
    {
        return Form(window_driver::wait_for_window(*program, layout.caption), layout.pixels_per_inch);
    }

    bool is_form_shown(const FormLayout& layout) const
    {
        auto window = window_driver::find_window(*program, layout.caption);
        return window && window_driver::is_shown(*window);
    }

    // Whether the program's form with the caption is hidden, or becomes so within a wait.
    bool becomes_hidden(const FormLayout& layout) const
    {
        return window_driver::wait_until([&] {
            auto window = window_driver::find_window(*program, layout.caption);
            return window && !window_driver::is_shown(*window);
        });
    }

    // The form lies where it is laid out, and its client area is its outer size less the
    // classic frame, scaled to the screen; each control is at its place with its caption.
    static void expect_layout(
        const Form& form, const FormLayout& layout, std::initializer_list<ControlLayout> controls)
    {
        EXPECT_EQ(form.caption(), layout.caption);
        RECT client {};
        GetClientRect(form.handle(), &client);
        Box outer = form.outer();
        Box client_size =
            form.scaled({0, 0, layout.outer.width - frame_width, layout.outer.height - frame_height});
        EXPECT_EQ((Box {outer.left, outer.top, client.right, client.bottom}),
            (Box {layout.outer.left, layout.outer.top, client_size.width, client_size.height}));
        for (const ControlLayout& control : controls) {
            SCOPED_TRACE(window_driver::describe(control.box));
            HWND window = form.control(control.window_class, control.box);
            EXPECT_EQ(window_driver::text_of(window), control.caption);
            Box place = form.place_of(window);
            Box laid_out = form.scaled(control.box);
            EXPECT_EQ(place.height, laid_out.height);
            // A label grows to the width of its text.
            if (control.window_class == std::wstring_view(L"Static") && *control.caption)
                EXPECT_GE(place.width, laid_out.width);
            else
                EXPECT_EQ(place.width, laid_out.width);
        }
    }

    fs::path executable;
    fs::path folder;
    std::unique_ptr<window_driver::Program> program;
};

} // namespace drive_test

// GoogleTest shows a failed comparison of boxes and wide texts readably.
namespace window_driver {
inline void PrintTo(const Box& box, std::ostream* out)
{
    *out << describe(box);
}
} // namespace window_driver

#endif
