// The smallest Qt Widgets window program: the yardstick of first_window_bench. One window with
// one button; closing it ends the program.

#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.setGeometry(207, 122, 277, 229);
    QPushButton exit(QStringLiteral("Exit"), &window);
    exit.setGeometry(40, 16, 137, 25);
    window.show();
    return QApplication::exec();
}
