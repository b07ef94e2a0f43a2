// The form library's front end: what every back end does alike, on the functions of
// form_backend.h.

#include "forms.h"

#include "form_backend.h"
#include "form_rules.h"
#include "forms_testing.h"

#include <string>
#include <utility>

namespace forms {

// What the front end keeps for one application. Members end in reverse order, so the native
// toolkit is ended while title still exists.
struct Application::Toolkit {
    Toolkit(int& argc, char** argv, std::string_view title)
        : title(title), native(backend::start(argc, argv, title))
    {
    }

    // The application being run; message boxes and close boxes go to it.
    static Application* current;

    std::string title;
    backend::NativeToolkit native;
    testing::MessageObserver message_observer;
    bool quitting = false; // the main form has closed, and no form is to come back
};

Application* Application::Toolkit::current = nullptr;

Application* detail::Access::application()
{
    return Application::Toolkit::current;
}

Application::Toolkit* detail::Access::toolkit()
{
    Application* application = Application::Toolkit::current;
    return application ? application->toolkit.get() : nullptr;
}

namespace {

void show_box(MessageKind kind, std::string_view text)
{
    // An observer gets the bare text without a caption, and nothing appears on screen. With no
    // application the box is still shown, with an empty caption unless the kind is information.
    auto* toolkit = detail::Access::toolkit();
    if (toolkit && toolkit->message_observer) {
        toolkit->message_observer(kind, std::string(text));
        return;
    }
    backend::show_box_on_screen(kind, rules::message_caption(kind, toolkit ? toolkit->title : ""), text);
}

} // namespace

Application::Application(int& argc, char** argv, std::string_view title)
    : toolkit(std::make_unique<Toolkit>(argc, argv, title))
{
    // Set once the toolkit is complete, so while backend::start runs Access::application still
    // gives null.
    Toolkit::current = this;
}

Application::~Application()
{
    // The forms go first, while current and the toolkit are still there for whatever their windows
    // call as they end.
    forms.clear();
    Toolkit::current = nullptr;
}

void Application::adopt(std::unique_ptr<Form> form)
{
    forms.push_back(std::move(form));
}

int Application::run()
{
    // The first form adopted is the main one; with no forms the loop runs all the same.
    if (!forms.empty())
        forms.front()->show();
    return backend::run_loop();
}

void show_message(std::string_view text)
{
    show_box(MessageKind::plain, text);
}

void show_information(std::string_view text)
{
    show_box(MessageKind::information, text);
}

void testing::set_message_observer(MessageObserver observer)
{
    // Without an application there is nowhere to keep the observer, and it is dropped.
    if (auto* toolkit = detail::Access::toolkit())
        toolkit->message_observer = std::move(observer);
}

void front::close_box(detail::FormWindow& window)
{
    Application* application = detail::Access::application();
    auto* toolkit = detail::Access::toolkit();
    if (!application || !toolkit)
        return;
    const auto& forms = detail::Access::forms(*application);
    if (!forms.empty() && &detail::Access::window(*forms.front()) == &window) {
        // Set before quit, so that a close box handled while the program ends hides its form
        // without bringing the main one back.
        toolkit->quitting = true;
        backend::quit(window);
        return;
    }
    // Hidden before the check below, which asks each form whether it is visible and would
    // otherwise still count this one.
    backend::hide_window(window);
    if (!toolkit->quitting)
        rules::keep_a_window_shown(forms);
}

void front::run_handler(const ClickHandler& handler)
{
    // Passing this show_box sends the error box to the observer too, when one is set.
    rules::run_handler(handler, show_box);
}

} // namespace forms
