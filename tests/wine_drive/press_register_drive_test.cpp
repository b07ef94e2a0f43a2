// press_register.exe under Wine, used as a person uses it: real clicks at the places where its
// controls are laid out, typed Latin and Cyrillic text, message boxes answered by their OK, and
// what it shows read from outside its process. The record file is read as it lies on disk.

#include "drive_test.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

using namespace drive_test;
using namespace window_driver;

// The forms and their controls, as the register lays them out.
const FormLayout form1 {L"Тема 15", {207, 122, 285, 256}, 96};
// The last number is the pixels per inch at which a form is laid out: 96 for Form1, 120 here and
// below. Boxes count in those pixels, so Form::scaled has to convert them before they are compared
// with the screen.
const FormLayout form2 {L"Имя файла", {420, 152, 203, 137}, 120};
const FormLayout form3 {L"Добавление записей", {222, 331, 333, 272}, 120};
const FormLayout form4 {L"Поисковые задачи", {252, 271, 455, 288}, 120};
const FormLayout form5 {L"Поиск записей", {573, 334, 331, 271}, 120};

// A control's box serves both as the place to click and, with its window class, as the key by
// which form.control finds its window, so moving a control in the program means changing its box
// here.
constexpr Box name_file_button {40, 16, 137, 25};
constexpr Box add_records_button {40, 56, 137, 25};
constexpr Box search_button {40, 96, 137, 25};
constexpr Box exit_button {40, 136, 137, 25};

constexpr Box file_name_edit {20, 20, 158, 21};
constexpr Box ok_button {20, 59, 70, 31};
constexpr Box cancel_button {108, 59, 70, 31};

// Form3 and Form5 share the labels and the four fields of a record.
constexpr Box title_edit {138, 59, 149, 21};
constexpr Box periodicity_edit {138, 89, 149, 21};
constexpr Box circulation_edit {138, 118, 149, 21};
constexpr Box house_edit {138, 148, 149, 21};
constexpr Box add_button {49, 187, 93, 31};
constexpr Box end_of_adding_button {167, 187, 93, 31};

constexpr Box daily_task_button {20, 30, 405, 30};
constexpr Box top_periodicity_task_button {20, 79, 405, 31};
constexpr Box top_house_task_button {20, 128, 405, 31};
// This box equals end_of_adding_button: a box identifies a control just within its own form.
constexpr Box back_button {167, 187, 93, 31};

constexpr Box find_button {30, 187, 80, 31};
constexpr Box next_button {128, 187, 70, 31};
constexpr Box end_of_search_button {217, 187, 70, 31};

// Kept apart from the edits and buttons because labels are compared differently: expect_layout
// lets a captioned Static be wider than its box.
const std::initializer_list<ControlLayout> record_labels {
    {L"Static", L"Информация о печатных изданиях", {20, 20, 264, 20}},
    {L"Static", L"Наименование", {30, 59, 99, 16}},
    {L"Static", L"Периодичность", {30, 89, 103, 16}},
    {L"Static", L"Тираж", {30, 118, 42, 16}},
    {L"Static", L"Типография", {30, 148, 81, 16}},
};

struct Shown {
    std::wstring caption;
    std::wstring text;
    bool with_icon;
    bool operator==(const Shown&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Shown.
// The wide strings go through PrintToString because a narrow stream cannot take them.
void PrintTo(const Shown& box, std::ostream* out)
{
    *out << ::testing::PrintToString(box.caption) << ": " << ::testing::PrintToString(box.text)
         << (box.with_icon ? " with an icon" : "");
}

const Shown not_open {L"press_register", L"Файл не открыт", false};
const Shown no_data {L"press_register", L"Нет данных", false};
const Shown not_a_number {L"Information", L"Поле Тираж должно содержать число!", true};

// The order of the members matters: records are built by position, and file_bytes writes the
// fields in the same order.
struct Record {
    std::wstring title, periodicity, circulation, house;
    bool operator==(const Record&) const = default;
};

// One field as the file keeps it: its length, its first 30 characters in CP1251, zeros after.
std::string field_bytes(const std::wstring& text)
{
    // Starting from 31 zero bytes gives the padding for free; the text goes in from byte 1,
    // leaving byte 0 for the length. "Гудок" becomes a 5, five letters and 25 zeros.
    std::string field(31, '\0');
    // CP1251 has one byte per character, so a limit of 30 characters also fits the 30 bytes. Empty
    // text makes the call return 0, which leaves the whole field zero.
    int length = WideCharToMultiByte(1251, 0, text.data(),
        static_cast<int>(std::min<std::size_t>(text.size(), 30)), field.data() + 1, 30, nullptr, nullptr);
    field[0] = static_cast<char>(length);
    return field;
}

std::string file_bytes(const std::vector<Record>& records)
{
    // Records follow one another with no header or separator, 4 * 31 = 124 bytes apiece, so two
    // make 248 bytes and an empty list matches an empty file.
    std::string bytes;
    for (const Record& record : records)
        bytes += field_bytes(record.title) + field_bytes(record.periodicity) +
            field_bytes(record.circulation) + field_bytes(record.house);
    return bytes;
}

class PressRegisterTest : public DriveTest {
protected:
    PressRegisterTest() : DriveTest(PROGRAM_EXE) { }

    // Runs after the folder is emptied and before the program starts. The test works on a copy, so
    // nothing it adds reaches the sample itself.
    void SeedFolder() override { fs::copy_file(PRESS_REGISTER_SAMPLE, folder / "publications.dat"); }

    // Reads the file afresh from its start on every call, which lets wait_until poll it. A missing
    // file gives an empty string just as an empty file does, so existence needs fs::exists.
    std::string on_disk(const std::string& name) const
    {
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The box the program shows now, read and then answered by its OK button.
    Shown answer_message_box() const
    {
        MessageBoxShown box = wait_for_message_box(*program);
        answer(box);
        return {box.caption, box.text, box.with_icon};
    }

    // Clicks into the edit, waits for the focus, and types the text in place of what it held.
    void enter(const Form& form, Box edit, const std::wstring& text) const
    {
        HWND field = form.control(L"Edit", edit);
        form.click(edit);
        // Keystrokes go to whatever window has the focus, so typing before the focus arrives would
        // put the text elsewhere. A failed ASSERT here leaves this helper, not the test that
        // called it.
        ASSERT_TRUE(wait_until([&] { return focus_of(*program) == field; }));
        retype(text);
        // The program handles the keys in its own process and time; waiting for the full text
        // keeps the next click from overtaking them.
        ASSERT_TRUE(wait_until([&] { return text_of(field) == text; })) << "typed into " << describe(edit);
    }

    // The file is named in Form2 and opened.
    void name_file(const std::wstring& name) const
    {
        // Needs Form1 on screen with no message box in front of it.
        Form first = shown(form1);
        first.click(name_file_button);
        Form naming = shown(form2);
        enter(naming, file_name_edit, name);
        naming.click(ok_button);
        // Form2 going away is the sign that the name was accepted.
        ASSERT_TRUE(becomes_hidden(form2));
    }

    Record shown_record(const Form& form) const
    {
        return {text_of(form.control(L"Edit", title_edit)), text_of(form.control(L"Edit", periodicity_edit)),
            text_of(form.control(L"Edit", circulation_edit)), text_of(form.control(L"Edit", house_edit))};
    }
};

TEST_F(PressRegisterTest, Form1OffersItsTasksAndSaysTheFileIsNotOpenBeforeAName)
{
    Form first = shown(form1);
    expect_layout(first, form1,
        {{L"Button", L"Создать/Открыть файл", name_file_button},
            {L"Button", L"Добавление записей", add_records_button},
            {L"Button", L"Поисковые задачи", search_button}, {L"Button", L"Выход", exit_button}});
    HWND buttons[] = {first.control(L"Button", name_file_button),
        first.control(L"Button", add_records_button), first.control(L"Button", search_button),
        first.control(L"Button", exit_button)};
    // Five steps over four buttons: the fifth must come back to the first, which shows that the
    // tab order is a closed ring.
    EXPECT_EQ(tab_order(first.handle(), buttons[0], 5),
        (std::vector<HWND> {buttons[0], buttons[1], buttons[2], buttons[3], buttons[0]}));

    for (Box task : {add_records_button, search_button}) {
        SCOPED_TRACE(describe(task));
        first.click(task);
        EXPECT_EQ(answer_message_box(), not_open);
        // Once the box is answered the focus must return to the button that was clicked, and that
        // also shows Form1 is ready for the next click.
        EXPECT_TRUE(wait_until([&] { return focus_of(*program) == first.control(L"Button", task); }));
        EXPECT_TRUE(first.visible());
    }
    EXPECT_FALSE(is_form_shown(form3));
    EXPECT_FALSE(is_form_shown(form4));
}

TEST_F(PressRegisterTest, NamingAFileAndAddingRecordsWritesThemToTheFile)
{
    Form first = shown(form1);
    first.click(name_file_button);
    Form naming = shown(form2);
    expect_layout(naming, form2,
        {{L"Edit", L"", file_name_edit}, {L"Button", L"Ok", ok_button},
            {L"Button", L"Отмена", cancel_button}});
    EXPECT_TRUE(first.visible());
    enter(naming, file_name_edit, L"cancelled.dat");
    naming.click(cancel_button);
    ASSERT_TRUE(becomes_hidden(form2));
    // Checked after Form2 is hidden, when the program has dealt with the cancel: a typed name
    // alone must create nothing.
    EXPECT_FALSE(fs::exists(folder / "cancelled.dat"));

    name_file(L"register.dat");
    EXPECT_EQ(on_disk("register.dat"), "");
    first.click(add_records_button);
    Form adding = shown(form3);
    ASSERT_TRUE(becomes_hidden(form1));
    expect_layout(adding, form3, record_labels);
    expect_layout(adding, form3,
        {{L"Edit", L"", title_edit}, {L"Edit", L"", periodicity_edit}, {L"Edit", L"", circulation_edit},
            {L"Edit", L"", house_edit}, {L"Button", L"Добавить", add_button},
            {L"Button", L"Конец", end_of_adding_button}});

    const Record first_record {L"Известия", L"1", L"12a", L"Пресса"};
    // The title has to be entered first: enter clicks into the field, and a click into the title
    // clears all four fields.
    enter(adding, title_edit, first_record.title);
    enter(adding, periodicity_edit, first_record.periodicity);
    enter(adding, circulation_edit, first_record.circulation);
    enter(adding, house_edit, first_record.house);
    adding.click(add_button);
    EXPECT_EQ(answer_message_box(), not_a_number);
    EXPECT_EQ(on_disk("register.dat"), "");
    // The rejected text stays in its field, and so do the others, so correcting the circulation is
    // enough for the next attempt.
    EXPECT_EQ(text_of(adding.control(L"Edit", circulation_edit)), L"12a");

    // The circulation is checked as a number but stored as typed: the file gets the three
    // characters "$1F", not a converted value.
    enter(adding, circulation_edit, L"$1F");
    adding.click(add_button);
    const Record accepted {L"Известия", L"1", L"$1F", L"Пресса"};
    // The click returns before the program has necessarily written, so the file is polled until
    // its bytes match.
    EXPECT_TRUE(wait_until([&] { return on_disk("register.dat") == file_bytes({accepted}); }));
    EXPECT_EQ(shown_record(adding).house, L"Пресса");

    // A click into the title clears the four fields, also one that only moves the caret.
    adding.click(title_edit, {100, 10});
    EXPECT_TRUE(wait_until([&] { return shown_record(adding).house.empty(); }));
    // The title has 37 characters, so the file keeps the first 30, up to and including the space
    // before "издания", with a length byte of 30. Leading spaces and a minus sign are accepted in
    // the circulation.
    const Record long_title {L"Тридцать пять букв в названии издания", L"неделя", L"  -7", L"Правда"};
    enter(adding, title_edit, long_title.title);
    // The title already has the focus here, so this click merely moves the caret, yet it clears
    // the field; the title is therefore typed again below.
    adding.click(title_edit, {5, 10});
    EXPECT_TRUE(wait_until([&] { return text_of(adding.control(L"Edit", title_edit)).empty(); }));
    enter(adding, title_edit, long_title.title);
    enter(adding, periodicity_edit, long_title.periodicity);
    enter(adding, circulation_edit, long_title.circulation);
    enter(adding, house_edit, long_title.house);
    adding.click(add_button);
    // The earlier record must still stand first and unchanged, with the new one appended after it.
    EXPECT_TRUE(wait_until([&] { return on_disk("register.dat") == file_bytes({accepted, long_title}); }));

    adding.click(end_of_adding_button);
    EXPECT_TRUE(becomes_hidden(form3));
    EXPECT_TRUE(shown(form1).visible());
}

// Each task: its button in Form4, the control that then has the focus, the key typed there,
// and what each "Найти" and "Далее" after it shows: a title, or nothing for "Нет данных".
struct Task {
    Box button;
    Box focus;
    std::wstring key;
    // The first entry belongs to "Найти" and the later ones to "Далее"; nullptr stands for the
    // "Нет данных" box.
    std::vector<const wchar_t*> titles;
    // Whether "Далее" is visible after a search step; false for a task that shows a single result.
    bool browses;
};

TEST_F(PressRegisterTest, TheThreeSearchesBrowseTheSampleRecords)
{
    name_file(L"publications.dat");
    shown(form1).click(search_button);
    Form tasks = shown(form4);
    ASSERT_TRUE(becomes_hidden(form1));
    expect_layout(tasks, form4,
        {{L"Button", L"Ежедневные издания данной типографии", daily_task_button},
            {L"Button", L"Издания данной периодичности с наибольшим тиражом", top_periodicity_task_button},
            {L"Button", L"Издания типографии с максимальным суммарным тиражом", top_house_task_button},
            {L"Button", L"Назад", back_button}});

    // The expected titles depend on the contents and order of the sample file. In the first row
    // "Найти" shows "Известия", one "Далее" shows "Гудок", and a second one finds nothing more.
    const Task searches[] = {
        {daily_task_button, house_edit, L"Пресса", {L"Известия", L"Гудок", nullptr}, true},
        {top_periodicity_task_button, periodicity_edit, L"30", {L"Вокруг света"}, false},
        {top_house_task_button, find_button, L"", {L"Известия", L"Огонёк", L"Гудок", nullptr}, true},
    };
    for (const Task& task : searches) {
        SCOPED_TRACE(describe(task.button));
        tasks.click(task.button);
        Form found = shown(form5);
        EXPECT_TRUE(tasks.visible());
        HWND next = found.control(L"Button", next_button);
        // Checked before any search: "Далее" must be hidden when Form5 opens, also after an
        // earlier task had shown it.
        EXPECT_FALSE(is_shown(next));
        // form.control needs the window class along with the box, and the task that takes no key
        // starts on a button instead of an edit.
        const wchar_t* focus_class = task.focus == find_button ? L"Button" : L"Edit";
        ASSERT_TRUE(wait_until([&] { return focus_of(*program) == found.control(focus_class, task.focus); }));
        // Goes to the control that has just been seen to have the focus; the third task has an
        // empty key and types nothing.
        type(task.key);
        std::wstring on_screen;
        for (std::size_t step = 0; step < task.titles.size(); ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            found.click(step == 0 ? find_button : next_button);
            if (task.titles[step]) {
                on_screen = task.titles[step];
                EXPECT_TRUE(
                    wait_until([&] { return text_of(found.control(L"Edit", title_edit)) == on_screen; }));
            } else {
                EXPECT_EQ(answer_message_box(), no_data);
            }
            // Holds after the "Нет данных" box too: running out of records does not hide "Далее".
            EXPECT_TRUE(wait_until([&] { return is_shown(next) == task.browses; }));
        }
        if (!task.browses) {
            const Record top {L"Вокруг света", L"30", L"90000", L"Знание"};
            EXPECT_TRUE(wait_until([&] { return shown_record(found) == top; }));
        }
        found.click(end_of_search_button);
        ASSERT_TRUE(becomes_hidden(form5));
        // The tasks share Form5, so leaving it must hide "Далее" and empty the four fields, or the
        // next round would start with old results. Hidden windows can still be read through their
        // handles.
        EXPECT_TRUE(wait_until([&] { return !is_shown(next) && shown_record(found) == Record {}; }));
    }

    tasks.click(back_button);
    EXPECT_TRUE(becomes_hidden(form4));
    shown(form1).click(exit_button);
    // Waits for the process to end by itself, with exit code 0.
    EXPECT_EQ(program->wait_for_exit(), 0u);
}

TEST_F(PressRegisterTest, CloseBoxesHideTheOtherFormsAndEndTheProgramOnForm1)
{
    Form first = shown(form1);
    first.click(name_file_button);
    shown(form2).click_close_box();
    EXPECT_TRUE(becomes_hidden(form2));
    EXPECT_TRUE(first.visible());

    // Without an open file the search button would bring up the "Файл не открыт" box instead of
    // Form4. A new, empty file is enough, since no search is run.
    name_file(L"register.dat");
    first.click(search_button);
    shown(form4).click(daily_task_button);
    shown(form5).click_close_box();
    EXPECT_TRUE(becomes_hidden(form5));
    shown(form4).click_close_box();
    EXPECT_TRUE(becomes_hidden(form4));
    // With no form left on screen, Form1 comes back, so that the program can still be ended.
    shown(form1).click_close_box();
    EXPECT_EQ(program->wait_for_exit(), 0u);
}

} // namespace
