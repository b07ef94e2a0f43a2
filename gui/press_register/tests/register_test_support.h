#ifndef PRESS_REGISTER_REGISTER_TEST_SUPPORT_H
#define PRESS_REGISTER_REGISTER_TEST_SUPPORT_H

// What the register's widget tests share: publications and the bytes their records take in a
// file, written out by hand so that a fault of the register's own conversion shows; and a
// fixture that runs each test in a folder of its own, starts the register's program-wide state
// afresh and creates the five forms, on the fixture of every widget test.

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "rtl/cp1251.h"
#include "scratch_folder.h"
#include "widget_test.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Starts the file and the search state afresh, as the program starts them (Unit1.cpp defines
// it); the tests begin each test with it, so that nothing one leaves behind reaches the next.
void reset_register_state();

namespace register_test {

using forms::testing::Message;

// A publication as the tests write it: title, periodicity, circulation, printing house.
struct Pub {
    std::string title;
    std::string periodicity;
    std::string circulation;
    std::string house;

    friend bool operator==(const Pub&, const Pub&) = default;
};

inline void PrintTo(const Pub& pub, std::ostream* out)
{
    *out << '{' << pub.title << '|' << pub.periodicity << '|' << pub.circulation << '|' << pub.house << '}';
}

// One field as a file from any program holds it: the length byte, then CP1251 characters.
inline std::string field_bytes(const std::string& text, int length_byte = -1)
{
    std::string chars = rtl::utf8_to_cp1251(text);
    std::string field(31, '\0');
    field[0] = static_cast<char>(length_byte >= 0 ? length_byte : static_cast<int>(chars.size()));
    field.replace(1, chars.size(), chars);
    return field.substr(0, 31);
}

inline std::string record_bytes(const Pub& pub)
{
    return field_bytes(pub.title) + field_bytes(pub.periodicity) + field_bytes(pub.circulation) +
        field_bytes(pub.house);
}

inline std::string register_bytes(const std::vector<Pub>& pubs)
{
    std::string bytes;
    for (const Pub& pub : pubs)
        bytes += record_bytes(pub);
    return bytes;
}

inline void write_register(const fs::path& name, const std::vector<Pub>& pubs)
{
    write_bytes(name, register_bytes(pubs));
}

class RegisterFixture : public forms::testing::WidgetTest {
protected:
    RegisterFixture() : WidgetTest("press_register") { }

    void SetUp() override
    {
        previous_directory = fs::current_path();
        fs::current_path(scratch.path());

        reset_register_state();
        WidgetTest::SetUp();
        application->create_form(Form1);
        application->create_form(Form2);
        application->create_form(Form3);
        application->create_form(Form4);
        application->create_form(Form5);
        Form1->show();
    }

    void TearDown() override
    {
        WidgetTest::TearDown();
        reset_register_state();
        fs::current_path(previous_directory);
        // A test may have taken the write bit away; the folder must still go.
        fs::permissions(scratch.path(), fs::perms::owner_all, fs::perm_options::add);
    }

    void name_file(const std::string& name)
    {
        click(Form1->Button1);
        Form2->Edit1.set_text(name);
        click(Form2->Button1);
    }

    void type_record(const Pub& pub)
    {
        Form3->Edit1.set_text(pub.title);
        Form3->Edit2.set_text(pub.periodicity);
        Form3->Edit3.set_text(pub.circulation);
        Form3->Edit4.set_text(pub.house);
    }

    // From Form1 to Form5 with the given task of Form4 chosen.
    void start_task(int task)
    {
        click(Form1->Button3);
        const forms::Button* buttons[] = {&Form4->Button1, &Form4->Button2, &Form4->Button3};
        click(*buttons[task - 1]);
    }

    ScratchFolder scratch {"press_register_test"};
    fs::path previous_directory;
};

} // namespace register_test

#endif
