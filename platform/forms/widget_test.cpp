#include "widget_test.h"

#include "forms_testing.h"

#include <utility>

// What the fixture does alike on both back ends; each back end's own part is in
// qt/widget_test_qt.cpp or win32/widget_test_win32.cpp.
namespace forms::testing {

WidgetTest::WidgetTest(std::string program) : program(std::move(program))
{
}

void WidgetTest::SetUp()
{
    prepare_toolkit();
    application = std::make_unique<Application>(argc, argv, program);
    set_message_observer(
        [this](MessageKind kind, const std::string& text) { messages.emplace_back(kind, text); });
}

void WidgetTest::TearDown()
{
    set_message_observer({});
    application.reset();
}

} // namespace forms::testing
