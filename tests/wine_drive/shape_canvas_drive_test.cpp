// shape_canvas.exe under Wine, used as a person uses it: its controls read from outside its
// process, real clicks on its radio buttons and its drawing area, the Tab key, and the three
// ways to end it.

#include "drive_test.h"

#include <functional>
#include <vector>

namespace {

using namespace drive_test;
using namespace window_driver;

const FormLayout main_form {L"graph.red.", {142, 142, 544, 375}, 96};
constexpr Box bevel {24, 24, 313, 289};
constexpr Box image {40, 40, 281, 257};
constexpr Box exit_button {368, 280, 81, 33};
constexpr Box radio_group {368, 136, 81, 81};
// Given from the form's client corner, although the button lies inside the radio group's box: the
// group's corner 368,136 plus 8,24 gives 376,160.
constexpr Box circle {376, 160, 65, 17};
constexpr Box line {376, 192, 65, 17};

class ShapeCanvasTest : public DriveTest {
protected:
    ShapeCanvasTest() : DriveTest(PROGRAM_EXE) { }
};

TEST_F(ShapeCanvasTest, ShowsItsControlsWithNoFigureChosenAndTabsInTheirOrder)
{
    Form form = shown(main_form);
    expect_layout(form, main_form,
        {{L"Static", L"", bevel}, {L"Static", L"", image}, {L"Button", L"Exit", exit_button},
            {L"Button", L"Figure type", radio_group}, {L"Button", L"Circle", circle},
            {L"Button", L"Line", line}});
    EXPECT_FALSE(is_checked(form.control(L"Button", circle)));
    EXPECT_FALSE(is_checked(form.control(L"Button", line)));

    const std::vector<HWND> order {form.control(L"Button", exit_button), form.control(L"Button", radio_group),
        form.control(L"Button", circle), form.control(L"Button", line)};
    // The count of 4 includes the starting button, so three further stops are asked for, without
    // moving the focus.
    EXPECT_EQ(tab_order(form.handle(), order[0], 4), order);
    // Keys go to whichever control has the focus, so the walk starts only once Exit has it; the
    // wait after each Tab keeps the next press from overtaking the last.
    ASSERT_TRUE(wait_until([&] { return focus_of(*program) == order[0]; }));
    for (std::size_t stop = 1; stop < order.size(); ++stop) {
        press(VK_TAB);
        EXPECT_TRUE(wait_until([&] { return focus_of(*program) == order[stop]; })) << "Tab number " << stop;
    }
}

TEST_F(ShapeCanvasTest, ChoosingAFigureChecksOnlyItAndTheDrawingAreaDoesNothing)
{
    Form form = shown(main_form);
    HWND circle_button = form.control(L"Button", circle);
    HWND line_button = form.control(L"Button", line);
    form.click(circle);
    EXPECT_TRUE(wait_until([&] { return is_checked(circle_button); }));
    form.click(line);
    EXPECT_TRUE(wait_until([&] { return is_checked(line_button); }));
    EXPECT_FALSE(is_checked(circle_button));

    form.click(image);
    settle();
    EXPECT_TRUE(is_checked(line_button));
    EXPECT_FALSE(is_checked(circle_button));
    EXPECT_TRUE(form.visible());
    // A wait of 0 only looks. An optional that holds an exit code is true even when the code is 0,
    // so this fails however the program ended.
    EXPECT_FALSE(program->wait_for_exit(0));
}

TEST_F(ShapeCanvasTest, TheExitButtonTheSpaceKeyAndTheCloseBoxEachEndTheProgram)
{
    struct Ending {
        const char* name;
        std::function<void(const Form&)> act;
    };
    const Ending endings[] = {
        {"a click on Exit", [](const Form& form) { form.click(exit_button); }},
        {"Space on Exit, which has the focus", [](const Form&) { press(VK_SPACE); }},
        {"the close box", [](const Form& form) { form.click_close_box(); }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        // The first round can use a program that is already there; the reset at the end of a round
        // empties the pointer, so the next round starts its own.
        if (!program)
            program = std::make_unique<Program>(executable, folder);
        Form form = shown(main_form);
        // Space acts on the focused control, so the round goes on only when Exit has the focus.
        ASSERT_TRUE(wait_until([&] { return focus_of(*program) == form.control(L"Button", exit_button); }));
        ending.act(form);
        // A program still running after the wait gives an empty optional, which is unequal to 0,
        // so it fails here just as a wrong exit code does.
        EXPECT_EQ(program->wait_for_exit(), 0u);
        program.reset();
    }
}

} // namespace
