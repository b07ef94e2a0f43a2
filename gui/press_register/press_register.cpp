// press_register: a register of printed publications in a file of fixed-size records.
//
// Form1 is the menu: name the file (Form2), add records (Form3), or search (Form4), with the
// records found shown one at a time in Form5. The file's name is typed at run time.

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"

int main(int argc, char* argv[])
{
    if (!forms::display_available())
        return forms::report_no_display("press_register");
    forms::Application application(argc, argv, "press_register");
    application.create_form(Form1);
    application.create_form(Form2);
    application.create_form(Form3);
    application.create_form(Form4);
    application.create_form(Form5);
    return application.run();
}
