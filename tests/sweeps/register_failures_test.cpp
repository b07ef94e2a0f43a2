// The register when its file fails it: removed while Form5 or Form3 is open, read-only, a folder of the
// typed name, an empty name; and a writer killed at random points. Each failure is reported in
// the error box, and no record that was already added is lost.

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "forms_testing.h"

#include <gtest/gtest.h>

#include <QTest>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Message = std::pair<forms::MessageKind, std::string>;

struct Pub {
    std::string title;
    std::string periodicity;
    std::string circulation;
    std::string house;
};

TPublication record_of(const Pub& pub)
{
    return {to_short_text(pub.title), to_short_text(pub.periodicity), to_short_text(pub.circulation),
        to_short_text(pub.house)};
}

std::string bytes_of(const TPublication& record)
{
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

std::string file_bytes(const fs::path& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string register_bytes(const std::vector<Pub>& pubs)
{
    std::string bytes;
    for (const Pub& pub : pubs)
        bytes += bytes_of(record_of(pub));
    return bytes;
}

const std::vector<Pub> three_dailies {
    {"Известия", "1", "500", "Правда"}, {"Гудок", "1", "200", "Правда"}, {"Труд", "1", "300", "Правда"}};

// Each test runs in a folder of its own, with the forms created afresh and every message box
// that a handler shows collected instead of shown.
class RegisterFailureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        directory =
            fs::temp_directory_path() / ("register_failures." + std::to_string(getpid())) / test->name();
        fs::remove_all(directory);
        fs::create_directories(directory);
        previous_directory = fs::current_path();
        fs::current_path(directory);

        PubFile = rtl::RecordFile(sizeof(TPublication));
        application = std::make_unique<forms::Application>(argc, argv, "press_register");
        application->create_form(Form1);
        application->create_form(Form2);
        application->create_form(Form3);
        application->create_form(Form4);
        application->create_form(Form5);
        forms::set_message_observer(
            [this](forms::MessageKind kind, const std::string& text) { messages.emplace_back(kind, text); });
        Form1->show();
    }

    void TearDown() override
    {
        forms::set_message_observer({});
        application.reset();
        PubFile = rtl::RecordFile(sizeof(TPublication));
        fs::current_path(previous_directory);
        fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(directory.parent_path());
    }

    static void click(const forms::Control& control)
    {
        QWidget* widget = forms::testing::widget_of(control);
        ASSERT_TRUE(widget->isVisible()) << "the control is not on screen";
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    std::vector<Message> take_messages() { return std::exchange(messages, {}); }

    void name_file(const std::string& name)
    {
        click(Form1->Button1);
        Form2->Edit1.set_text(name);
        click(Form2->Button1);
    }

    void add_records(const std::vector<Pub>& pubs)
    {
        click(Form1->Button2);
        for (const Pub& pub : pubs) {
            Form3->Edit1.set_text(pub.title);
            Form3->Edit2.set_text(pub.periodicity);
            Form3->Edit3.set_text(pub.circulation);
            Form3->Edit4.set_text(pub.house);
            click(Form3->Button1);
        }
        click(Form3->Button2);
    }

    // Search 1 for the daily publications of a house, from Form1.
    void find_dailies_of(const std::string& house)
    {
        click(Form1->Button3);
        click(Form4->Button1);
        Form5->Edit4.set_text(house);
        click(Form5->Button1);
    }

    int argc = 1;
    char program[16] = "press_register";
    char* argv[2] = {program, nullptr};
    fs::path directory;
    fs::path previous_directory;
    std::unique_ptr<forms::Application> application;
    std::vector<Message> messages;
};

TEST_F(RegisterFailureTest, FileRemovedWhileForm5IsOpenIsReportedAndForm5KeepsItsRecord)
{
    name_file("register.dat");
    add_records(three_dailies);
    find_dailies_of("Правда");
    ASSERT_EQ(Form5->Edit1.text(), "Известия");

    fs::remove("register.dat");
    // The file stays open, so the next record still comes; searching afresh opens it by name.
    click(Form5->Button2);
    EXPECT_EQ(Form5->Edit1.text(), "Гудок");
    EXPECT_TRUE(take_messages().empty());
    click(Form5->Button1);
    std::vector<Message> shown = take_messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0],
        Message(forms::MessageKind::error, "I/O error opening \"register.dat\": No such file or directory"));
    EXPECT_EQ(Form5->Edit1.text(), "Гудок");
}

TEST_F(RegisterFailureTest, RecordAddedAfterTheFileWasRemovedIsReportedNotLostUnseen)
{
    name_file("register.dat");
    click(Form1->Button2);
    fs::remove("register.dat");
    Form3->Edit1.set_text("Известия");
    Form3->Edit2.set_text("1");
    Form3->Edit3.set_text("500");
    Form3->Edit4.set_text("Правда");
    click(Form3->Button1);
    std::vector<Message> shown = take_messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
        Message(forms::MessageKind::error, "I/O error writing \"register.dat\": No such file or directory"));
    EXPECT_EQ(Form3->Edit1.text(), "Известия");
}

TEST_F(RegisterFailureTest, ReadOnlyFileKeepsItsRecords)
{
    std::ofstream("register.dat", std::ios::binary) << register_bytes(three_dailies);
    fs::permissions("register.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    name_file("register.dat");
    std::vector<Message> shown = take_messages();
    if (geteuid() == 0) {
        // The superuser may write any file: the register opens it and goes on as usual.
        EXPECT_TRUE(shown.empty());
        EXPECT_FALSE(Form2->visible());
    } else {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0],
            Message(forms::MessageKind::error, "I/O error creating \"register.dat\": Permission denied"));
        EXPECT_TRUE(Form2->visible());
        click(Form2->Button2);
    }
    EXPECT_EQ(file_bytes("register.dat"), register_bytes(three_dailies));
}

TEST_F(RegisterFailureTest, FolderOfTheTypedNameIsReportedAndLeftAlone)
{
    fs::create_directory("register.dat");
    std::ofstream("register.dat/inside.txt") << "kept";
    name_file("register.dat");
    std::vector<Message> shown = take_messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(
        shown[0], Message(forms::MessageKind::error, "I/O error creating \"register.dat\": Is a directory"));
    EXPECT_TRUE(Form2->visible());
    EXPECT_EQ(file_bytes("register.dat/inside.txt"), "kept");
}

TEST_F(RegisterFailureTest, EmptyNameAfterAFileWasFilledLosesNoRecord)
{
    name_file("register.dat");
    add_records(three_dailies);
    name_file("");
    std::vector<Message> shown = take_messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, forms::MessageKind::error);
    EXPECT_TRUE(Form2->visible());
    click(Form2->Button2);
    EXPECT_EQ(file_bytes("register.dat"), register_bytes(three_dailies));
}

// The writer: adds record after record and acknowledges each on the pipe once it is added.
[[noreturn]] void add_records_until_killed(const std::string& name, int acknowledgements)
{
    PubFile = rtl::RecordFile(sizeof(TPublication));
    PubFile.bind(name);
    if (OpenExisting() != 0)
        CreateEmpty();
    for (int number = 0;; ++number) {
        AppendRecord(record_of({"Выпуск " + std::to_string(number), "1", std::to_string(number), "Дом"}));
        if (write(acknowledgements, &number, sizeof number) != sizeof number)
            _exit(1);
    }
}

// Kills the writer with SIGKILL at a random point and returns how many records it acknowledged.
int acknowledged_before_a_kill(const std::string& name, std::mt19937& random)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return -1;
    pid_t writer = fork();
    if (writer == 0) {
        close(pipe_ends[0]);
        add_records_until_killed(name, pipe_ends[1]);
    }
    close(pipe_ends[1]);
    int acknowledged = 0;
    int to_wait_for = std::uniform_int_distribution(0, 300)(random);
    for (int number;
         acknowledged < to_wait_for && read(pipe_ends[0], &number, sizeof number) == sizeof number;)
        ++acknowledged;
    usleep(std::uniform_int_distribution(0, 2000)(random));
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    // What reached the pipe before the kill was acknowledged as well.
    for (int number; read(pipe_ends[0], &number, sizeof number) == sizeof number;)
        ++acknowledged;
    close(pipe_ends[0]);
    return acknowledged;
}

TEST(RegisterKillTest, AKilledWriterLeavesEveryAcknowledgedRecordWholeAndInOrder)
{
    fs::path folder = fs::temp_directory_path() / ("register_kill." + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string name = (folder / "register.dat").string();
    const unsigned seed = std::random_device {}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);

    std::vector<std::string> acknowledged_records;
    for (int round = 0; round < 20; ++round) {
        int acknowledged = acknowledged_before_a_kill(name, random);
        ASSERT_GE(acknowledged, 0);
        // A record written but not yet acknowledged may stand after the acknowledged ones;
        // the next writer adds after it.
        std::string bytes = file_bytes(name);
        std::size_t whole = bytes.size() / sizeof(TPublication);
        std::size_t expected = acknowledged_records.size() + static_cast<std::size_t>(acknowledged);
        ASSERT_TRUE(whole == expected || whole == expected + 1)
            << "round " << round << ": " << whole << " whole records, " << expected << " acknowledged";
        const std::size_t kept_before = acknowledged_records.size();
        for (std::size_t i = kept_before; i < whole; ++i) {
            int number = static_cast<int>(i - kept_before);
            acknowledged_records.push_back(bytes_of(
                record_of({"Выпуск " + std::to_string(number), "1", std::to_string(number), "Дом"})));
        }
        for (std::size_t i = 0; i < whole; ++i)
            ASSERT_EQ(bytes.substr(i * sizeof(TPublication), sizeof(TPublication)), acknowledged_records[i])
                << "round " << round << ", record " << i;
    }
    fs::remove_all(folder);
}

} // namespace
