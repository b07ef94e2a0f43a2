// The form library in the page: the elements live on the page's side (forms_web.js), and this
// side keeps the click handlers and speaks the front end's contract. Texts cross over as UTF-8.

#include "forms_web.h"

#include "form_backend.h"
#include "form_rules.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

// The page's side, in forms_web.js.
extern "C" {
int forms_web_create_form(const char* caption, int left, int top, int outer_width, int outer_height,
    int client_width, int client_height, int font_height);
int forms_web_create_control(
    int form, int kind, const char* caption, int left, int top, int width, int height, int font_height);
void forms_web_destroy(int handle);
void forms_web_set_visible(int handle, int visible);
int forms_web_visible(int handle);
char* forms_web_caption(int handle);
void forms_web_set_focus(int handle);
int forms_web_focused(int handle);
char* forms_web_text(int handle);
void forms_web_set_text(int handle, const char* text);
int forms_web_checked(int handle);
int forms_web_next_event(int* handle);
int forms_web_take_event(int* handle);
void forms_web_post(int kind, int handle);
void forms_web_message_box(int sign, const char* caption, const char* text);
void forms_web_forget_events();
int forms_web_end_loop_after(int milliseconds, int code);
void forms_web_cancel_timer(int timer);
}

namespace forms {

namespace web {

namespace {

// The kinds of event of the page's queue, as forms_web.js numbers them.
enum Event { click = 1, close_box = 2, task = 3, quit = 4 };

// The kinds of control the page makes, as forms_web.js numbers them.
enum Kind { button, edit, label, bevel, image, group, radio };

// The loop's state: whether it is to end, and with what code.
bool loop_ends = false;
int exit_code = 0;

// What the loop dispatches to: the click handlers and the forms, by the handle of their element.
std::unordered_map<int, ClickHandler> click_handlers;
std::unordered_map<int, detail::FormWindow*> form_of_handle;
std::function<void()> pending_task;

// A text from the page's side, whose copy this side frees.
std::string taken_text(char* text)
{
    std::string taken = text ? text : "";
    std::free(text);
    return taken;
}

} // namespace

} // namespace web

using web::Kind;
using web::taken_text;

namespace detail {

class FormWindow {
public:
    FormWindow(std::string_view caption, Bounds outer, Layout layout)
        : layout(layout), pixels_per_inch(backend::screen_pixels_per_inch())
    {
        int client_width = scaled(outer.width - rules::frame_width);
        int client_height = scaled(outer.height - rules::frame_height);
        handle = forms_web_create_form(std::string(caption).c_str(), outer.left, outer.top,
            client_width + rules::frame_width, client_height + rules::frame_height, client_width,
            client_height, scaled(layout.font_height));
        web::form_of_handle[handle] = this;
    }
    ~FormWindow()
    {
        web::form_of_handle.erase(handle);
        forms_web_destroy(handle);
    }
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    // Converts the form's pixels to the page's.
    int scaled(int pixels) const { return rules::scaled(pixels, layout.pixels_per_inch, pixels_per_inch); }

    int handle;

private:
    Layout layout;
    int pixels_per_inch;
};

class Peer {
public:
    Peer(Form& owner, Kind kind, std::string_view caption, Bounds bounds, ClickHandler on_click = {},
        int font_height = 0)
    {
        FormWindow& form = Access::window(owner);
        handle = forms_web_create_control(form.handle, kind, std::string(caption).c_str(),
            form.scaled(bounds.left), form.scaled(bounds.top), form.scaled(bounds.width),
            form.scaled(bounds.height), font_height > 0 ? form.scaled(font_height) : 0);
        if (on_click)
            web::click_handlers[handle] = std::move(on_click);
    }
    ~Peer()
    {
        web::click_handlers.erase(handle);
        forms_web_destroy(handle);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    int handle;
};

} // namespace detail

using detail::Access;

namespace web {

namespace {

void handle_event(int kind, int handle)
{
    switch (kind) {
    case Event::click:
        if (auto handler = click_handlers.find(handle); handler != click_handlers.end())
            front::run_handler(ClickHandler(handler->second)); // a copy: the handler may end its control
        break;
    case Event::close_box:
        if (auto form = form_of_handle.find(handle); form != form_of_handle.end())
            front::close_box(*form->second);
        break;
    case Event::task:
        front::run_handler(std::exchange(pending_task, {}));
        break;
    case Event::quit:
        loop_ends = true;
        exit_code = handle;
        break;
    }
}

} // namespace

int handle_of(const Form& form)
{
    return Access::window(form).handle;
}

int handle_of(const Control& control)
{
    return Access::peer(control).handle;
}

void handle_pending_events()
{
    int handle = 0;
    while (int kind = forms_web_take_event(&handle))
        handle_event(kind, handle);
}

void post_task(std::function<void()> task)
{
    pending_task = std::move(task);
    forms_web_post(Event::task, 0);
}

int end_loop_after(int milliseconds, int code)
{
    return forms_web_end_loop_after(milliseconds, code);
}

void cancel_end_of_loop(int timer)
{
    forms_web_cancel_timer(timer);
}

} // namespace web

Form::Form(std::string_view caption, Bounds outer, Layout layout)
    : window(std::make_unique<detail::FormWindow>(caption, outer, layout))
{
}

Form::~Form() = default;

void Form::show()
{
    forms_web_set_visible(window->handle, 1);
}
void Form::hide()
{
    forms_web_set_visible(window->handle, 0);
}
void Form::close()
{
    front::close_box(*window);
}
bool Form::visible() const
{
    return forms_web_visible(window->handle) != 0;
}
std::string Form::caption() const
{
    return taken_text(forms_web_caption(window->handle));
}

Control::Control(std::unique_ptr<detail::Peer> peer) : peer(std::move(peer))
{
}
Control::~Control() = default;

void Control::show()
{
    forms_web_set_visible(peer->handle, 1);
}
void Control::hide()
{
    forms_web_set_visible(peer->handle, 0);
}
bool Control::visible() const
{
    return forms_web_visible(peer->handle) != 0;
}
void Control::set_focus()
{
    forms_web_set_focus(peer->handle);
}
bool Control::focused() const
{
    return forms_web_focused(peer->handle) != 0;
}

Button::Button(Form& owner, std::string_view caption, Bounds bounds, ClickHandler on_click)
    : Control(std::make_unique<detail::Peer>(owner, Kind::button, caption, bounds, std::move(on_click)))
{
}

Edit::Edit(Form& owner, Bounds bounds, ClickHandler on_click)
    : Control(std::make_unique<detail::Peer>(owner, Kind::edit, "", bounds, std::move(on_click)))
{
}

std::string Edit::text() const
{
    return taken_text(forms_web_text(web::handle_of(*this)));
}
void Edit::set_text(std::string_view text)
{
    forms_web_set_text(web::handle_of(*this), std::string(text).c_str());
}

// A label grows to the width of its text, as the course's labels size themselves.
Label::Label(Form& owner, std::string_view caption, Bounds bounds, int font_height)
    : Control(
          std::make_unique<detail::Peer>(owner, Kind::label, caption, bounds, ClickHandler {}, font_height))
{
}

Bevel::Bevel(Form& owner, Bounds bounds)
    : Control(std::make_unique<detail::Peer>(owner, Kind::bevel, "", bounds))
{
}

Image::Image(Form& owner, Bounds bounds)
    : Control(std::make_unique<detail::Peer>(owner, Kind::image, "", bounds))
{
}

RadioGroup::RadioGroup(Form& owner, std::string_view caption, Bounds bounds)
    : Control(std::make_unique<detail::Peer>(owner, Kind::group, caption, bounds))
{
}

RadioButton::RadioButton(Form& owner, std::string_view caption, Bounds bounds, ClickHandler on_click)
    : Control(std::make_unique<detail::Peer>(owner, Kind::radio, caption, bounds, std::move(on_click)))
{
}

bool RadioButton::checked() const
{
    return forms_web_checked(web::handle_of(*this)) != 0;
}

// A page needs no display of its own: there is always one to show the forms on.
bool display_available()
{
    return true;
}

int report_no_display(std::string_view program)
{
    std::fprintf(
        stderr, "%.*s: no page to show the forms in\n", static_cast<int>(program.size()), program.data());
    return 1;
}

struct backend::Native { };

void backend::EndNative::operator()(Native* native) const
{
    delete native;
    forms_web_forget_events();
    web::pending_task = {};
}

backend::NativeToolkit backend::start(int&, char**, std::string_view)
{
    return NativeToolkit(new Native);
}

// Waits for what the user does and handles it, one event after the other, until the main form
// closes.
int backend::run_loop()
{
    web::loop_ends = false;
    web::exit_code = 0;
    while (!web::loop_ends) {
        int handle = 0;
        int kind = forms_web_next_event(&handle);
        web::handle_event(kind, handle);
    }
    return web::exit_code;
}

void backend::quit(detail::FormWindow& main_window)
{
    forms_web_set_visible(main_window.handle, 0);
    web::loop_ends = true;
    web::exit_code = 0;
}

void backend::show_box_on_screen(MessageKind kind, const std::string& caption, std::string_view text)
{
    int sign = kind == MessageKind::information ? 1 : kind == MessageKind::error ? 2 : 0;
    forms_web_message_box(sign, caption.c_str(), std::string(text).c_str());
}

void backend::hide_window(detail::FormWindow& window)
{
    forms_web_set_visible(window.handle, 0);
}

// A page's pixels are CSS pixels, 96 to the inch on every screen.
int backend::screen_pixels_per_inch()
{
    return 96;
}

} // namespace forms
