/*
 * Runs SupportLog against real files in a temporary folder made for the test, and compares the
 * bytes on disk with what the log returns. The fixture's clock is an atomic date that a test can
 * move, so timestamps and file ages are exact. Notes reach the disk on the log's writer thread, so
 * the tests first call allLines() or destroy the log, and only then look at the files. Area names,
 * device labels and the system version text are checked at the end without a log or a folder.
 */
#include "diagnostics/SupportLog.h"
#include "diagnostics/testing/SupportLogInternals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// 2023-11-14T22:13:20.123Z
const Date fixedNow = Date::fromUnix(1700000000.123);

// A file that cannot be opened gives an empty string, so a missing file and an empty one look the
// same here; tests that care about the difference ask the file system.
std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole content. The folder must already exist, since a stream does not create it and
// a failed write is not reported here.
void writeText(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

void setModified(const fs::path& file, Date date)
{
    const double unix = date.unixSeconds();
    // Rounding down rather than towards zero keeps the nanoseconds from being negative for dates
    // before 1970: -1.25 splits into -2 whole seconds and 750000000 nanoseconds.
    const double whole = std::floor(unix);
    timespec times[2];
    times[0].tv_sec = static_cast<time_t>(whole);
    times[0].tv_nsec = static_cast<long>(std::llround((unix - whole) * 1e6)) * 1000;
    // The first entry is the access time and the second the modification time; pruning and stamp()
    // look only at the second.
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;
}

// A line of exactly `bytes` bytes in the area "app" (30 bytes of timestamp, area, spaces, line feed).
std::string textForLineOf(std::size_t bytes)
{
    // The 30 bytes are 24 of timestamp, a space, "app", a space and the line feed, so 288 asks for
    // 258 letters. `bytes` must be at least 30, or the unsigned subtraction wraps round.
    return std::string(bytes - 30, 'x');
}

class SupportLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/tarvik-support-log-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        // Only named, not created: a test that puts files there first has to make the folder, and
        // otherwise the log makes it with its first line.
        folder = root / "Diagnostics";
    }
    void TearDown() override { fs::remove_all(root); }

    std::unique_ptr<SupportLog> makeLog(std::optional<fs::path> directory)
    {
        // The clock reads the fixture through `this`, so a log must be gone before the fixture is.
        return std::make_unique<SupportLog>(std::move(directory), [this] { return now.load(); });
    }
    std::unique_ptr<SupportLog> makeLog() { return makeLog(folder); }

    fs::path current() const { return folder / "support.log"; }
    fs::path previous() const { return folder / "support-1.log"; }

    fs::path root;
    fs::path folder;
    // Atomic because note() calls the clock on the caller's thread, and one test notes from eight
    // threads at once.
    std::atomic<Date> now {fixedNow};
};

TEST_F(SupportLogTest, LineFormat)
{
    auto log = makeLog();
    // Only the line feed would break the one-line-per-event format, so it alone turns into a
    // space; the carriage return and the tab stay.
    log->note(SupportLog::Area::trainer, "connect KICKR\nCORE\r\tnow");
    log->note(SupportLog::Area::tick, "");
    // The read is queued behind both notes, so it sees them without any sleeping. The empty
    // message still leaves the space after its area.
    EXPECT_EQ(log->allLines(),
              (std::vector<std::string> {"2023-11-14T22:13:20.123Z trainer connect KICKR CORE\r\tnow", "2023-11-14T22:13:20.123Z tick "}));
    EXPECT_EQ(readText(current()),
              "2023-11-14T22:13:20.123Z trainer connect KICKR CORE\r\tnow\n2023-11-14T22:13:20.123Z tick \n");
}

TEST_F(SupportLogTest, NoteTakesTheTimeOfTheCall)
{
    auto log = makeLog();
    log->note(SupportLog::Area::app, "one");
    // The first note may still be in the queue here. Its text was built inside note(), so moving
    // the clock cannot change it.
    now = fixedNow.addingSeconds(1.5);
    log->note(SupportLog::Area::app, "two");
    EXPECT_EQ(log->allLines(),
              (std::vector<std::string> {"2023-11-14T22:13:20.123Z app one", "2023-11-14T22:13:21.623Z app two"}));
}

TEST_F(SupportLogTest, BytesThatAreNotUtf8AreReplacedSoTheFileStaysReadable)
{
    auto log = makeLog();
    // The byte ff cannot occur in UTF-8, and this c3 lacks its second byte, so each becomes one
    // U+FFFD; the complete pair c3 a9 passes through unchanged.
    log->note(SupportLog::Area::sensor, "name \xff\xc3 end \xc3\xa9");
    log->note(SupportLog::Area::sensor, "next");
    const auto lines = log->allLines();
    // Reading skips a whole file that is not UTF-8, so one raw bad byte would have cost both
    // lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "2023-11-14T22:13:20.123Z sensor name \uFFFD\uFFFD end \u00e9");
}

TEST_F(SupportLogTest, Timestamps)
{
    // The total is rounded to milliseconds before it is split into fields, so .9996 carries all
    // the way into the new year. For -1.5 the day is rounded down to -1, which leaves 86398500 ms
    // of that day, or 23:59:58.500. The two dates of 1e15 seconds are held at the ends of the
    // four-digit years.
    const std::pair<Date, std::string_view> cases[] = {
        {Date(0), "2001-01-01T00:00:00.000Z"},
        {Date::fromUnix(0), "1970-01-01T00:00:00.000Z"},
        {Date::fromUnix(1700000000.123), "2023-11-14T22:13:20.123Z"},
        {Date::fromUnix(1709164800.5), "2024-02-29T00:00:00.500Z"},
        {Date::fromUnix(1735689599.999), "2024-12-31T23:59:59.999Z"},
        {Date::fromUnix(1735689599.9996), "2025-01-01T00:00:00.000Z"},
        {Date::fromUnix(-1.5), "1969-12-31T23:59:58.500Z"},
        {Date::fromUnix(253402300799.0), "9999-12-31T23:59:59.000Z"},
        {Date::fromUnix(1e15), "9999-12-31T23:59:59.999Z"},
        {Date::fromUnix(-1e15), "0000-01-01T00:00:00.000Z"},
    };
    for (const auto& [date, text] : cases) {
        EXPECT_EQ(SupportLog::timestamp(date), text) << date.unixSeconds();
        EXPECT_EQ(SupportLog::timestamp(date).size(), 24u);
    }
}

TEST_F(SupportLogTest, RotationBoundary)
{
    struct Case {
        std::size_t lineBytes;
        bool rotates;
    };
    // The file starts at 524288 - 288 = 524000 bytes. A line of 288 fills it exactly to the limit
    // and stays; one of 289 would reach 524289, so the file moves first.
    const Case cases[] = {{288, false}, {289, true}};
    for (const auto& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string old(SupportLog::rotationBytes - 288, 'o');
        writeText(current(), old);
        writeText(previous(), "older\n");

        auto log = makeLog();
        const std::string text = textForLineOf(c.lineBytes);
        log->note(SupportLog::Area::app, text);
        // Called only to wait for the writer; the lines themselves are not needed.
        log->allLines();
        const std::string line = "2023-11-14T22:13:20.123Z app " + text + "\n";
        ASSERT_EQ(line.size(), c.lineBytes);
        if (c.rotates) {
            EXPECT_EQ(readText(previous()), old);
            EXPECT_EQ(readText(current()), line);
        } else {
            EXPECT_EQ(readText(previous()), "older\n");
            EXPECT_EQ(fs::file_size(current()), SupportLog::rotationBytes);
            EXPECT_EQ(readText(current()), old + line);
        }
    }
}

TEST_F(SupportLogTest, ALineLongerThanTheLimitRotatesAndIsWrittenWhole)
{
    fs::create_directories(folder);
    writeText(current(), "small\n");
    writeText(previous(), "older\n");
    auto log = makeLog();
    // The limit decides when to rotate, not how long a line may be: six bytes plus this line pass
    // it, so the small file moves and the new one ends up larger than the limit.
    const std::string text(SupportLog::rotationBytes + 10, 'x');
    log->note(SupportLog::Area::app, text);
    log->allLines();
    EXPECT_EQ(readText(previous()), "small\n");
    EXPECT_EQ(readText(current()), "2023-11-14T22:13:20.123Z app " + text + "\n");
}

TEST_F(SupportLogTest, AFolderDeletedWhileRunningIsMadeAgain)
{
    auto log = makeLog();
    log->note(SupportLog::Area::app, "first");
    log->allLines();
    // The log keeps no file open between lines and makes the folder before each append, so the
    // next note finds nothing there and starts afresh.
    fs::remove_all(folder);
    log->note(SupportLog::Area::app, "second");
    EXPECT_EQ(log->allLines(), std::vector<std::string> {"2023-11-14T22:13:20.123Z app second"});
    EXPECT_EQ(readText(current()), "2023-11-14T22:13:20.123Z app second\n");
    // A missing current file counts as size 0, so the short line does not rotate anything.
    EXPECT_FALSE(fs::exists(previous()));
}

TEST_F(SupportLogTest, AppendingKeepsWhatIsThereAndMakesAPrivateFile)
{
    fs::create_directories(folder);
    writeText(current(), "kept\n");
    ::chmod(current().c_str(), 0644);
    auto log = makeLog();
    log->note(SupportLog::Area::ride, "start ride");
    log->allLines();
    EXPECT_EQ(readText(current()), "kept\n2023-11-14T22:13:20.123Z ride start ride\n");

    // The private mode applies only when the log creates the file, so the widened one has to go
    // before the mode can be checked.
    fs::remove(current());
    log->note(SupportLog::Area::ride, "again");
    log->allLines();
    struct stat status {};
    ASSERT_EQ(::stat(current().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// A link planted where the log goes (the shared temporary folder is anyone's) is never written
// through; the folder made for the log is the rider's alone.
TEST_F(SupportLogTest, ALinkInPlaceOfTheLogIsNotFollowed)
{
    fs::create_directories(folder);
    const fs::path target = root / "victim";
    writeText(target, "untouched\n");
    // Opening refuses the link with an error other than the one for pipes and folders, so the link
    // is not moved aside and the line is dropped.
    fs::create_symlink(target, current());
    auto log = makeLog();
    log->note(SupportLog::Area::ride, "start ride");
    log->allLines();
    EXPECT_EQ(readText(target), "untouched\n");

    // The folder above was made by the test with ordinary permissions; removing it lets the log
    // create its own, whose mode is checked below.
    fs::remove_all(folder);
    log->note(SupportLog::Area::ride, "again");
    log->allLines();
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

// A pipe or a folder in the log's place never holds the writer (nor the quit that waits for it):
// it is moved aside once and the lines go on in a new file.
TEST_F(SupportLogTest, APipeOrAFolderInPlaceOfTheLogIsMovedAsideOnce)
{
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "pipe" : "folder");
        // Also clears the file moved aside in the round before, so the second round starts without
        // a ".damaged" entry.
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (pipe)
            ASSERT_EQ(::mkfifo(current().c_str(), 0600), 0);
        else
            fs::create_directories(current() / "inside");
        {
            // The inner scope ends with the destructor, which joins the writer; a writer stuck on
            // the pipe would hang the test here or in allLines().
            auto log = makeLog();
            log->note(SupportLog::Area::app, "first");
            EXPECT_EQ(log->allLines().size(), 1u);
        }
        EXPECT_TRUE(fs::is_regular_file(current()));
        EXPECT_TRUE(readText(current()).ends_with(" app first\n"));
        const auto aside = fs::symlink_status(folder / "support.log.damaged").type();
        EXPECT_EQ(aside, pipe ? fs::file_type::fifo : fs::file_type::directory);
    }
}

TEST_F(SupportLogTest, LaunchPrunesOldFilesFirst)
{
    struct Case {
        double previousAge;
        double currentAge;
        bool previousKept;
        bool currentKept;
    };
    const double day = 86400;
    // Pruning is queued ahead of the launch line. The other way round, the append would renew the
    // current file's date and a file 30 days old would survive.
    const Case cases[] = {
        {8 * day, 1 * day, false, true},
        {7 * day, 7 * day, true, true}, // exactly seven days is not older than seven days
        {7 * day + 1, 7 * day + 1, false, false},
        {1 * day, 30 * day, true, false},
    };
    const Bundle bundle(std::map<std::string, std::string> {{"CFBundleShortVersionString", "1.2"}, {"CFBundleVersion", "34"}});
    // Whole seconds, so the seven-day boundary is compared without binary fractions.
    const Date launchTime = Date::fromUnix(1700000000);
    now = launchTime;
    const std::string launch = "2023-11-14T22:13:20.000Z app launch 1.2 (34) Linux Debian GNU/Linux 12 (bookworm) 6.1.0-18-amd64";
    for (const auto& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeText(previous(), "previous line\n");
        writeText(current(), "current line\n");
        // The dates are set after the writing, which would otherwise reset them to the present.
        setModified(previous(), launchTime.addingSeconds(-c.previousAge));
        setModified(current(), launchTime.addingSeconds(-c.currentAge));

        auto log = makeLog();
        log->noteLaunch(bundle, "Debian GNU/Linux 12 (bookworm) 6.1.0-18-amd64");
        std::vector<std::string> expected;
        if (c.previousKept)
            expected.push_back("previous line");
        if (c.currentKept)
            expected.push_back("current line");
        expected.push_back(launch);
        EXPECT_EQ(log->allLines(), expected) << c.previousAge << " " << c.currentAge;
        // Only the previous file can be checked this way: the launch line creates the current one
        // again even when it was pruned.
        EXPECT_EQ(fs::exists(previous()), c.previousKept);
    }
}

TEST_F(SupportLogTest, LaunchLineOfABundleWithoutVersion)
{
    auto log = makeLog();
    // The version and the build fall back to a dash separately, so a bundle with only one of them
    // still shows it.
    log->noteLaunch(Bundle(std::map<std::string, std::string> {{"CFBundleVersion", "34"}}), "Debian 6.1");
    log->noteLaunch(Bundle(), "Debian 6.1");
    EXPECT_EQ(log->allLines(),
              (std::vector<std::string> {"2023-11-14T22:13:20.123Z app launch \u2014 (34) Linux Debian 6.1",
                                         "2023-11-14T22:13:20.123Z app launch \u2014 (\u2014) Linux Debian 6.1"}));
}

TEST_F(SupportLogTest, ALogWithoutFolderRecordsNothing)
{
    auto log = makeLog(std::nullopt);
    EXPECT_EQ(log->currentFile(), std::nullopt);
    EXPECT_EQ(SupportLogInternals::previousFile(*log), std::nullopt);
    log->note(SupportLog::Area::app, "nothing");
    log->noteLaunch(Bundle(), "os");
    // Without a folder no writer thread is started, so allLines() has to return at once; a queued
    // read would be waited for without end.
    EXPECT_TRUE(log->allLines().empty());
    EXPECT_EQ(log->stamp(), std::nullopt);
    EXPECT_TRUE(fs::is_empty(root));

    // The process's log in a test run (this program is one) is such a log.
    EXPECT_EQ(SupportLog::shared().currentFile(), std::nullopt);
    SupportLog::shared().noteLaunch(Bundle::main());
    EXPECT_TRUE(SupportLog::shared().allLines().empty());
    EXPECT_EQ(SupportLog::shared().stamp(), std::nullopt);
}

TEST_F(SupportLogTest, AllLinesReadsPreviousThenCurrent)
{
    struct Case {
        std::optional<std::string> previous;
        std::optional<std::string> current;
        std::vector<std::string> lines;
    };
    // No value means the file does not exist, while "" is an existing empty file. A last line
    // without a line feed, such as "d", still counts.
    const Case cases[] = {
        {std::nullopt, std::nullopt, {}},
        {"a\nb\n", std::nullopt, {"a", "b"}},
        {std::nullopt, "c\n", {"c"}},
        {"a\n\n\nb\n", "c\nd", {"a", "b", "c", "d"}},
        {"a", "b\n", {"ab"}},                         // joined without a separator
        {std::string("bad \xff\n", 6), "c\n", {"c"}}, // a file that is not UTF-8 is skipped
        {"", "", {}},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.previous)
            writeText(previous(), *c.previous);
        if (c.current)
            writeText(current(), *c.current);
        auto log = makeLog();
        EXPECT_EQ(log->allLines(), c.lines) << c.previous.value_or("(none)") << " | " << c.current.value_or("(none)");
    }
}

TEST_F(SupportLogTest, Stamp)
{
    auto log = makeLog();
    EXPECT_EQ(log->stamp(), std::nullopt);
    log->note(SupportLog::Area::app, "one");
    // stamp() reads the disk directly instead of queuing, so the line has to be written first.
    log->allLines();
    setModified(current(), Date::fromUnix(1690000000));
    const auto stamp = log->stamp();
    ASSERT_TRUE(stamp.has_value());
    // 24 of timestamp, a space, "app", a space, "one" and the line feed make 33 bytes.
    EXPECT_EQ(stamp->size, 33);
    EXPECT_EQ(stamp->modified, Date::fromUnix(1690000000));
}

TEST_F(SupportLogTest, ConcurrentNotesStayWholeAndAreAllWritten)
{
    auto log = makeLog();
    constexpr int threads = 8;
    // 2000 lines of at most 254 bytes come to 508000, which stays under the rotation limit. Much
    // larger counts would rotate more than once and lose the oldest lines.
    constexpr int perThread = 250;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i)
                log->note(SupportLog::Area::bluetooth, "writer " + std::to_string(t) + " line " + std::to_string(i) + " " + std::string(200, 'p'));
        });
    }
    for (auto& w : writers)
        w.join();
    const auto lines = log->allLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(threads * perThread));
    std::set<std::string> seen;
    const std::string prefix = "2023-11-14T22:13:20.123Z bluetooth writer ";
    for (const auto& line : lines) {
        ASSERT_TRUE(line.starts_with(prefix)) << line;
        ASSERT_TRUE(line.ends_with(std::string(200, 'p'))) << line;
        seen.insert(line);
    }
    // Every line differs by thread and number, so with the count already right, equal sizes mean
    // that none was written twice in place of another.
    EXPECT_EQ(seen.size(), lines.size());
}

TEST_F(SupportLogTest, DestroyingTheLogWritesEverythingNoted)
{
    {
        // No allLines() here: the destructor alone must drain the queue, since the writer stops
        // only once no job is left.
        auto log = makeLog();
        for (int i = 0; i < 500; ++i)
            log->note(SupportLog::Area::tick, std::to_string(i));
    }
    const std::string text = readText(current());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 500);
    EXPECT_TRUE(text.ends_with(" tick 499\n"));
}

TEST_F(SupportLogTest, AFolderThatCannotBeMadeDropsTheLine)
{
    writeText(root / "plain-file", "not a folder");
    // A plain file stands where the parent folder should be, so neither the folder nor the log can
    // be created, and each line is dropped without an error to the caller.
    auto log = makeLog(root / "plain-file" / "Diagnostics");
    log->note(SupportLog::Area::app, "lost");
    log->noteLaunch(Bundle(), "os");
    EXPECT_TRUE(log->allLines().empty());
    EXPECT_EQ(log->stamp(), std::nullopt);
    EXPECT_EQ(readText(root / "plain-file"), "not a folder");
}

TEST(SupportLogAreaTest, RawValues)
{
    using Area = SupportLog::Area;
    const std::pair<Area, std::string_view> cases[] = {
        {Area::app, "app"},
        {Area::bluetooth, "bluetooth"},
        {Area::trainer, "trainer"},
        {Area::sensor, "sensor"},
        {Area::controller, "controller"},
        {Area::ride, "ride"},
        {Area::tick, "tick"},
    };
    for (const auto& [area, raw] : cases) {
        EXPECT_EQ(toString(area), raw);
        // Starts at a different area than the expected one, so a parse that returned true without
        // storing anything would be noticed.
        Area parsed = area == Area::app ? Area::tick : Area::app;
        ASSERT_TRUE(parse(raw, &parsed)) << raw;
        EXPECT_EQ(parsed, area);
    }
    // Matching is exact: empty text, another letter case, a longer word and a device role are
    // refused, and `parsed` keeps its value.
    for (std::string_view raw : {"", "App", "ticks", "heartRate"}) {
        Area parsed = Area::ride;
        EXPECT_FALSE(parse(raw, &parsed)) << raw;
        EXPECT_EQ(parsed, Area::ride);
    }
}

TEST(SupportLogDeviceTest, DeviceLabels)
{
    EXPECT_EQ(SupportLog::device(DeviceType::trainer, "KICKR CORE"), "trainer wahoo");
    EXPECT_EQ(SupportLog::device(DeviceType::heartRate, "HRM-Dual"), "heartRate garmin");
    // A device without a name still gets a family word, so the label keeps its two parts.
    EXPECT_EQ(SupportLog::device(DeviceType::power, std::nullopt), "power other");
    EXPECT_EQ(SupportLog::device(DeviceType::controller, "Zwift Click"), "controller zwift");
}

TEST(SupportLogOperatingSystemTest, VersionText)
{
    const std::string debian = "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n";
    EXPECT_EQ(SupportLog::operatingSystemVersion(debian, "6.1.0-18-amd64"), "Debian GNU/Linux 12 (bookworm) 6.1.0-18-amd64");
    EXPECT_EQ(SupportLog::operatingSystemVersion("NAME=Arch\nPRETTY_NAME='Arch Linux'\n", "6.8.1"), "Arch Linux 6.8.1");
    EXPECT_EQ(SupportLog::operatingSystemVersion("PRETTY_NAME=Plain", "6.8.1"), "Plain 6.8.1");
    // After the C++ escapes the text holds backslash-quote pairs inside double quotes, which are
    // reduced to plain quotes. With no kernel release, no space is added at the end.
    EXPECT_EQ(SupportLog::operatingSystemVersion("PRETTY_NAME=\"Say \\\"hi\\\"\"", ""), "Say \"hi\"");
    EXPECT_EQ(SupportLog::operatingSystemVersion("", "6.8.1"), "6.8.1");
    EXPECT_EQ(SupportLog::operatingSystemVersion("NAME=x\n", ""), "");
    // Reads the machine the test runs on, so only the presence of some text can be expected; the
    // kernel release fills in when os-release gives no name.
    EXPECT_FALSE(SupportLog::operatingSystemVersion().empty());
}

} // namespace
} // namespace tarvik
