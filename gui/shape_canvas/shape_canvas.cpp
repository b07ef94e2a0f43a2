// shape_canvas: the main window of a figure editor.
//
// A framed drawing area, a choice between a circle and a line, and an exit button, which is
// the only control that does something: it closes the window and so ends the program.

#include "Unit1.h"

int main(int argc, char* argv[])
{
    if (!forms::display_available())
        return forms::report_no_display("shape_canvas");
    forms::Application application(argc, argv, "shape_canvas");
    application.create_form(MainForm);
    return application.run();
}
