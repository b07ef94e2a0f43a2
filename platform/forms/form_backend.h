#ifndef FORM_BACKEND_H
#define FORM_BACKEND_H

// What a back end of the form library provides, and what the shared front end (forms.cpp) gives it
// in return. A back end lives in a folder of its own (qt/, win32/) and is chosen at link time.
//
// Besides the functions below, a back end defines detail::FormWindow and detail::Peer, the
// native window of a form and of a control, and with them the members of Form, Control and each
// kind of control that forms.h declares: each control's constructor makes its native peer. It
// defines display_available and report_no_display too, as its platform knows whether there is a
// screen.

#include "forms.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

namespace backend {

// The back end's own state for one application: its toolkit, started and ended with it.
struct Native;
struct EndNative {
    // Ends the toolkit that start started.
    void operator()(Native* native) const;
};
using NativeToolkit = std::unique_ptr<Native, EndNative>;

// Starts the toolkit for the program named title, with the program's command line.
NativeToolkit start(int& argc, char** argv, std::string_view title);

// Runs the message loop until quit ends it; returns the program's exit code.
int run_loop();

// Hides the main form's window as it closes, and makes run_loop return 0.
void quit(detail::FormWindow& main_window);

// Shows a modal message box of the given kind over the active form, and returns when it is closed.
void show_box_on_screen(MessageKind kind, const std::string& caption, std::string_view text);

// Hides a form's window, as its close box does to any form but the main one.
void hide_window(detail::FormWindow& window);

// The screen's density in pixels per inch, which the forms are scaled to.
int screen_pixels_per_inch();

} // namespace backend

namespace detail {

// The front end's way into the classes of forms.h, for the front end and the back ends alike.
struct Access {
    static FormWindow& window(const Form& form) { return *form.window; }
    static Peer& peer(const Control& control) { return *control.peer; }

    // The application being run, or null when there is none.
    static Application* application();
    // Its toolkit: the front end's state for it.
    static Application::Toolkit* toolkit();
    static const std::vector<std::unique_ptr<Form>>& forms(const Application& application)
    {
        return application.forms;
    }
};

} // namespace detail

// What the front end does for the back ends.
namespace front {

// What a form's close box does: the main form ends the program, any other hides, and when no
// form is left on screen the main form comes back.
void close_box(detail::FormWindow& window);

// Runs a click handler; an exception that leaves it is shown in the error box and goes no further.
void run_handler(const ClickHandler& handler);

} // namespace front

} // namespace forms

#endif
