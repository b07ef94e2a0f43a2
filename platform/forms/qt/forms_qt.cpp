// The form library on Qt Widgets, in the look of the classic Windows forms: Qt's Windows style,
// the button face's colour and a sans-serif font like MS Sans Serif.

#include "forms/qt/forms_qt.h"

#include "forms/form_backend.h"
#include "forms/form_rules.h"
#include "forms/qt/widget_test_qt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace forms {

namespace qt {

namespace {

// The colour of Windows' classic button face, the background of every form.
const QColor button_face(212, 208, 200);

bool raise_on_show = true;

QString qt_text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Fontconfig reads its configuration, dozens of files, when a font is first asked for, which is
// before the first form shows. It is read on a thread of its own while Qt starts, once a process,
// and waited for before the forms' family is chosen; Qt then finds it read.
std::future<void> font_configuration;

void start_reading_font_configuration()
{
    static std::once_flag started;
    std::call_once(started, [] { font_configuration = std::async(std::launch::async, [] { FcInit(); }); });
}

void wait_for_font_configuration()
{
    if (font_configuration.valid())
        font_configuration.get();
}

// The sans-serif family of the forms: "MS Sans Serif" where it is installed, else the first of
// its look-alikes that is. It is chosen once, from the names of the installed families: asking
// the font database about a family that is not installed costs a font substitution each time.
struct FormFamily {
    QString name;
    bool narrowed; // a plain sans-serif, wider than the look-alikes
};

const FormFamily& form_family()
{
    static const FormFamily family = [] {
        wait_for_font_configuration();
        const QStringList installed = QFontDatabase::families();
        for (const char* look_alike : {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Liberation Sans"}) {
            if (installed.contains(QString::fromLatin1(look_alike), Qt::CaseInsensitive))
                return FormFamily {QString::fromLatin1(look_alike), false};
        }
        return FormFamily {QStringLiteral("Sans Serif"), true};
    }();
    return family;
}

// A font of the forms' family of the given pixel height. A plain sans-serif is narrowed so that
// the course's captions still fit their controls.
QFont form_font(int pixel_height)
{
    const FormFamily& family = form_family();
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixel_height > 0 ? pixel_height : 1);
    font.setFamily(family.name);
    if (family.narrowed)
        font.setStretch(QFont::SemiCondensed);
    return font;
}

} // namespace

void set_raise_on_show(bool raise)
{
    raise_on_show = raise;
}

} // namespace qt

using qt::form_font;
using qt::qt_text;

namespace detail {

class Peer;

// A form's window exists from the start, but its controls' widgets are made together when the
// form is first shown or asked about: a program that creates all its forms at start then pays
// at start only for the form it shows.
class FormWindow : public QWidget {
public:
    explicit FormWindow(Layout layout)
        : layout(layout), pixels_per_inch(backend::screen_pixels_per_inch()) { }

    // Converts the form's pixels to the screen's.
    int scaled(int pixels) const { return rules::scaled(pixels, layout.pixels_per_inch, pixels_per_inch); }
    QRect scaled(Bounds bounds) const
    {
        return {scaled(bounds.left), scaled(bounds.top), scaled(bounds.width), scaled(bounds.height)};
    }

    // Makes the controls' widgets when they do not exist yet.
    void make_widgets();

    bool widgets_made = false;
    std::vector<Peer*> controls; // in the order of declaration, which is the tab order

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Layout layout;
    int pixels_per_inch;
};

// What makes a control's widget in its form's window, from what is planned for it.
using WidgetMaker = std::function<QWidget*(const Peer& planned)>;

class Peer {
public:
    Peer(FormWindow& form, Bounds bounds, WidgetMaker make);
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // The control's widget, made with its form's widgets when they do not exist yet.
    QWidget* widget();

    // Makes the control's widget in its form's window, as planned.
    void make_widget();

    FormWindow& form;
    Bounds bounds; // as the form was laid out
    WidgetMaker make;
    QWidget* made = nullptr; // owned by the form's window
    // Until the widget is made, the flag it is shown by and an edit's text.
    bool shown = true;
    QString text;
};

Peer::Peer(FormWindow& form, Bounds bounds, WidgetMaker make)
    : form(form), bounds(bounds), make(std::move(make))
{
    form.controls.push_back(this);
    if (form.widgets_made)
        make_widget();
}

Peer::~Peer()
{
    std::erase(form.controls, this);
}

QWidget* Peer::widget()
{
    form.make_widgets();
    return made;
}

void Peer::make_widget()
{
    made = make(*this);
    made->setGeometry(form.scaled(bounds));
    // A label grows to the width of its text, as the course's labels size themselves.
    if (qobject_cast<QLabel*>(made))
        made->resize(std::max(made->width(), made->sizeHint().width()), made->height());
    if (!shown)
        made->hide();
}

void FormWindow::make_widgets()
{
    if (widgets_made)
        return;
    widgets_made = true;
    for (Peer* control : controls)
        control->make_widget();
}

// The widget behind a control's handle.
QWidget* widget(const Control& control)
{
    return Access::peer(control).widget();
}

// The close box hides the form itself, or ends the program.
void FormWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    front::close_box(*this);
}

// An edit field that reports every click, after it has placed the caret.
class ClickableEdit : public QLineEdit {
public:
    ClickableEdit(QWidget* parent, ClickHandler on_click) : QLineEdit(parent), on_click(std::move(on_click))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLineEdit::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            front::run_handler(on_click);
    }

private:
    ClickHandler on_click;
};

// A new control of the form: the handle's peer, which makes its widget with the form's.
std::unique_ptr<Peer> place(Form& owner, Bounds bounds, WidgetMaker make)
{
    return std::make_unique<Peer>(Access::window(owner), bounds, std::move(make));
}

template<class Clickable> Clickable* with_handler(Clickable* widget, const ClickHandler& on_click)
{
    if (on_click)
        QObject::connect(
            widget, &QAbstractButton::clicked, widget, [handler = on_click] { front::run_handler(handler); });
    return widget;
}

} // namespace detail

using detail::Access;

Form::Form(std::string_view caption, Bounds outer, Layout layout)
    : window(std::make_unique<detail::FormWindow>(layout))
{
    window->setWindowTitle(qt_text(caption));
    window->setFont(form_font(window->scaled(layout.font_height)));
    window->setAutoFillBackground(true);
    window->move(outer.left, outer.top);
    window->resize(
        window->scaled(outer.width - rules::frame_width), window->scaled(outer.height - rules::frame_height));
}

Form::~Form() = default;

void Form::show()
{
    window->make_widgets();
    window->show();
    if (qt::raise_on_show)
        window->raise();
    window->activateWindow();
}

void Form::hide()
{
    window->hide();
}
void Form::close()
{
    window->close();
}
bool Form::visible() const
{
    return window->isVisible();
}
std::string Form::caption() const
{
    return window->windowTitle().toStdString();
}

Control::Control(std::unique_ptr<detail::Peer> peer) : peer(std::move(peer))
{
}
Control::~Control() = default;

void Control::show()
{
    if (peer->made)
        peer->made->show();
    peer->shown = true;
}
void Control::hide()
{
    if (peer->made)
        peer->made->hide();
    peer->shown = false;
}
// Before its widget is made, a control's own flag is the one it is planned with.
bool Control::visible() const
{
    return peer->made ? !peer->made->isHidden() : peer->shown;
}

void Control::set_focus()
{
    QWidget* widget = peer->widget();
    widget->window()->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
}

bool Control::focused() const
{
    QWidget* widget = peer->widget();
    return widget->window()->focusWidget() == widget;
}

Button::Button(Form& owner, std::string_view caption, Bounds bounds, ClickHandler on_click)
    : Control(detail::place(owner, bounds,
          [caption = qt_text(caption), on_click = std::move(on_click)](const detail::Peer& planned) {
              return detail::with_handler(new QPushButton(caption, &planned.form), on_click);
          }))
{
}

Edit::Edit(Form& owner, Bounds bounds, ClickHandler on_click)
    : Control(detail::place(owner, bounds, [on_click = std::move(on_click)](const detail::Peer& planned) {
          auto* edit = new detail::ClickableEdit(&planned.form, on_click);
          edit->setText(planned.text);
          return edit;
      }))
{
}

std::string Edit::text() const
{
    return static_cast<QLineEdit*>(detail::widget(*this))->text().toStdString();
}
void Edit::set_text(std::string_view text)
{
    detail::Peer& edit = Access::peer(*this);
    if (edit.made)
        static_cast<QLineEdit*>(edit.made)->setText(qt_text(text));
    else
        edit.text = qt_text(text);
}

Label::Label(Form& owner, std::string_view caption, Bounds bounds, int font_height)
    : Control(detail::place(
          owner, bounds, [caption = qt_text(caption), font_height](const detail::Peer& planned) {
              auto* label = new QLabel(caption, &planned.form);
              label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
              if (font_height > 0)
                  label->setFont(form_font(planned.form.scaled(font_height)));
              return label;
          }))
{
}

Bevel::Bevel(Form& owner, Bounds bounds)
    : Control(detail::place(owner, bounds, [](const detail::Peer& planned) {
          auto* frame = new QFrame(&planned.form);
          frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
          return frame;
      }))
{
}

Image::Image(Form& owner, Bounds bounds)
    : Control(detail::place(
          owner, bounds, [](const detail::Peer& planned) { return new QWidget(&planned.form); }))
{
}

RadioGroup::RadioGroup(Form& owner, std::string_view caption, Bounds bounds)
    : Control(detail::place(owner, bounds, [caption = qt_text(caption)](const detail::Peer& planned) {
          auto* group = new QGroupBox(caption, &planned.form);
          group->setFocusPolicy(
              Qt::TabFocus); // a stop of the tab order of its own, as the course's form has it
          return group;
      }))
{
}

RadioButton::RadioButton(Form& owner, std::string_view caption, Bounds bounds, ClickHandler on_click)
    : Control(detail::place(owner, bounds,
          [caption = qt_text(caption), on_click = std::move(on_click)](const detail::Peer& planned) {
              return detail::with_handler(new QRadioButton(caption, &planned.form), on_click);
          }))
{
}

bool RadioButton::checked() const
{
    return static_cast<QRadioButton*>(detail::widget(*this))->isChecked();
}

int report_no_display(std::string_view program)
{
    std::fprintf(stderr, "%.*s: no display to open a window on (set DISPLAY or WAYLAND_DISPLAY)\n",
        static_cast<int>(program.size()), program.data());
    return 1;
}

struct backend::Native {
    Native(int& argc, char** argv) : application(argc, argv) { }
    QApplication application;
};

void backend::EndNative::operator()(Native* native) const
{
    delete native;
}

backend::NativeToolkit backend::start(int& argc, char** argv, std::string_view title)
{
    qt::start_reading_font_configuration();
    NativeToolkit native(new Native(argc, argv));
    QApplication::setApplicationName(qt_text(title));
    QApplication::setQuitOnLastWindowClosed(false); // the main form alone decides when the program ends
    QApplication::setStyle(QStringLiteral("Windows"));
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, qt::button_face);
    palette.setColor(QPalette::Button, qt::button_face);
    QApplication::setPalette(palette);
    return native;
}

int backend::run_loop()
{
    return QApplication::exec();
}

void backend::quit(detail::FormWindow& main_window)
{
    main_window.hide();
    QCoreApplication::exit(0);
}

void backend::show_box_on_screen(MessageKind kind, const std::string& caption, std::string_view text)
{
    QMessageBox::Icon icon = kind == MessageKind::information ? QMessageBox::Information
        : kind == MessageKind::error                          ? QMessageBox::Critical
                                                              : QMessageBox::NoIcon;
    QMessageBox box(icon, qt_text(caption), qt_text(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void backend::hide_window(detail::FormWindow& window)
{
    window.hide();
}

int backend::screen_pixels_per_inch()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

QWidget* qt::widget_of(const Control& control)
{
    return detail::widget(control);
}

QWidget* qt::window_of(const Form& form)
{
    detail::FormWindow& window = Access::window(form);
    window.make_widgets();
    return &window;
}

} // namespace forms
