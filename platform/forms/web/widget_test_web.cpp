#include "widget_test.h"

#include "forms_web.h"

#include <utility>

// The page's side, in forms_testing_web.js.
extern "C" int forms_testing_click(int control, int x, int y);

namespace forms::testing {

// The page needs nothing before an application is made.
void WidgetTest::prepare_toolkit()
{
}

namespace {

// Clicks the control, then handles what the click asked of the program, as its loop would.
void click_at(const Control& control, int x, int y)
{
    ASSERT_TRUE(forms_testing_click(web::handle_of(control), x, y)) << "the control is not on screen";
    web::handle_pending_events();
}

} // namespace

void WidgetTest::click(const Control& control)
{
    click_at(control, -1, -1);
}

void WidgetTest::click(const Control& control, Spot where)
{
    click_at(control, where.x, where.y);
}

int WidgetTest::run_program(std::function<void()> action)
{
    int limit = web::end_loop_after(5000, 99);
    web::post_task(std::move(action));
    int code = application->run();
    web::cancel_end_of_loop(limit);
    return code;
}

} // namespace forms::testing
