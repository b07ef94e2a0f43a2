// The register when its file fails it: removed while Form5 or Form3 is open, read-only, a folder of the
// typed name, an empty name; and a writer killed at random points. Each failure is reported in
// the error box, and no record that was already added is lost.

#include "register_test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <linux/capability.h>
#include <random>
#include <string>
#include <sys/syscall.h>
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

// While it lives, this thread writes no file whose permissions forbid it, even as the superuser:
// it gives up the capability that overrides them, and takes it back at the end.
class PermissionsBindingEvenTheSuperuser {
public:
    PermissionsBindingEvenTheSuperuser()
    {
        if (syscall(SYS_capget, &header, held) != 0)
            return;
        __user_cap_data_struct reduced[2] = {held[0], held[1]};
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        dropped = syscall(SYS_capset, &header, reduced) == 0;
    }
    ~PermissionsBindingEvenTheSuperuser()
    {
        if (dropped)
            syscall(SYS_capset, &header, held);
    }
    PermissionsBindingEvenTheSuperuser(const PermissionsBindingEvenTheSuperuser&) = delete;
    PermissionsBindingEvenTheSuperuser& operator=(const PermissionsBindingEvenTheSuperuser&) = delete;

private:
    __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct held[2] {};
    bool dropped = false;
};

bool can_write(const char* name)
{
    int descriptor = open(name, O_WRONLY);
    if (descriptor < 0)
        return false;
    close(descriptor);
    return true;
}

TEST_F(RegisterFailureTest, ReadOnlyFileKeepsItsRecords)
{
    write_register("register.dat", three_dailies);
    fs::permissions("register.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    PermissionsBindingEvenTheSuperuser read_only_is_read_only;
    if (can_write("register.dat"))
        GTEST_SKIP() << "a read-only file can still be written here (user " << geteuid()
                     << "), so the refusal cannot be shown";
    name_file("register.dat");
    std::vector<Message> shown = take_messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
        Message(forms::MessageKind::error, "I/O error creating \"register.dat\": Permission denied"));
    EXPECT_TRUE(Form2->visible());
    click(Form2->Button2);
    EXPECT_EQ(read_bytes("register.dat"), register_bytes(three_dailies));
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
    EXPECT_EQ(read_bytes("register.dat/inside.txt"), "kept");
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
    EXPECT_EQ(read_bytes("register.dat"), register_bytes(three_dailies));
}

// The publication that the writer adds as its record of the given number.
Pub issue(int number)
{
    return {"Выпуск " + std::to_string(number), "1", std::to_string(number), "Дом"};
}

// A writer of the kill test: adds records to the named file and acknowledges each on the pipe
// once it is added.
using Writer = void (*)(const std::string& name, int acknowledgements);

// The register's own writer, as Form3 adds records.
void add_records_as_the_register_does(const std::string& name, int acknowledgements)
{
    PubFile = rtl::RecordFile(sizeof(TPublication));
    PubFile.bind(name);
    if (OpenExisting() != 0)
        CreateEmpty();
    for (int number = 0;; ++number) {
        AppendRecord(record_of(issue(number)));
        if (write(acknowledgements, &number, sizeof number) != sizeof number)
            return;
    }
}

// Runs the writer in a child process that acknowledges on the pipe, and which only the kill is
// meant to end: a writer that returns ends it with 1, one that throws with 2.
pid_t start_writer(Writer writer, const std::string& name, const int (&pipe_ends)[2])
{
    pid_t child = fork();
    if (child != 0) {
        close(pipe_ends[1]);
        return child;
    }
    close(pipe_ends[0]);
    try {
        writer(name, pipe_ends[1]);
        _exit(1);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the writer failed: %s\n", error.what());
        _exit(2);
    }
}

std::string ending_of(int status)
{
    if (WIFEXITED(status))
        return "it exited with " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "it died of signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// Each writer is killed only once it has acknowledged at least this many records, so a run of
// working writers acknowledges at least kill_rounds times as many.
constexpr int kill_rounds = 20;
constexpr int least_acknowledged_per_round = 10;
constexpr int least_acknowledged_in_all = kill_rounds * least_acknowledged_per_round;

// Kills the writer with SIGKILL at a random point. Returns how many records it acknowledged
// and sets how it ended, or returns -1 when it could not be started.
int acknowledged_before_a_kill(Writer writer, const std::string& name, std::mt19937& random, int& status)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return -1;
    pid_t child = start_writer(writer, name, pipe_ends);
    if (child < 0) {
        close(pipe_ends[0]);
        return -1;
    }
    int acknowledged = 0;
    int to_wait_for = std::uniform_int_distribution(least_acknowledged_per_round, 300)(random);
    for (int number;
         acknowledged < to_wait_for && read(pipe_ends[0], &number, sizeof number) == sizeof number;)
        ++acknowledged;
    usleep(std::uniform_int_distribution(0, 2000)(random));
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    // What reached the pipe before the kill was acknowledged as well.
    for (int number; read(pipe_ends[0], &number, sizeof number) == sizeof number;)
        ++acknowledged;
    close(pipe_ends[0]);
    return acknowledged;
}

// Starts writers one after another on the named file, kills each at a random point, and checks
// after each kill that every record acknowledged so far is in the file, whole and in order.
// Returns what went wrong, or an empty text when all held.
std::string durability_fault(Writer writer, const std::string& name, std::mt19937& random)
{
    std::vector<std::string> acknowledged_records;
    int acknowledged_in_all = 0;
    for (int round = 0; round < kill_rounds; ++round) {
        const std::string in_round = "round " + std::to_string(round) + ": ";
        int status = 0;
        int acknowledged = acknowledged_before_a_kill(writer, name, random, status);
        if (acknowledged < 0)
            return in_round + "the writer could not be started";
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            return in_round + "the writer ended before the kill: " + ending_of(status);
        acknowledged_in_all += acknowledged;
        // A record written but not yet acknowledged may stand after the acknowledged ones;
        // the next writer adds after it.
        std::string bytes = fs::exists(name) ? read_bytes(name) : "";
        std::size_t whole = bytes.size() / sizeof(TPublication);
        std::size_t expected = acknowledged_records.size() + static_cast<std::size_t>(acknowledged);
        if (whole != expected && whole != expected + 1)
            return in_round + std::to_string(whole) + " whole records, " + std::to_string(expected) +
                " acknowledged";
        const std::size_t kept_before = acknowledged_records.size();
        for (std::size_t i = kept_before; i < whole; ++i) {
            int number = static_cast<int>(i - kept_before);
            acknowledged_records.push_back(record_bytes(issue(number)));
        }
        for (std::size_t i = 0; i < whole; ++i)
            if (bytes.substr(i * sizeof(TPublication), sizeof(TPublication)) != acknowledged_records[i])
                return in_round + "record " + std::to_string(i) + " is not the one acknowledged";
    }
    if (acknowledged_in_all < least_acknowledged_in_all)
        return std::to_string(acknowledged_in_all) + " records acknowledged in all, fewer than " +
            std::to_string(least_acknowledged_in_all);
    return {};
}

class RegisterKillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const unsigned seed = std::random_device {}();
        std::cout << "random seed " << seed << '\n';
        random.seed(seed);
    }

    std::string file_name() const { return (scratch / "register.dat").string(); }

    std::mt19937 random;
    ScratchFolder scratch {"register_kill"};
};

TEST_F(RegisterKillTest, AKilledWriterLeavesEveryAcknowledgedRecordWholeAndInOrder)
{
    EXPECT_EQ(durability_fault(add_records_as_the_register_does, file_name(), random), "");
}

// The check itself must not pass when nothing was written.
TEST_F(RegisterKillTest, AWriterThatFailsOrAcknowledgesNothingFailsTheCheck)
{
    struct Case {
        const char* what;
        Writer writer;
        const char* fault;
    };
    const Case cases[] = {
        {"the file cannot be created",
            [](const std::string& name, int acknowledgements) {
                add_records_as_the_register_does(name + ".missing/register.dat", acknowledgements);
            },
            "the writer ended before the kill: it exited with 2"},
        {"nothing is acknowledged",
            [](const std::string&, int acknowledgements) {
                close(acknowledgements);
                for (;;)
                    pause();
            },
            "0 records acknowledged in all, fewer than 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string fault = durability_fault(c.writer, file_name(), random);
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        fs::remove(file_name());
    }
}

} // namespace
