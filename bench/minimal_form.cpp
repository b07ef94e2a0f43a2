// The smallest program on the form layer, built as the windowed programs are: the yardstick of
// the time to the first form in a page (first_form_in_page.js). One form with one button, which
// ends the program.

#include "forms.h"

namespace {

class MinimalForm : public forms::Form {
public:
    MinimalForm() : Form("Minimal", {207, 122, 285, 256}, {96, 11}) { }
    forms::Button Exit {*this, "Exit", {40, 16, 137, 25}, [this] { close(); }};
};

MinimalForm* Minimal = nullptr;

} // namespace

int main(int argc, char* argv[])
{
    forms::Application application(argc, argv, "minimal_form");
    application.create_form(Minimal);
    return application.run();
}
