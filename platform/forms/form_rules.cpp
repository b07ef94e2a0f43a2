/*
 * Decides scaling, captions, which form comes back and how a failed handler is reported, without
 * calling a toolkit: the caller passes in the forms and the function that shows a box.
 */
#include "forms/form_rules.h"

#include <cstdio>
#include <exception>

namespace forms::rules {

int scaled(int pixels, int from_ppi, int to_ppi)
{
    // The product is taken in long long so that it cannot overflow int. Division cuts toward zero,
    // so half is added with the product's sign: 7 pixels from 96 to 120 give (840 + 48) / 96 = 9,
    // and -7 gives -9.
    long long product = static_cast<long long>(pixels) * to_ppi;
    long long half = from_ppi / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / from_ppi);
}

std::string message_caption(MessageKind kind, std::string_view title)
{
    return kind == MessageKind::information ? "Information" : std::string(title);
}

void keep_a_window_shown(const std::vector<std::unique_ptr<Form>>& forms)
{
    if (forms.empty())
        return;
    for (const auto& form : forms)
        if (form->visible())
            return;
    forms.front()->show();
}

void run_handler(const ClickHandler& handler, const ShowBox& show_box)
{
    if (!handler)
        return;
    // The outer try is for show_box itself: an exception thrown inside a catch block is not caught
    // by the other catch blocks of the same try.
    try {
        try {
            handler();
        } catch (const std::exception& error) {
            show_box(MessageKind::error, error.what());
        } catch (...) {
            show_box(MessageKind::error, "An unknown failure stopped the command.");
        }
    } catch (...) {
        std::fputs("The error box could not be shown.\n", stderr);
    }
}

} // namespace forms::rules
