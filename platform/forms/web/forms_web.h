#ifndef FORMS_WEB_H
#define FORMS_WEB_H

// For the page back end's own test support and its program's tests: the page's elements behind
// the handles, and the message loop's queue.

#include "forms.h"

#include <functional>

namespace forms::web {

// The handle of the element behind a form or a control, as the page's side knows it.
int handle_of(const Form& form);
int handle_of(const Control& control);

// Handles at once what the user did and the loop has not yet taken.
void handle_pending_events();

// Runs task from the message loop once it runs, and ends the loop with code when it is still
// running after milliseconds.
void post_task(std::function<void()> task);
int end_loop_after(int milliseconds, int code);
void cancel_end_of_loop(int timer);

} // namespace forms::web

#endif
