#ifndef WIDGET_TEST_H
#define WIDGET_TEST_H

// For tests only: the fixture of every test that drives real forms through their widgets. It
// keeps the toolkit out of the tests; a test that looks at what the windows show includes
// forms_testing.h.

#include "forms/forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace forms::testing {

using Message = std::pair<MessageKind, std::string>;

// A place in a control, in pixels from its top left corner.
struct Spot {
    int x;
    int y;
};

// Each test gets an application object of its own: with Qt, on its offscreen platform, so that no
// display is needed and every screen has the same density; with the Windows API, on the display
// of the test run. Every message box goes to messages instead of the screen. A derived fixture
// creates its forms after SetUp and shows its main form.
class WidgetTest : public ::testing::Test {
protected:
    explicit WidgetTest(std::string program);
    void SetUp() override;
    void TearDown() override;

    // Click a control as a user would, in its middle or at the spot given; only what is on screen
    // can be clicked.
    static void click(const Control& control);
    static void click(const Control& control, Spot where);

    // Runs the message loop as the program's main does, with action taken as soon as it runs;
    // returns the program's exit code, or 99 when the loop has not ended after five seconds.
    int run_program(std::function<void()> action);

    // The messages shown since the last call, in order.
    std::vector<Message> take_messages() { return std::exchange(messages, {}); }

private:
    // What the back end's toolkit needs before each test's application is made.
    static void prepare_toolkit();

    // The command line of the program under test; for Qt it chooses the offscreen platform. The
    // application keeps these to its end, so they come before it.
    std::string program;
    char platform_option[10] = "-platform";
    char platform_name[10] = "offscreen";
    int argc = 3;
    char* argv[4] = {program.data(), platform_option, platform_name, nullptr};

protected:
    std::unique_ptr<Application> application;
    std::vector<Message> messages;
};

} // namespace forms::testing

#endif
