#include "widget_test.h"

#include <QTest>
#include <QWidget>

namespace forms::testing {

WidgetTest::WidgetTest(std::string program) : program(std::move(program))
{
}

void WidgetTest::SetUp()
{
    set_raise_on_show(false);
    application = std::make_unique<Application>(argc, argv, program);
    set_message_observer(
        [this](MessageKind kind, const std::string& text) { messages.emplace_back(kind, text); });
}

void WidgetTest::TearDown()
{
    set_message_observer({});
    application.reset();
}

void WidgetTest::click(const Control& control, QPoint where)
{
    QWidget* widget = widget_of(control);
    ASSERT_TRUE(widget->isVisible()) << "the control is not on screen";
    QTest::mouseClick(widget, Qt::LeftButton, {}, where);
}

} // namespace forms::testing
