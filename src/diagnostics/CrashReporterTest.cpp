/*
 * Checks the crash reporter at two levels. Most tests build a CrashReporter with a harmless
 * installer in place of the signal handlers, and look at its options, at whether it runs and at
 * how RideDiagnostics starts it. The last one installs the real handlers in a forked child, lets
 * that child crash, and has the parent read the marker left on disk. The fixture gives each test a
 * temporary folder of its own, which parent and child share.
 */
#include "diagnostics/CrashReporter.h"

#include "diagnostics/RideDiagnostics.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace tarvik {
namespace {

class CrashReporterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array is needed, as mkdtemp puts the chosen name in place of the X
        // characters.
        char pattern[] = "/tmp/tarvik-crash-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::vector<std::filesystem::path> reports(const std::filesystem::path& dir) const
    {
        std::vector<std::filesystem::path> files;
        // With an error code, a folder that cannot be opened gives an empty list instead of an
        // exception.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            files.push_back(entry.path());
        return files;
    }

    std::filesystem::path root;
};

RideDiagnosticsConfiguration sampleConfiguration()
{
    return {"https://key@host.example/42", "production"};
}

TEST_F(CrashReporterTest, StartRecordsOptionsAndInstallsOnce)
{
    std::vector<std::filesystem::path> installs;
    // This installer only notes the folder it is handed, so the test can count installs while the
    // process keeps its own signal actions.
    CrashReporter reporter(root / "CrashReports", [&](const std::filesystem::path& dir) { installs.push_back(dir); });
    EXPECT_FALSE(reporter.isRunning());
    EXPECT_EQ(reporter.options(), std::nullopt);

    const auto first = RideDiagnostics::options(sampleConfiguration());
    reporter.start(first);
    EXPECT_TRUE(reporter.isRunning());
    EXPECT_EQ(reporter.options(), first);
    EXPECT_EQ(installs, std::vector<std::filesystem::path> {root / "CrashReports"});
    EXPECT_TRUE(std::filesystem::is_directory(root / "CrashReports"));

    // The second start differs in one field, so the comparison below would show if it had replaced
    // the first options.
    auto second = first;
    second.environment = "development";
    reporter.start(second);
    EXPECT_EQ(reporter.options(), first);
    EXPECT_EQ(installs.size(), 1u);
}

TEST_F(CrashReporterTest, OptionsCarryOnlyAddressAndEnvironment)
{
    const auto options = RideDiagnostics::options({"https://key@host.example/42", "development"});
    // Everything but the two assigned fields keeps its default, so the comparison catches any
    // other field that RideDiagnostics fills in. A changed default would alter both sides alike;
    // the single checks after it are there for that.
    CrashReporterOptions expected;
    expected.dsn = "https://key@host.example/42";
    expected.environment = "development";
    EXPECT_EQ(options, expected);
    EXPECT_FALSE(options.sendDefaultPii);
    EXPECT_FALSE(options.enableAutoPerformanceTracing);
    EXPECT_EQ(options.tracesSampleRate, 0.0);
    EXPECT_FALSE(options.enableAutoBreadcrumbTracking);
    EXPECT_FALSE(options.enableNetworkBreadcrumbs);
    EXPECT_FALSE(options.enableNetworkTracking);
    EXPECT_FALSE(options.enableCaptureFailedRequests);
}

TEST_F(CrashReporterTest, RideDiagnosticsStart)
{
    int asked = 0;
    CrashReporter reporter(root / "CrashReports", [](const std::filesystem::path&) {});

    // An empty configuration leaves the reporter off but does not use it up: the next call asks
    // again and starts it.
    RideDiagnostics::start(reporter, [&] {
        ++asked;
        return std::optional<RideDiagnosticsConfiguration>();
    });
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(reporter.isRunning());

    RideDiagnostics::start(reporter, [&] {
        ++asked;
        return std::optional(sampleConfiguration());
    });
    EXPECT_EQ(asked, 2);
    ASSERT_TRUE(reporter.isRunning());
    EXPECT_EQ(reporter.options()->dsn, sampleConfiguration().dsn);

    // A running reporter is left alone and the configuration is not even looked at.
    RideDiagnostics::start(reporter, [&] {
        ++asked;
        return std::optional<RideDiagnosticsConfiguration>({"https://other@host.example/1", "development"});
    });
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(reporter.options()->dsn, sampleConfiguration().dsn);
}

// The shared reporter has no stop, so if either call started it, it would stay on for the
// remaining tests in this process.
TEST_F(CrashReporterTest, ProcessReporterStaysOffInTestRuns)
{
    RideDiagnostics::start(false);
    RideDiagnostics::start(true);
    EXPECT_FALSE(CrashReporter::shared().isRunning());
}

using CrashReporterDeathTest = CrashReporterTest;

// Runs in the forked child only, so neither the core limit nor the handlers reach the test program
// itself. The limit of 0 keeps these deliberate crashes from leaving core files.
void crashWithHandlers(const std::filesystem::path& dir, void (*crash)())
{
    const rlimit noCore {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    CrashReporter::installSignalHandlers(dir);
    crash();
}

// GoogleTest runs suites whose names end in "DeathTest" ahead of the others, which lets them fork
// before other tests have started threads.
TEST_F(CrashReporterDeathTest, CrashLeavesAMarkerAndEndsWithTheSignal)
{
    // The child must share this fixture's folder, so it is forked rather than started anew.
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::pair<int, void (*)()> crashes[] = {
        {SIGABRT, [] { std::abort(); }},
        {SIGSEGV, [] { std::raise(SIGSEGV); }},
        {SIGFPE, [] { std::raise(SIGFPE); }},
    };
    for (const auto& [signalNumber, crash] : crashes) {
        // One folder per signal, so exactly one marker is expected in each round. It is made here
        // because installSignalHandlers creates none, and without it the handler's open would
        // fail.
        const auto dir = root / std::to_string(signalNumber);
        std::filesystem::create_directories(dir);
        // Being killed by the same signal shows that onCrash passed it on; a handler that ended
        // the process with an exit code would fail here.
        EXPECT_EXIT(crashWithHandlers(dir, crash), ::testing::KilledBySignal(signalNumber), "");

        const auto files = reports(dir);
        ASSERT_EQ(files.size(), 1u) << signalNumber;
        EXPECT_TRUE(files[0].filename().string().starts_with("crash-"));
        EXPECT_EQ(files[0].extension(), ".txt");
        struct stat status {};
        ASSERT_EQ(::stat(files[0].c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);

        std::ifstream in(files[0]);
        std::stringstream text;
        text << in.rdbuf();
        const std::string body = text.str();
        // The time varies from run to run, so only the text around it is compared: for signal 11
        // the file must start with "signal=11", a line break and "time=".
        EXPECT_TRUE(body.starts_with("signal=" + std::to_string(signalNumber) + "\ntime=")) << body;
        EXPECT_TRUE(body.ends_with("\n"));
    }
}

} // namespace
} // namespace tarvik
