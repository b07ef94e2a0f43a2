#ifndef FORM_RULES_H
#define FORM_RULES_H

// What every back end of the form library does alike, whatever draws the windows: the scaling of
// a layout to the screen, the classic frame a form's outer size includes, the captions of the
// message boxes, the guard around a click handler, and the main form that comes back when no form
// is left on screen.

#include "forms/forms.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace forms::rules {

// A form's outer size includes the classic frame: 4 pixels on each side and a caption of 19, at
// 96 pixels per inch. What is left is the client area the controls are placed in.
constexpr int frame_width = 4 + 4;
constexpr int frame_height = 4 + 19 + 4;

// A form closed by its close box may leave no form on screen while the program goes on running;
// then the main form, the first of forms, comes back, so that the user can still end it.
void keep_a_window_shown(const std::vector<std::unique_ptr<Form>>& forms);

// Converts pixels laid out at from_ppi to pixels at to_ppi, rounding to the nearest.
int scaled(int pixels, int from_ppi, int to_ppi);

// The caption of a message box of the given kind in the program named title.
std::string message_caption(MessageKind kind, std::string_view title);

using ShowBox = std::function<void(MessageKind kind, std::string_view text)>;

// Runs a click handler. An exception that leaves it is shown by show_box as an error and goes no
// further: it must never unwind through the toolkit's frames.
void run_handler(const ClickHandler& handler, const ShowBox& show_box);

} // namespace forms::rules

#endif
