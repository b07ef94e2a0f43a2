// render_forms: pictures of every form of the two windowed programs, for the documentation.
//
//   render_forms OUTPUT_FOLDER
//
// Creates the real forms on Qt's offscreen platform, as they are at the programs' start, and
// writes one PNG per form, PROGRAM_FORM.png, each in a classic window frame with its caption.
//
// The forms are drawn in Liberation Sans (Debian's fonts-liberation) and in no other font: the
// font search sees only the files loaded here, so every machine draws the same pictures.

#include "press_register/Unit1.h"
#include "press_register/Unit2.h"
#include "press_register/Unit3.h"
#include "press_register/Unit4.h"
#include "press_register/Unit5.h"
#include "qt/forms_qt.h"
#include "shape_canvas/Unit1.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* font_folder = "/usr/share/fonts/truetype/liberation/";
constexpr const char* font_files[] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"};

// Points fontconfig at a configuration without font folders, kept in scratch, so that no
// installed font is found. Must run before the application starts.
bool hide_installed_fonts(const QTemporaryDir& scratch)
{
    QFile config(scratch.filePath("fonts.conf"));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    config.write(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig><cachedir>" +
        scratch.path().toUtf8() + "</cachedir></fontconfig>\n");
    config.close();
    return ::setenv("FONTCONFIG_FILE", config.fileName().toLocal8Bit().constData(), 1) == 0;
}

bool load_form_fonts()
{
    for (const char* file : font_files) {
        QString path = QString::fromUtf8(font_folder) + QString::fromUtf8(file);
        if (QFontDatabase::addApplicationFont(path) < 0) {
            std::fprintf(stderr, "render_forms: cannot load %s (Debian package fonts-liberation)\n",
                path.toLocal8Bit().constData());
            return false;
        }
    }
    return true;
}

constexpr int border = 4;
constexpr int caption_height = 19;

// The form's client area inside a frame and caption bar like the course's screenshots.
QPixmap framed(const forms::Form& form)
{
    QWidget* window = forms::qt::window_of(form);
    QPixmap client = window->grab();
    QPixmap picture(client.width() + 2 * border, client.height() + 2 * border + caption_height);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), window->palette().window());
    painter.setPen(Qt::white);
    painter.drawRect(picture.rect().adjusted(1, 1, -2, -2));
    painter.setPen(Qt::darkGray);
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    QRect bar(border, border, client.width(), caption_height - 1);
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    gradient.setColorAt(0, QColor(10, 36, 106));
    gradient.setColorAt(1, QColor(166, 202, 240));
    painter.fillRect(bar, gradient);
    QFont font = window->font();
    font.setBold(true);
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(bar.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, window->windowTitle());
    painter.drawPixmap(border, border + caption_height, client);
    return picture;
}

bool save(const forms::Form& form, const QDir& folder, const char* name)
{
    QString path = folder.filePath(QString::fromUtf8(name) + ".png");
    if (!framed(form).save(path, "PNG")) {
        std::fprintf(stderr, "render_forms: cannot write %s\n", path.toLocal8Bit().constData());
        return false;
    }
    std::printf("%s\n", path.toLocal8Bit().constData());
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_forms OUTPUT_FOLDER\n");
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1); // the same pictures with or without a display
    QTemporaryDir scratch;
    if (!scratch.isValid() || !hide_installed_fonts(scratch)) {
        std::fprintf(stderr, "render_forms: cannot write a font configuration\n");
        return 1;
    }
    forms::Application application(argc, argv, "render_forms");
    if (!load_form_fonts())
        return 1;
    application.create_form(Form1);
    application.create_form(Form2);
    application.create_form(Form3);
    application.create_form(Form4);
    application.create_form(Form5);
    application.create_form(MainForm);
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "render_forms: cannot create %s\n", argv[1]);
        return 1;
    }
    bool written = save(*Form1, folder, "press_register_Form1") &&
        save(*Form2, folder, "press_register_Form2") && save(*Form3, folder, "press_register_Form3") &&
        save(*Form4, folder, "press_register_Form4") && save(*Form5, folder, "press_register_Form5") &&
        save(*MainForm, folder, "shape_canvas_MainForm");
    return written ? 0 : 1;
}
