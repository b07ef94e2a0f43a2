/*
 * Answers the tests' questions about forms and controls from the Qt widgets behind the handles.
 * Going through window_of and widget_of makes a form's widgets when they do not exist yet, so a
 * question alone ends the state in which its controls are only planned. Rectangles hold left, top,
 * width and height.
 */
#include "forms_testing.h"

#include "forms_qt.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace forms::testing {

namespace {

Rect rect_of(const QRect& area)
{
    return {area.left(), area.top(), area.width(), area.height()};
}

} // namespace

Rect outer_rect(const Form& form)
{
    return rect_of(qt::window_of(form)->frameGeometry());
}

Rect client_rect(const Form& form)
{
    return rect_of(qt::window_of(form)->geometry());
}

// Relative to the form's client area, as the widget is a child of the form's window.
Rect control_rect(const Control& control)
{
    return rect_of(qt::widget_of(control)->geometry());
}

int font_height(const Form& form)
{
    return qt::window_of(form)->font().pixelSize();
}

int font_height(const Control& control)
{
    return qt::widget_of(control)->font().pixelSize();
}

std::string shown_text(const Control& control)
{
    QWidget* widget = qt::widget_of(control);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text().toStdString();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title().toStdString();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text().toStdString();
    // A bevel or an image has no text to show.
    return {};
}

std::vector<const Control*> tab_cycle(const Control& from, const std::vector<const Control*>& controls)
{
    QWidget* start = qt::widget_of(from);
    QWidget* window = start->window();
    std::vector<const Control*> stops;
    // Walk the chain as Tab does: only widgets that take the focus by Tab count.
    QWidget* stop = start;
    // The chain is a ring; the condition comes last because the walk begins where it ends.
    do {
        if (stop != window && (stop->focusPolicy() & Qt::TabFocus)) {
            const Control* known = nullptr;
            for (const Control* control : controls)
                if (qt::widget_of(*control) == stop)
                    known = control;
            // A stop that is not among the given controls is kept as null, so it still shows in
            // the order.
            stops.push_back(known);
        }
        stop = stop->nextInFocusChain();
    } while (stop != start);
    return stops;
}

void press_close_box(const Form& form)
{
    qt::window_of(form)->close();
}

} // namespace forms::testing
