#ifndef FORMS_TESTING_H
#define FORMS_TESTING_H

// For tests only: where the message boxes go, and what the screen shows of the forms, asked of
// the toolkit's real windows and not of the library's own memory. The front end keeps the
// observer; each back end answers the rest in a test-support source of its own.

#include "forms.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace forms::testing {

using MessageObserver = std::function<void(MessageKind kind, const std::string& text)>;

// While an observer is set, the application's message boxes, the error box included, go to it
// and not on screen. An application starts without one.
void set_message_observer(MessageObserver observer);

// A place and a size in screen pixels: left, top, width, height.
using Rect = std::array<int, 4>;

// A form's window on the screen, frame included.
Rect outer_rect(const Form& form);

// A form's client area: its place on the screen and its size.
Rect client_rect(const Form& form);

// A control's place in its form's client area, and its size.
Rect control_rect(const Control& control);

// The character height of the font a form or a control draws its text with, in screen pixels.
int font_height(const Form& form);
int font_height(const Control& control);

// The text a control shows: a button's or a label's caption, a group's title, an edit's text.
std::string shown_text(const Control& control);

// The controls that Tab visits, starting with from and ending before Tab comes back to it. Each
// stop is the one of controls that it is, or null when it is none of them.
std::vector<const Control*> tab_cycle(const Control& from, const std::vector<const Control*>& controls);

// Closes a form as its close box does.
void press_close_box(const Form& form);

} // namespace forms::testing

#endif
