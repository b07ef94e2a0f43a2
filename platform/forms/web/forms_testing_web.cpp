/*
 * Measures forms and controls in the page and works them for the tests. Each function passes the
 * handle from web::handle_of to the page's side, which fills the four ints of a Rect in place or
 * returns a value. Closing a form also drains the event queue, so the program's own code runs
 * within that call.
 */
#include "forms_testing.h"

#include "forms_web.h"

#include <cstdlib>

// The page's side, in forms_testing_web.js.
extern "C" {
void forms_testing_outer_rect(int form, int* rect);
void forms_testing_client_rect(int form, int* rect);
void forms_testing_control_rect(int control, int* rect);
int forms_testing_font_height(int handle);
char* forms_testing_shown_text(int control);
int forms_testing_next_tab_stop(int control);
void forms_testing_press_close_box(int form);
}

namespace forms::testing {

Rect outer_rect(const Form& form)
{
    Rect rect {};
    forms_testing_outer_rect(web::handle_of(form), rect.data());
    return rect;
}

Rect client_rect(const Form& form)
{
    Rect rect {};
    forms_testing_client_rect(web::handle_of(form), rect.data());
    return rect;
}

Rect control_rect(const Control& control)
{
    Rect rect {};
    forms_testing_control_rect(web::handle_of(control), rect.data());
    return rect;
}

int font_height(const Form& form)
{
    return forms_testing_font_height(web::handle_of(form));
}

int font_height(const Control& control)
{
    return forms_testing_font_height(web::handle_of(control));
}

std::string shown_text(const Control& control)
{
    // The page's side hands over an allocated copy, freed here once the string holds its own.
    char* text = forms_testing_shown_text(web::handle_of(control));
    std::string shown = text;
    std::free(text);
    return shown;
}

std::vector<const Control*> tab_cycle(const Control& from, const std::vector<const Control*>& controls)
{
    int start = web::handle_of(from);
    std::vector<const Control*> stops;
    int stop = start;
    // A cycle longer than the form's controls is no cycle; the bound keeps a fault from hanging.
    for (int step = 0; step < 1000; ++step) {
        // Stays null when the stop is none of the controls given, so a stray stop still shows in
        // the result.
        const Control* known = nullptr;
        for (const Control* control : controls)
            if (web::handle_of(*control) == stop)
                known = control;
        stops.push_back(known);
        stop = forms_testing_next_tab_stop(stop);
        // With stops 5, 7 and 9 from start 5, the walk ends on the return to 5, which is not added
        // twice.
        if (stop <= 0 || stop == start)
            break;
    }
    return stops;
}

void press_close_box(const Form& form)
{
    forms_testing_press_close_box(web::handle_of(form));
    // Handles what is queued before returning, so no loop needs to be running.
    web::handle_pending_events();
}

} // namespace forms::testing
