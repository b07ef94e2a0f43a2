#ifndef WIDGET_TEST_QT_H
#define WIDGET_TEST_QT_H

// What the Qt widget-test fixture tells the back end, for tests only.

namespace forms::qt {

// Whether showing a form also brings it to the front, as it does unless told otherwise. Qt's
// offscreen platform cannot stack windows and warns at every try, so tests there turn it off.
void set_raise_on_show(bool raise);

} // namespace forms::qt

#endif
