// The form library on Qt Widgets, in the look of the classic Windows forms: Qt's Windows style,
// the button face's colour and a sans-serif font like MS Sans Serif.

#include "forms_qt.h"

#include "form_backend.h"
#include "form_rules.h"
#include "widget_test_qt.h"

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

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

// A sans-serif font of the given pixel height: "MS Sans Serif" where it is installed, else one
// of its look-alikes. A plain sans-serif, wider than these, is narrowed so that the course's
// captions still fit their controls.
QFont form_font(int pixel_height)
{
    const QStringList look_alikes {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
        QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixel_height > 0 ? pixel_height : 1);
    for (const QString& family : look_alikes) {
        if (QFontDatabase::hasFamily(family)) {
            font.setFamily(family);
            return font;
        }
    }
    font.setFamily(QStringLiteral("Sans Serif"));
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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Layout layout;
    int pixels_per_inch;
};

class Peer {
public:
    explicit Peer(QWidget* widget) : widget(widget) { }
    QWidget* widget; // owned by the form's window
};

// The widget behind a control's handle.
QWidget* widget(const Control& control)
{
    return Access::peer(control).widget;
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

// Places a new control of the form and wraps it in the handle's peer.
std::unique_ptr<Peer> place(Form& owner, QWidget* widget, Bounds bounds)
{
    widget->setGeometry(Access::window(owner).scaled(bounds));
    return std::make_unique<Peer>(widget);
}

template<class Clickable> Clickable* with_handler(Clickable* widget, ClickHandler on_click)
{
    if (on_click)
        QObject::connect(widget, &QAbstractButton::clicked, widget,
            [handler = std::move(on_click)] { front::run_handler(handler); });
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
    peer->widget->show();
}
void Control::hide()
{
    peer->widget->hide();
}
bool Control::visible() const
{
    return !peer->widget->isHidden();
}

void Control::set_focus()
{
    peer->widget->window()->activateWindow();
    peer->widget->setFocus(Qt::OtherFocusReason);
}

bool Control::focused() const
{
    return peer->widget->window()->focusWidget() == peer->widget;
}

Button::Button(Form& owner, std::string_view caption, Bounds bounds, ClickHandler on_click)
    : Control(detail::place(owner,
          detail::with_handler(
              new QPushButton(qt_text(caption), &Access::window(owner)), std::move(on_click)),
          bounds))
{
}

Edit::Edit(Form& owner, Bounds bounds, ClickHandler on_click)
    : Control(detail::place(
          owner, new detail::ClickableEdit(&Access::window(owner), std::move(on_click)), bounds))
{
}

std::string Edit::text() const
{
    return static_cast<QLineEdit*>(detail::widget(*this))->text().toStdString();
}
void Edit::set_text(std::string_view text)
{
    static_cast<QLineEdit*>(detail::widget(*this))->setText(qt_text(text));
}

namespace {

QLabel* new_label(Form& owner, std::string_view caption, int font_height)
{
    detail::FormWindow& window = Access::window(owner);
    auto* label = new QLabel(qt_text(caption), &window);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (font_height > 0)
        label->setFont(form_font(window.scaled(font_height)));
    return label;
}

QFrame* new_bevel(Form& owner)
{
    auto* frame = new QFrame(&Access::window(owner));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    return frame;
}

QGroupBox* new_radio_group(Form& owner, std::string_view caption)
{
    auto* group = new QGroupBox(qt_text(caption), &Access::window(owner));
    group->setFocusPolicy(Qt::TabFocus); // a stop of the tab order of its own, as the course's form has it
    return group;
}

} // namespace

// A label grows to the width of its text, as the course's labels size themselves.
Label::Label(Form& owner, std::string_view caption, Bounds bounds, int font_height)
    : Control(detail::place(owner, new_label(owner, caption, font_height), bounds))
{
    QWidget* label = detail::widget(*this);
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
}

Bevel::Bevel(Form& owner, Bounds bounds) : Control(detail::place(owner, new_bevel(owner), bounds))
{
}

Image::Image(Form& owner, Bounds bounds)
    : Control(detail::place(owner, new QWidget(&Access::window(owner)), bounds))
{
}

RadioGroup::RadioGroup(Form& owner, std::string_view caption, Bounds bounds)
    : Control(detail::place(owner, new_radio_group(owner, caption), bounds))
{
}

RadioButton::RadioButton(Form& owner, std::string_view caption, Bounds bounds, ClickHandler on_click)
    : Control(detail::place(owner,
          detail::with_handler(
              new QRadioButton(qt_text(caption), &Access::window(owner)), std::move(on_click)),
          bounds))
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
    return &Access::window(form);
}

} // namespace forms
