#include "widget_test.h"

#include "forms_qt.h"
#include "widget_test_qt.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace forms::testing {

// Qt's offscreen platform cannot stack windows and warns at every try to raise one.
void WidgetTest::prepare_toolkit()
{
    qt::set_raise_on_show(false);
}

namespace {

void click_at(const Control& control, QPoint where)
{
    QWidget* widget = qt::widget_of(control);
    ASSERT_TRUE(widget->isVisible()) << "the control is not on screen";
    QTest::mouseClick(widget, Qt::LeftButton, {}, where);
}

} // namespace

void WidgetTest::click(const Control& control)
{
    click_at(control, {}); // a null point is the middle
}

void WidgetTest::click(const Control& control, Spot where)
{
    click_at(control, {where.x, where.y});
}

int WidgetTest::run_program(std::function<void()> action)
{
    QTimer::singleShot(0, std::move(action));
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    return application->run();
}

} // namespace forms::testing
