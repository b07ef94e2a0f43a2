// The register driven through its real widgets: every handler, the record file as it lies on
// disk, and the three searches over small record files.

#include "register_test_support.h"
#include "rtl/system_file.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using namespace register_test;

// A Message pairs the kind of box with its text, so a comparison also fails when the right words
// come up in the wrong kind of box.
const Message not_open {forms::MessageKind::plain, "Файл не открыт"};
const Message no_data {forms::MessageKind::plain, "Нет данных"};
const Message not_a_number {forms::MessageKind::information, "Поле Тираж должно содержать число!"};

class RegisterTest : public RegisterFixture {
protected:
    // Gathers the edits of Form5 in the field order of Pub (title, periodicity, circulation,
    // house), so that one comparison covers a whole found record.
    Pub shown() const
    {
        return {Form5->Edit1.text(), Form5->Edit2.text(), Form5->Edit3.text(), Form5->Edit4.text()};
    }
};

// Form1

TEST_F(RegisterTest, NamingAFileShowsForm2OverForm1)
{
    click(Form1->Button1);
    EXPECT_TRUE(Form2->visible());
    EXPECT_TRUE(Form1->visible());
}

// The expected vector holds exactly two messages, one for each click, so a click that stays silent
// or reports twice fails the test as well.
TEST_F(RegisterTest, AddingOrSearchingBeforeAnyNameSaysTheFileIsNotOpen)
{
    click(Form1->Button2);
    click(Form1->Button3);
    EXPECT_EQ(take_messages(), (std::vector<Message> {not_open, not_open}));
    EXPECT_TRUE(Form1->visible());
    EXPECT_FALSE(Form3->visible());
    EXPECT_FALSE(Form4->visible());
}

// Form2 has already created and opened the file when it is removed, so the adding button must look
// for it on disk again. The last expectation checks that this attempt does not bring the file
// back.
TEST_F(RegisterTest, AddingWhenTheNamedFileHasGoneSaysTheFileIsNotOpen)
{
    name_file("register.dat");
    std::error_code refused;
    // The overload with an error code returns false instead of throwing, which lets a system that
    // refuses the removal skip the test.
    if (!fs::remove("register.dat", refused))
        GTEST_SKIP() << "this system keeps a file that a program has open from being removed";
    click(Form1->Button2);
    EXPECT_EQ(take_messages(), std::vector<Message> {not_open});
    EXPECT_FALSE(Form3->visible());
    EXPECT_FALSE(fs::exists("register.dat"));
}

TEST_F(RegisterTest, AddingAndSearchingOpenTheFileAndTakeForm1Away)
{
    name_file("register.dat");
    click(Form1->Button2);
    EXPECT_TRUE(Form3->visible());
    EXPECT_FALSE(Form1->visible());
    EXPECT_TRUE(PubFile.is_open());
    // "Конец" closes the file and brings Form1 back, so the search button below has to open the
    // file a second time.
    click(Form3->Button2);
    click(Form1->Button3);
    EXPECT_TRUE(Form4->visible());
    EXPECT_FALSE(Form1->visible());
    EXPECT_TRUE(PubFile.is_open());
    EXPECT_TRUE(take_messages().empty());
}

TEST_F(RegisterTest, ExitEndsTheProgramWithZero)
{
    EXPECT_EQ(run_program([] { click(Form1->Button4); }), 0);
    EXPECT_FALSE(Form1->visible());
}

// Form2 and the record file

TEST_F(RegisterTest, ANewNameCreatesAnEmptyFile)
{
    name_file("register.dat");
    EXPECT_FALSE(Form2->visible());
    EXPECT_TRUE(fs::exists("register.dat"));
    EXPECT_EQ(fs::file_size("register.dat"), 0u);
    EXPECT_TRUE(PubFile.is_open());
    // An empty file is valid input for a search: with no records there is no house to choose, and
    // the answer is "Нет данных", not an I/O error.
    start_task(3);
    click(Form5->Button1);
    EXPECT_EQ(take_messages(), std::vector<Message> {no_data});
}

// The file exists before it is named, so Form2 takes its opening path and must not reach
// CreateEmpty. Comparing the whole content, 3 * 124 = 372 bytes, catches both a lost old record
// and a new one written over them.
TEST_F(RegisterTest, AnExistingFileKeepsItsRecordsAndTheNextGoesAfterThem)
{
    const Pub first {"Известия", "1", "500", "Правда"};
    const Pub second {"Труд", "7", "300", "Пресса"};
    write_register("register.dat", {first, second});
    name_file("register.dat");
    click(Form1->Button2);
    const Pub third {"Гудок", "1", "200", "Правда"};
    type_record(third);
    click(Form3->Button1);
    EXPECT_EQ(read_bytes("register.dat"), record_bytes(first) + record_bytes(second) + record_bytes(third));
}

TEST_F(RegisterTest, CancelLeavesTheFileAndItsBindingAlone)
{
    name_file("first.dat");
    click(Form1->Button1);
    Form2->Edit1.set_text("second.dat");
    click(Form2->Button2);
    EXPECT_FALSE(Form2->visible());
    EXPECT_FALSE(fs::exists("second.dat"));
    click(Form1->Button2);
    type_record({"Известия", "1", "500", "Правда"});
    click(Form3->Button1);
    EXPECT_EQ(fs::file_size("first.dat"), 124u);
}

// The error box gives the reason that Linux gives, on Windows too.
TEST_F(RegisterTest, ANameThatCannotBeCreatedKeepsForm2WithTheErrorBox)
{
    fs::create_directory("folder");
    struct Case {
        std::string name;
        const char* reason;
    };
    // Button1Click tries OpenExisting first and calls CreateEmpty only when that returns nonzero,
    // so each name here must defeat both calls before the creation error can appear.
    const Case cases[] = {
        {"missing/register.dat", "No such file or directory"},
        {"", "No such file or directory"},
        {"folder", "Is a directory"},
#ifndef __EMSCRIPTEN__
        // A page's file system, in memory, takes a name of any length.
        {std::string(300, 'x') + ".dat", "File name too long"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("name \"" + c.name + "\"");
        click(Form1->Button1);
        Form2->Edit1.set_text(c.name);
        click(Form2->Button1);
        std::vector<Message> shown = take_messages();
        // Asserted and not merely expected, because the next lines index the first message.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].first, forms::MessageKind::error);
        EXPECT_EQ(shown[0].second, "I/O error creating \"" + c.name + "\": " + c.reason);
        // The failed CreateEmpty leaves Button1Click before its hide(), so the form is still up
        // and is cancelled below before the next case.
        EXPECT_TRUE(Form2->visible());
        click(Form2->Button2);
    }
}

// Form3

TEST_F(RegisterTest, AddingStoresEachFieldAsItsFirstThirtyCharactersInCp1251)
{
    name_file("register.dat");
    click(Form1->Button2);
    // The thirtieth character of the title is the space after "названии", so the cut has to keep a
    // trailing space. The empty periodicity must give a length of 0, "$1F" must be stored as typed
    // and not as 31, and each of the two characters that code page 1251 lacks must become its own
    // "?".
    const Pub typed {"Тридцать пять букв в названии издания", "", "$1F", "Печать 日本"};
    type_record(typed);
    click(Form3->Button1);
    std::string expected = field_bytes("Тридцать пять букв в названии ") + field_bytes("") +
        field_bytes("$1F") + field_bytes("Печать ??");
    EXPECT_EQ(read_bytes("register.dat"), expected);
    // Only the stored copy is cut or has characters replaced; the edits still hold the full typed
    // text.
    EXPECT_EQ(Form3->Edit1.text(), typed.title);
    EXPECT_EQ(Form3->Edit4.text(), typed.house);
    EXPECT_TRUE(take_messages().empty());
}

// The record keeps 30 characters of a circulation, so a longer one is added only when those 30
// are the very number typed.
TEST_F(RegisterTest, OnlyCirculationsThatAreWholeNumbersAreAdded)
{
    const std::string blanks(30, ' ');
    // Twenty-five blanks and "12345" fill the 30 characters exactly, so nothing is cut. Thirty-one
    // zeros lose one, but the 30 that remain still read as 0. Hexadecimal digits may use all 32
    // bits, so "$FFFFFFFF" passes although the decimal 2147483648 does not.
    const std::string accepted[] = {"0", "   42", "+7", "-7", "2147483647", "-2147483648", "$7fffffff",
        "$FFFFFFFF", "x10", "0X1a", blanks.substr(5) + "12345", std::string(31, '0')};
    // The last four are proper numbers as typed and fail only through the cut to 30 characters: 30
    // blanks and "5" keep no digit, 28 blanks and "12345" keep 12, 29 blanks and "-5" keep a bare
    // minus sign, and 30 zeros and "7" keep 0. The "１２" before them is written with full-width
    // digits, which do not count as digits.
    const std::string rejected[] = {"", " ", "12 ", "12a", "-$10", "+0x10", "2147483648", "-2147483649",
        "$123456789", "1 000", "000000000000000000000000000000x", "１２", blanks + "5",
        blanks.substr(2) + "12345", blanks.substr(1) + "-5", std::string(30, '0') + "7"};
    name_file("register.dat");
    click(Form1->Button2);
    // Runs on through both loops: each accepted text must add exactly one record, and the rejected
    // ones must leave the total reached by then unchanged.
    std::uintmax_t size = 0;
    for (const std::string& circulation : accepted) {
        SCOPED_TRACE("accepted \"" + circulation + "\"");
        type_record({"Известия", "1", circulation, "Правда"});
        click(Form3->Button1);
        size += 124;
        EXPECT_EQ(fs::file_size("register.dat"), size);
        EXPECT_TRUE(take_messages().empty());
    }
    for (const std::string& circulation : rejected) {
        SCOPED_TRACE("rejected \"" + circulation + "\"");
        type_record({"Известия", "1", circulation, "Правда"});
        click(Form3->Button1);
        EXPECT_EQ(fs::file_size("register.dat"), size);
        EXPECT_EQ(take_messages(), std::vector<Message> {not_a_number});
        EXPECT_EQ(Form3->Edit3.text(), circulation);
        EXPECT_EQ(Form3->Edit1.text(), "Известия");
    }
}

// The file starts with 124 + 50 = 174 bytes, one whole record and a piece. A search must end after
// the whole record without failing on the piece, and the next record must begin at byte 124, so
// that the file ends with 248 bytes and not 298.
TEST_F(RegisterTest, ATrailingPieceIsNotReadAndTheNextRecordCoversIt)
{
    const Pub first {"Известия", "1", "500", "Правда"};
    write_bytes("register.dat", record_bytes(first) + std::string(50, 'x'));
    name_file("register.dat");
    start_task(1);
    Form5->Edit4.set_text("Правда");
    click(Form5->Button1);
    click(Form5->Button2);
    // One message for two clicks: "Найти" shows the only whole record, and "Далее" then finds
    // nothing more.
    EXPECT_EQ(take_messages(), std::vector<Message> {no_data});
    click(Form5->Button3);
    // "Назад" closes the file, so the adding below starts from a freshly opened file whose size is
    // no multiple of 124.
    click(Form4->Button4);
    click(Form1->Button2);
    const Pub second {"Труд", "7", "300", "Пресса"};
    type_record(second);
    click(Form3->Button1);
    EXPECT_EQ(read_bytes("register.dat"), record_bytes(first) + record_bytes(second));
}

TEST_F(RegisterTest, EveryClickIntoTheTitleClearsTheFourFields)
{
    name_file("register.dat");
    click(Form1->Button2);
    type_record({"Известия", "1", "500", "Правда"});
    // Edit1 is the only edit of Form3 with a click handler, so a click into a neighbouring edit
    // must leave the typed record in place.
    click(Form3->Edit2);
    EXPECT_EQ(Form3->Edit2.text(), "1");
    click(Form3->Edit1, {3, 5});
    EXPECT_EQ(Form3->Edit1.text(), "");
    EXPECT_EQ(Form3->Edit2.text(), "");
    EXPECT_EQ(Form3->Edit3.text(), "");
    EXPECT_EQ(Form3->Edit4.text(), "");
    Form3->Edit1.set_text("Труд");
    click(Form3->Edit1, {20, 5}); // a click that only moves the caret clears too
    EXPECT_EQ(Form3->Edit1.text(), "");
}

TEST_F(RegisterTest, EndOfAddingShowsForm1AndClosesTheFile)
{
    name_file("register.dat");
    click(Form1->Button2);
    click(Form3->Button2);
    EXPECT_FALSE(Form3->visible());
    EXPECT_TRUE(Form1->visible());
    EXPECT_FALSE(PubFile.is_open());
}

// Form4

TEST_F(RegisterTest, EachTaskButtonShowsForm5WithItsFocusAndMode)
{
    // The focus belongs where the task begins: in the edit that takes the key for tasks 1 and 2,
    // and on "Найти" for task 3, which needs no key.
    struct TaskCase {
        forms::Button* button;
        const forms::Control* focus;
        int mode;
    };
    name_file("register.dat");
    click(Form1->Button3);
    const TaskCase cases[] = {
        {&Form4->Button1, &Form5->Edit4, 1},
        {&Form4->Button2, &Form5->Edit2, 2},
        {&Form4->Button3, &Form5->Button1, 3},
    };
    // Form5 stays shown from case to case, so each button must also move the focus and the mode
    // away from those of the task before. Form4 has to remain visible for the next button to be
    // within reach.
    for (const TaskCase& task : cases) {
        SCOPED_TRACE(task.mode);
        click(*task.button);
        EXPECT_TRUE(Form5->visible());
        EXPECT_TRUE(Form4->visible());
        EXPECT_TRUE(task.focus->focused());
        EXPECT_EQ(SearchMode, task.mode);
    }
}

// "Назад" hides Form4 alone, so Form5 goes on showing its record although the file behind it is
// closed.
TEST_F(RegisterTest, BackShowsForm1ClosesTheFileAndLeavesForm5Alone)
{
    write_register("register.dat", {{"Известия", "1", "500", "Правда"}});
    name_file("register.dat");
    start_task(3);
    click(Form5->Button1);
    click(Form4->Button4);
    EXPECT_FALSE(Form4->visible());
    EXPECT_TRUE(Form1->visible());
    EXPECT_FALSE(PubFile.is_open());
    EXPECT_TRUE(Form5->visible());
    EXPECT_EQ(Form5->Edit1.text(), "Известия");
}

TEST_F(RegisterTest, BackIgnoresAFileThatIsAlreadyClosed)
{
    name_file("register.dat");
    click(Form1->Button3);
    // Closing the file directly makes the CloseFile call in Button4Click raise EInOutError, which
    // that handler swallows. Form1 is shown before that call, so it comes back in either case.
    PubFile.close();
    click(Form4->Button4);
    EXPECT_TRUE(take_messages().empty());
    EXPECT_TRUE(Form1->visible());
}

// The two messages name different operations because the two buttons meet the closed file at
// different points. "Далее" goes on from the current position and first tests for the end of the
// file; "Найти" starts over from the first record, and the step that fails there is closing the
// file.
TEST_F(RegisterTest, ASearchAfterBackFailsOnTheClosedFileAndKeepsWhatForm5Showed)
{
    write_register("register.dat", {{"Известия", "1", "500", "Правда"}, {"Гудок", "1", "200", "Правда"}});
    name_file("register.dat");
    start_task(1);
    Form5->Edit4.set_text("Правда");
    click(Form5->Button1);
    click(Form4->Button4);
    click(Form5->Button2);
    click(Form5->Button1);
    std::vector<Message> shown = take_messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0],
        Message(forms::MessageKind::error,
            "I/O error testing the end of \"register.dat\": the file is not open"));
    EXPECT_EQ(shown[1],
        Message(forms::MessageKind::error, "I/O error closing \"register.dat\": the file is not open"));
    // Both errors leave their handlers before show_found_record, so the edits still hold the
    // record of the first search.
    EXPECT_EQ(Form5->Edit1.text(), "Известия");
}

// Form5

TEST_F(RegisterTest, TheKeyFieldsClearTheFormOnlyInTheirOwnMode)
{
    struct ClickCase {
        int task;
        bool periodicity_clears;
        bool house_clears;
    };
    // Task 3 takes no key, so a click into either of the key edits must leave its result on
    // screen.
    const ClickCase cases[] = {{1, false, true}, {2, true, false}, {3, false, false}};
    name_file("register.dat");
    click(Form1->Button3);
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.task);
        const forms::Button* buttons[] = {&Form4->Button1, &Form4->Button2, &Form4->Button3};
        click(*buttons[c.task - 1]);
        for (auto [field, clears] :
            {std::pair {&Form5->Edit2, c.periodicity_clears}, {&Form5->Edit4, c.house_clears}}) {
            // Filled again before each click, so that edits emptied by the click into Edit2 cannot
            // pass for ones emptied by the click into Edit4.
            Form5->Edit1.set_text("a");
            Form5->Edit2.set_text("b");
            Form5->Edit3.set_text("c");
            Form5->Edit4.set_text("d");
            click(*field);
            EXPECT_EQ(Form5->Edit1.text(), clears ? "" : "a");
            EXPECT_EQ(Form5->Edit2.text(), clears ? "" : "b");
            EXPECT_EQ(Form5->Edit3.text(), clears ? "" : "c");
            EXPECT_EQ(Form5->Edit4.text(), clears ? "" : "d");
        }
    }
}

TEST_F(RegisterTest, EndHidesForm5ClearsItAndHidesNextUntilASearchShowsItAgain)
{
    write_register("register.dat", {{"Известия", "1", "500", "Правда"}, {"Гудок", "1", "200", "Правда"}});
    name_file("register.dat");
    start_task(1);
    Form5->Edit4.set_text("Правда");
    click(Form5->Button1);
    EXPECT_TRUE(Form5->Button2.visible());
    click(Form5->Button3);
    EXPECT_FALSE(Form5->visible());
    EXPECT_FALSE(Form5->Button2.visible());
    EXPECT_EQ(shown(), (Pub {"", "", "", ""}));
    EXPECT_EQ(SearchMode, 1);
    // Search 1 stopped just after the first record, and the file was not closed in between. Search
    // 2 can show "Известия", which is that first record, only if it goes back to the start;
    // reading on from the old position would find "Гудок" with 200.
    click(Form4->Button2);
    Form5->Edit2.set_text("1");
    click(Form5->Button1);
    EXPECT_EQ(shown(), (Pub {"Известия", "1", "500", "Правда"}));
    EXPECT_FALSE(Form5->Button2.visible());
}

// The circulation must come back as "$10" and not as 16, because the form shows the stored text
// and the number serves only the comparison of totals. The letter "ё" lies apart from the main run
// of small letters in code page 1251, so it tests the conversion separately.
TEST_F(RegisterTest, AFoundRecordFillsAllFourFields)
{
    write_register("register.dat", {{"Огонёк", "неделя", "$10", "Правда"}});
    name_file("register.dat");
    start_task(3);
    click(Form5->Button1);
    EXPECT_EQ(shown(), (Pub {"Огонёк", "неделя", "$10", "Правда"}));
}

TEST_F(RegisterTest, TheShippedSampleAnswersTheThreeTasks)
{
    // The test works on a copy, so nothing it does can change the sample itself.
    fs::copy_file(PRESS_REGISTER_SAMPLE, "publications.dat");
    name_file("publications.dat");
    start_task(1);
    Form5->Edit4.set_text("Пресса");
    click(Form5->Button1);
    EXPECT_EQ(Form5->Edit1.text(), "Известия");
    click(Form5->Button2);
    EXPECT_EQ(Form5->Edit1.text(), "Гудок");
    click(Form5->Button3);
    click(Form4->Button2);
    Form5->Edit2.set_text("30");
    click(Form5->Button1);
    EXPECT_EQ(shown(), (Pub {"Вокруг света", "30", "90000", "Знание"}));
    // Form5 is still open with the answer to search 2, which this search has to replace. Search 3
    // lists records whatever their periodicity, so "Огонёк" now comes between the two titles that
    // search 1 showed one after the other.
    click(Form4->Button3);
    click(Form5->Button1);
    EXPECT_EQ(Form5->Edit1.text(), "Известия");
    click(Form5->Button2);
    EXPECT_EQ(Form5->Edit1.text(), "Огонёк");
    click(Form5->Button2);
    EXPECT_EQ(Form5->Edit1.text(), "Гудок");
    EXPECT_TRUE(take_messages().empty());
}

// A form closed by its close box, a record with too long a length byte, and a very large file.

TEST_F(RegisterTest, ClosingTheOnlyShownFormBringsForm1Back)
{
    name_file("register.dat");
    click(Form1->Button2);
    ASSERT_FALSE(Form1->visible());
    // Form1 was hidden when Form3 came up. Unless it returned here, the program would go on with
    // no window to work from.
    Form3->close(); // as its close box does
    EXPECT_FALSE(Form3->visible());
    EXPECT_TRUE(Form1->visible());
}

TEST_F(RegisterTest, LengthBytesAboveThirtyAreReadAsThirty)
{
    const std::string title(30, 'A');
    const std::string house(30, 'B');
    // The second argument sets a length byte that disagrees with the characters: 255, 31 and 200
    // each claim more than the field holds. Taking the 31 at its word would add the length byte of
    // the circulation, which lies right behind the periodicity, to the thirty ones.
    std::string record = field_bytes(title, 255) + field_bytes(std::string(30, '1'), 31) + field_bytes("5") +
        field_bytes(house, 200);
    write_bytes("register.dat", record);
    name_file("register.dat");
    start_task(3);
    click(Form5->Button1);
    EXPECT_EQ(shown(), (Pub {title, std::string(30, '1'), "5", house}));
}

// Search 3 knows a printing house by its length and characters alone: not by the bytes after
// them, nor by a length byte above 30, and down to its thirtieth character. In each file the
// right count makes one house win, and a count that tells the houses apart wrongly another.
TEST_F(RegisterTest, TopHouseKnowsAHouseByItsCharactersAlone)
{
    // The house is passed as finished field bytes and not as text, so that a case can choose its
    // length byte and the bytes behind its characters.
    auto record = [](const std::string& title, const std::string& circulation, const std::string& house) {
        return field_bytes(title) + field_bytes("1") + field_bytes(circulation) + house;
    };
    const std::string long_name(29, 'H');
    struct HouseCase {
        const char* name;
        std::string bytes;
        std::vector<std::string> titles;
    };
    // In the first two cases the winning house has 100 + 100 = 200 against 150 for "Север";
    // counted as two houses of 100 each, it would lose. In the third the two long names differ
    // only in their last character and have 200 and 100 against 250; taken for one house, they
    // would win with 300.
    const HouseCase cases[] = {
        {"bytes after the characters",
            record("Юг 1", "100", field_bytes("Югабв", 2)) + record("Север 1", "150", field_bytes("Север")) +
                record("Юг 2", "100", field_bytes("Юг")),
            {"Юг 1", "Юг 2"}},
        {"a length byte above thirty",
            record("Длинная 1", "100", field_bytes(long_name + "a")) +
                record("Север 1", "150", field_bytes("Север")) +
                record("Длинная 2", "100", field_bytes(long_name + "a", 200)),
            {"Длинная 1", "Длинная 2"}},
        {"the thirtieth character",
            record("Север 1", "250", field_bytes("Север")) +
                record("Длинная 1", "200", field_bytes(long_name + "a")) +
                record("Длинная 2", "100", field_bytes(long_name + "b")),
            {"Север 1"}},
    };
    for (const HouseCase& house_case : cases) {
        SCOPED_TRACE(house_case.name);
        write_bytes("register.dat", house_case.bytes);
        name_file("register.dat");
        start_task(3);
        std::vector<std::string> titles;
        click(Form5->Button1);
        // No message means that the last click found a record. The size limit admits one title
        // more than expected and then stops, so a search that never ends fails the comparison
        // below and does not hang the test.
        while (take_messages().empty() && titles.size() <= house_case.titles.size()) {
            titles.push_back(Form5->Edit1.text());
            click(Form5->Button2);
        }
        EXPECT_EQ(titles, house_case.titles);
        click(Form5->Button3);
        // Closes the file and returns to Form1, so the next case can write and name register.dat
        // afresh.
        click(Form4->Button4);
    }
}

TEST_F(RegisterTest, TopHouseReadsAFileOfVeryManyHousesPromptly)
{
    // One pass over the records takes well under a second; a walk along the whole table for each
    // record would take many seconds. The limit leaves room for a slow or sanitized build.
    constexpr int houses = 100000;
    std::string bytes;
    // Every house but the last has a total of 10, so the winner is not known until the final
    // record has been read. The file comes to 100000 * 124 = 12400000 bytes.
    for (int house = 1; house <= houses; ++house)
        bytes += record_bytes({"Издание " + std::to_string(house), "1", house == houses ? "1000" : "10",
            "Типография " + std::to_string(house)});
    write_bytes("register.dat", bytes);
    name_file("register.dat");
    start_task(3);
    // The clock starts after the file has been built and written, so only the search itself counts
    // against the limit.
    auto started = std::chrono::steady_clock::now();
    click(Form5->Button1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(Form5->Edit1.text(), "Издание 100000");
}

// A search walks the records a block at a time, and "Далее" goes on from the record after the
// one found: records found at either end of a block, and side by side across its end, are each
// found once and in order.
TEST_F(RegisterTest, DailiesAtTheEndsOfTheBlocksAreFoundInOrder)
{
    const int per_block = static_cast<int>(rtl::system_file::read_block_bytes / sizeof(TPublication));
    // Record numbers counted from 0: the first and last of the first block, the first two and the
    // last of the second, and the single record of the third, which is also the last in the file.
    const std::vector<int> dailies = {
        0, per_block - 1, per_block, per_block + 1, 2 * per_block - 1, 2 * per_block};
    std::string bytes;
    for (int number = 0; number <= 2 * per_block; ++number) {
        // The other records name the same house and differ only in periodicity, so the search has
        // to step over them. The title is the record's own number, which lets the titles found be
        // compared with the positions.
        const bool daily = std::find(dailies.begin(), dailies.end(), number) != dailies.end();
        bytes += record_bytes({std::to_string(number), daily ? "1" : "7", "1", "Правда"});
    }
    write_bytes("register.dat", bytes);
    name_file("register.dat");
    start_task(1);
    Form5->Edit4.set_text("Правда");
    std::vector<int> found;
    click(Form5->Button1);
    while (take_messages().empty() && found.size() <= dailies.size()) {
        found.push_back(std::stoi(Form5->Edit1.text()));
        click(Form5->Button2);
    }
    EXPECT_EQ(found, dailies);
}

// The three searches over small record files. Each step is "Найти", then "Далее" for every
// further entry: the title shown, or nothing for "Нет данных", which leaves Form5 as it was.

struct SearchCase {
    // Becomes part of the test's name, so GoogleTest needs it to be unique and made of letters,
    // digits or underscores.
    std::string name;
    std::vector<Pub> records;
    int task;
    std::string key;
    // The first entry answers "Найти". Two null entries at the end check that "Далее" pressed
    // again past the last record gives the same answer and no I/O error.
    std::vector<const char*> titles;
};

// For the key "Правда" only "Известия", "Гудок" and "Звезда" qualify. "Огонёк" is not daily,
// "Вечерка" and "Смена" have a blank beside the 1, and "Мир" spells the house with a small letter.
// "Безымянная" is daily but names no house, and an empty key must not find it.
const std::vector<Pub> dailies = {
    {"Известия", "1", "500", "Правда"},
    {"Огонёк", "7", "900", "Правда"},
    {"Труд", "1", "300", "Пресса"},
    {"Гудок", "1", "200", "Правда"},
    {"Вечерка", " 1", "100", "Правда"},
    {"Смена", "1 ", "100", "Правда"},
    {"Мир", "1", "150", "правда"},
    {"Звезда", "1", "700", "Правда"},
    {"Безымянная", "1", "50", ""},
};

// "Гамма" and "Дельта" tie at 300, so the later one must win, and the negative "Дзета" after them
// must not displace it. "Эпсилон" beats 15 only when "$10" is read as 16. "Бета" has the largest
// circulation of all and would show up wrongly if the periodicity were ignored.
const std::vector<Pub> periodicities = {
    {"Альфа", "год", "100", "Север"},
    {"Бета", "неделя", "5000", "Север"},
    {"Гамма", "месяц", "300", "Юг"},
    {"Дельта", "месяц", "300", "Запад"},
    {"Эпсилон", "квартал", "$10", "Запад"},
    {"Эта", "квартал", "15", "Юг"},
    {"Дзета", "месяц", "-5", "Юг"},
};

// "Север" totals 100 + 200 = 300 and "Юг" 50 + 250 = 300. "Юг" reaches 300 one record sooner, yet
// "Север" must win because it appears first in the file. "Запад" holds the largest single
// circulation, 299, and would win if records were compared instead of totals.
const std::vector<Pub> equal_houses = {
    {"Север 1", "1", "100", "Север"},
    {"Юг 1", "1", "50", "Юг"},
    {"Юг 2", "2", "250", "Юг"},
    {"Север 2", "2", "200", "Север"},
    {"Запад 1", "1", "299", "Запад"},
};

// Takes the list by value, so the shared one stays as it is for the other cases.
std::vector<Pub> with(std::vector<Pub> records, const Pub& more)
{
    records.push_back(more);
    return records;
}

// Fifty houses of 10 each, then a fifty-first with more than any of them.
std::vector<Pub> fifty_one_houses()
{
    // A table with room for only fifty houses would miss the 1000 and give the win to the first of
    // the equal ones, "Издание 1".
    std::vector<Pub> records;
    for (int house = 1; house <= 51; ++house)
        records.push_back({"Издание " + std::to_string(house), "1", house == 51 ? "1000" : "10",
            "Типография " + std::to_string(house)});
    return records;
}

// In the case of digit lengths the right winner is 100000000. The character ":" follows "9", so
// ":9999999" misread as digits would be worth 109999999 and win wrongly. A text that is no number
// counts as 0, which is why "abc" beats -1 and -2. The two records of "Большая" total 4294967294;
// kept in 32 signed bits that would wrap to -2 and lose to "Малая".
std::vector<SearchCase> search_cases()
{
    // The unknown house "Известия" is in fact a title in the list, so a search that compared the
    // wrong field would find it. The key of 34 letters matches a stored name of 30 because
    // to_short_text cuts it before the comparison.
    return {
        {"DailyOfHouseInFileOrder", dailies, 1, "Правда", {"Известия", "Гудок", "Звезда", nullptr, nullptr}},
        {"DailyOfHouseIsCaseSensitive", dailies, 1, "правда", {"Мир", nullptr}},
        {"DailyOfHouseWithAnEmptyKey", dailies, 1, "", {nullptr}},
        {"DailyOfUnknownHouse", dailies, 1, "Известия", {nullptr}},
        {"DailyOfHouseInAnEmptyFile", {}, 1, "Правда", {nullptr}},
        {"DailyOfHouseKeyCutToThirty", {{"Длинная", "1", "1", std::string(30, 'H')}}, 1, std::string(34, 'H'),
            {"Длинная"}},
        {"TopOfPeriodicityTheLaterOfEquals", periodicities, 2, "месяц", {"Дельта"}},
        {"TopOfPeriodicityTheFirstRecordAlone", periodicities, 2, "год", {"Альфа"}},
        {"TopOfPeriodicityReadsHexadecimal", periodicities, 2, "квартал", {"Эпсилон"}},
        {"TopOfPeriodicityWithAnEmptyKey", periodicities, 2, "", {nullptr}},
        {"TopOfPeriodicityUnknown", periodicities, 2, "день", {nullptr}},
        {"TopOfPeriodicityInAnEmptyFile", {}, 2, "месяц", {nullptr}},
        // Up to eight digits are read together: a ninth digit, a leading zero, and the bytes
        // just before '0' and after '9' must each count as text_to_int32 counts them.
        {"TopOfPeriodicityReadsEveryLengthOfDigits",
            {{"Восемь", "день", "99999999", "Х"}, {"Девять", "день", "100000000", "Х"},
                {"С нулями", "день", "0099999999", "Х"}, {"Двоеточие", "день", ":9999999", "Х"},
                {"Косая черта", "день", "/9999999", "Х"}},
            2, "день", {"Девять"}},
        {"TopOfPeriodicityCountsAForeignTextAsZero",
            {{"Минус", "год", "-1", "Х"}, {"Текст", "год", "abc", "Х"}, {"Ещё минус", "год", "-2", "Х"}}, 2,
            "год", {"Текст"}},
        {"TopHouseTheFirstOfEqualTotals", equal_houses, 3, "", {"Север 1", "Север 2", nullptr}},
        {"TopHouseAStrictlyLargerTotalWins", with(equal_houses, {"Юг 3", "1", "1", "Юг"}), 3, "",
            {"Юг 1", "Юг 2", "Юг 3", nullptr}},
        {"TopHouseWhenNoRecordNamesAHouse", {{"Без типографии", "1", "100", ""}}, 3, "", {nullptr}},
        {"TopHouseInAnEmptyFile", {}, 3, "", {nullptr}},
        {"TopHouseBeyondFiftyHouses", fifty_one_houses(), 3, "", {"Издание 51", nullptr}},
        {"TopHouseTotalsBeyondThirtyTwoBits",
            {{"Большой 1", "1", "2147483647", "Большая"}, {"Малый", "1", "2147483647", "Малая"},
                {"Большой 2", "1", "2147483647", "Большая"}},
            3, "", {"Большой 1", "Большой 2", nullptr}},
    };
}

// GoogleTest finds this function through the type of its argument and prints the case by name;
// otherwise a failure would show the struct as raw bytes.
void PrintTo(const SearchCase& search, std::ostream* out)
{
    *out << search.name;
}

class SearchTest : public RegisterTest, public ::testing::WithParamInterface<SearchCase> { };

TEST_P(SearchTest, ShowsTheRecordsFoundStepByStep)
{
    const SearchCase& search = GetParam();
    write_register("register.dat", search.records);
    name_file("register.dat");
    start_task(search.task);
    if (search.task == 1)
        Form5->Edit4.set_text(search.key);
    if (search.task == 2)
        Form5->Edit2.set_text(search.key);
    // Tracks the title that Form5 should be showing. It is read before the first click and changed
    // only by a step that finds a record, so after "Нет данных" the comparison below demands the
    // previous text.
    std::string on_screen = Form5->Edit1.text();
    for (std::size_t step = 0; step < search.titles.size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        click(step == 0 ? Form5->Button1 : Form5->Button2);
        if (search.titles[step]) {
            on_screen = search.titles[step];
            EXPECT_TRUE(take_messages().empty());
        } else {
            EXPECT_EQ(take_messages(), std::vector<Message> {no_data});
        }
        EXPECT_EQ(Form5->Edit1.text(), on_screen);
        // "Далее" appears when task 1 or 3 finds its first record and stays after "Нет данных":
        // for "Мир" and then nothing it is visible at both steps. A case that starts with a null
        // entry has no second step, so a later step implies that the first one found something.
        bool browsing = search.task != 2 && (step > 0 || search.titles[0]);
        EXPECT_EQ(Form5->Button2.visible(), browsing);
    }
}

INSTANTIATE_TEST_SUITE_P(Searches, SearchTest, ::testing::ValuesIn(search_cases()),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

} // namespace
