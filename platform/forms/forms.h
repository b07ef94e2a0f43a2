#ifndef FORMS_H
#define FORMS_H

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A small form library for the windowed programs, kept at arm's length from the toolkit under it.
//
// A form is a class derived from Form that declares its controls as members, each with its
// caption, its place and size, and its click handler. Controls are handles: they cannot be
// copied, and the form's window owns what is behind them. Texts are UTF-8. Places and sizes
// are pixels as the form was laid out; the library scales them to the screen's density.
namespace forms {

namespace detail {
class FormWindow;
class Peer;
struct Access;
} // namespace detail

// Left and top corner, width and height, in pixels.
struct Bounds {
    int left;
    int top;
    int width;
    int height;
};

// How a form was laid out: its pixels per inch and its font height in pixels at that density.
struct Layout {
    int pixels_per_inch;
    int font_height;
};

using ClickHandler = std::function<void()>;

class Form {
public:
    // outer is the window's place on the screen and its outer size, frame included.
    Form(std::string_view caption, Bounds outer, Layout layout);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    void show();
    void hide();
    // Closes the form as its close box does: the main form ends the program, any other hides.
    void close();
    bool visible() const;
    std::string caption() const;

private:
    friend struct detail::Access;
    std::unique_ptr<detail::FormWindow> window;
};

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    void show();
    void hide();
    // Shown by its own flag, whether or not its form is on screen.
    bool visible() const;
    // Puts the keyboard focus here and brings the form to the front.
    void set_focus();
    bool focused() const;

protected:
    explicit Control(std::unique_ptr<detail::Peer> peer);

private:
    friend struct detail::Access;
    std::unique_ptr<detail::Peer> peer;
};

class Button : public Control {
public:
    Button(Form& owner, std::string_view caption, Bounds bounds, ClickHandler on_click = {});
};

// A single-line edit field. Its click handler runs on every click into it, also on one that
// only moves the caret.
class Edit : public Control {
public:
    Edit(Form& owner, Bounds bounds, ClickHandler on_click = {});
    std::string text() const;
    void set_text(std::string_view text);
    void clear() { set_text({}); }
};

// A static text. font_height, in the form's pixels, replaces the form's font height when given.
class Label : public Control {
public:
    Label(Form& owner, std::string_view caption, Bounds bounds, int font_height = 0);
};

// A lowered frame around an area of the form.
class Bevel : public Control {
public:
    Bevel(Form& owner, Bounds bounds);
};

// An area for a picture; it shows nothing until something is drawn on it.
class Image : public Control {
public:
    Image(Form& owner, Bounds bounds);
};

// A titled frame for radio buttons that are placed on the form over it.
class RadioGroup : public Control {
public:
    RadioGroup(Form& owner, std::string_view caption, Bounds bounds);
};

// Radio buttons of one form exclude each other; at start none is checked.
class RadioButton : public Control {
public:
    RadioButton(Form& owner, std::string_view caption, Bounds bounds, ClickHandler on_click = {});
    bool checked() const;
};

// A message box with one OK button: plain, or with the information sign.
void show_message(std::string_view text);
void show_information(std::string_view text);

// The kinds of message box: the two above, and the error box of a failed click handler.
enum class MessageKind { plain, information, error };

// True when there is a screen to show windows on: a display that opens, or a platform that needs
// none.
bool display_available();

// Prints a one-line message for a program started without a display; returns its exit code.
int report_no_display(std::string_view program);

// The program's application object. It creates the forms in order, makes the first one the
// main window, and runs the message loop until the main window closes. An exception that
// leaves a click handler is shown in the error box and the program goes on.
class Application {
public:
    Application(int& argc, char** argv, std::string_view title);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Creates a form of type T, owned by the application, and points form at it.
    template<class T> void create_form(T*& form)
    {
        auto created = std::make_unique<T>();
        form = created.get();
        adopt(std::move(created));
    }

    // Shows the main form and runs the message loop; returns the program's exit code.
    int run();

private:
    friend struct detail::Access;
    void adopt(std::unique_ptr<Form> form);

    struct Toolkit;
    std::unique_ptr<Toolkit> toolkit;
    std::vector<std::unique_ptr<Form>> forms;
};

} // namespace forms

#endif
