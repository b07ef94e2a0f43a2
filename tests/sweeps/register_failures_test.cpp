// The register when its file fails it: removed while Form5 or Form3 is open, read-only, a folder of the
// typed name, an empty name; and a writer killed at random points. Each failure is reported in
// the error box, and no record that was already added is lost.

#include "register_test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace register_test;

// The record the register itself makes of a publication, for a writer that calls it directly.
TPublication record_of(const Pub& pub)
{
    return {to_short_text(pub.title), to_short_text(pub.periodicity), to_short_text(pub.circulation),
        to_short_text(pub.house)};
}

const std::vector<Pub> three_dailies {
    {"Известия", "1", "500", "Правда"}, {"Гудок", "1", "200", "Правда"}, {"Труд", "1", "300", "Правда"}};

class RegisterFailureTest : public RegisterFixture {
protected:
    void add_records(const std::vector<Pub>& pubs)
    {
        click(Form1->Button2);
        for (const Pub& pub : pubs) {
            type_record(pub);
            click(Form3->Button1);
        }
        click(Form3->Button2);
    }

    // Search 1 for the daily publications of a house, from Form1.
    void find_dailies_of(const std::string& house)
    {
        start_task(1);
        Form5->Edit4.set_text(house);
        click(Form5->Button1);
    }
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
    type_record({"Известия", "1", "500", "Правда"});
    click(Form3->Button1);
    std::vector<Message> shown = take_messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
        Message(forms::MessageKind::error, "I/O error writing \"register.dat\": No such file or directory"));
    EXPECT_EQ(Form3->Edit1.text(), "Известия");
}

TEST_F(RegisterFailureTest, ReadOnlyFileKeepsItsRecords)
{
    write_register("register.dat", three_dailies);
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

// The publication that the writer adds as its record of the given number.
Pub issue(int number)
{
    return {"Выпуск " + std::to_string(number), "1", std::to_string(number), "Дом"};
}

// The writer: adds record after record and acknowledges each on the pipe once it is added.
[[noreturn]] void add_records_until_killed(const std::string& name, int acknowledgements)
{
    PubFile = rtl::RecordFile(sizeof(TPublication));
    PubFile.bind(name);
    if (OpenExisting() != 0)
        CreateEmpty();
    for (int number = 0;; ++number) {
        AppendRecord(record_of(issue(number)));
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
            acknowledged_records.push_back(record_bytes(issue(number)));
        }
        for (std::size_t i = 0; i < whole; ++i)
            ASSERT_EQ(bytes.substr(i * sizeof(TPublication), sizeof(TPublication)), acknowledged_records[i])
                << "round " << round << ", record " << i;
    }
    fs::remove_all(folder);
}

} // namespace
