/*
 * Runs the uploader against a local backend and checks both ends: what the server recorded and
 * which files remain in the reports' folder. Each fixture test gets its own empty folder, a
 * reporter over it and an uploader using the backend fixture's loader. Reports get there as a
 * hand-written crash marker, through the feedback model or as a captured event, and await runs
 * sendPending to its result. DSN parsing is tested apart, without the fixture.
 */
#include "diagnostics/live/CrashReportUploader.h"

#include "account/client/testing/VelmoraBackendFixture.h"
#include "diagnostics/DiagnosticsExport.h"
#include "diagnostics/FeedbackError.h"
#include "diagnostics/SupportLog.h"
#include "diagnostics/live/RideFeedbackModel.h"
#include "localbackend/LocalSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tarvik {
namespace {

using testing_support::await;

// The uploader holds a reference to the reporter, so it is declared after it and thus destroyed
// first. The reporter stays off until a test calls start().
class CrashReportUploaderTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        VelmoraBackendTest::SetUp();
        // The test's name in the path keeps tests apart. Clearing the folder matters because a
        // report left by an earlier run would be counted as pending.
        folder = std::filesystem::path(::testing::TempDir()) / (std::string("CrashReportUploaderTest-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        reporter = std::make_unique<CrashReporter>(folder, [](const std::filesystem::path&) {});
        uploader = std::make_unique<CrashReportUploader>(*reporter, loader, "1.2 (34)");
    }

    void start(const QString& scheme = QStringLiteral("https"))
    {
        CrashReporterOptions options;
        // The project 42 and the key "projectkey" come back in the assertions on what the server
        // received. The scheme is a parameter so that a test can try a DSN the uploader must
        // refuse.
        options.dsn = QStringLiteral("%1://projectkey@127.0.0.1:%2/42").arg(scheme).arg(backend->baseURL().port()).toStdString();
        options.environment = "production";
        reporter->start(options);
    }
    void writeMarker()
    {
        // The folder may not exist yet: SetUp removed it, and one test writes the marker before
        // starting the reporter.
        std::filesystem::create_directories(folder);
        // The temporary stream closes at the end of the statement, so the marker is complete on
        // disk before any upload. Its "crash-" prefix is what sends it to the crash endpoint.
        std::ofstream(folder / "crash-1700000000-77.txt") << "signal=11\ntime=1700000000\n";
    }
    localbackend::LocalSupport& support() const { return backend->get<localbackend::LocalSupport>(); }

    std::filesystem::path folder;
    std::unique_ptr<CrashReporter> reporter;
    std::unique_ptr<CrashReportUploader> uploader;
};

TEST(CrashReportEndpointTest, OnlyHttpsWithKeyHostAndProjectNamesAnEndpoint)
{
    // One DSN covers the optional parts together: a port, a prefix of two segments and a trailing
    // slash.
    const auto made = CrashReportUploader::endpoint("https://abc@reports.example.com:8443/a/b/17/");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->base.toString(), QStringLiteral("https://reports.example.com:8443/a/b/api/17/"));
    EXPECT_EQ(made->key, "abc");
    // Each DSN fails for one reason, in this order: plain http, no key, no host, a project that
    // isn't a number, no project.
    for (const char* dsn : {"http://abc@reports.example.com/17", "https://reports.example.com/17", "https://abc@/17",
                            "https://abc@reports.example.com/x", "https://abc@reports.example.com/"})
        EXPECT_FALSE(CrashReportUploader::endpoint(dsn)) << dsn;
}

TEST_F(CrashReportUploaderTest, FeedbackWithARedactedLogAndEarlierCrashesReachTheServer)
{
    start();
    writeMarker();
    const double now = 1767225600;
    // The two lines hold a mail address, a token, a home folder, a key in a URL and a bearer
    // token, which the loop over secrets looks for later.
    const std::vector<std::string> lines = {
        SupportLog::timestamp(Date::fromUnix(now - 60)) + " app sign in ana@example.com token=tok123 from /home/ana",
        SupportLog::timestamp(Date::fromUnix(now - 30)) + " app GET https://api.example.com/me?key=k9 Bearer eyJx.eyJy.zz",
    };
    // Submits to this test's reporter; the default submitFeedback would go to the process-wide one
    // and its own folder.
    RideFeedbackModel model(
        FeedbackSender {"ana@example.com", "Ana"}, [this](const RideFeedback& feedback) { reporter->queueFeedback(feedback); },
        [&] { return std::optional(FeedbackDiagnostics {"install_id=abc", "[devices]", DiagnosticsExport::attachment(lines, now)}); });
    model.setMessage("My trainer stops in the second interval.");
    model.send();
    ASSERT_TRUE(model.isQueued());
    // The crash marker and the feedback, waiting side by side before a single run takes both.
    ASSERT_EQ(reporter->pendingReports().size(), 2u);

    EXPECT_EQ(await(uploader->sendPending()), 2);
    EXPECT_TRUE(reporter->pendingReports().empty());
    ASSERT_EQ(support().feedback().size(), 1u);
    const Json& sent = support().feedback()[0];
    EXPECT_EQ(sent["project"], "42");
    EXPECT_EQ(sent["key"], "projectkey");
    EXPECT_EQ(sent["body"]["message"], "My trainer stops in the second interval.");
    EXPECT_EQ(sent["body"]["email"], "ana@example.com");
    ASSERT_EQ(sent["body"]["attachments"].size(), 2u);
    EXPECT_EQ(sent["body"]["attachments"][1]["filename"], "support-log.txt");
    const std::string log = sent["body"]["attachments"][1]["text"];
    for (const char* secret : {"ana@example.com", "tok123", "/home/ana", "k9", "eyJx"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    // The words around the secrets must survive; without this check an empty log would pass the
    // loop above.
    EXPECT_NE(log.find("sign in <email> token=<redacted> from /home/<user>"), std::string::npos);
    ASSERT_EQ(support().crashes().size(), 1u);
    // A number, not the text "11": crashJSON has parsed the marker's line.
    EXPECT_EQ(support().crashes()[0]["body"]["signal"], 11);
    EXPECT_EQ(support().crashes()[0]["body"]["release"], "1.2 (34)");
}

TEST_F(CrashReportUploaderTest, AReportStaysUntilTheServerAcceptsIt)
{
    start();
    writeMarker();
    // The backend fails one request with 500 and then answers normally, so the same file is
    // refused by the first run and accepted by the second.
    localbackend::LocalFault once;
    once.status = 500;
    once.times = 1;
    backend->fail("POST", "api/{project}/crash", once);
    EXPECT_EQ(await(uploader->sendPending()), 0);
    EXPECT_EQ(reporter->pendingReports().size(), 1u);
    EXPECT_EQ(await(uploader->sendPending()), 1);
    EXPECT_TRUE(reporter->pendingReports().empty());
    // Just the accepted attempt is recorded; the refused one left no crash on the server.
    EXPECT_EQ(support().crashes().size(), 1u);
}

TEST_F(CrashReportUploaderTest, ACapturedEventReachesTheEventEndpointOnce)
{
    EXPECT_FALSE(reporter->queueEvent("{\"message\":\"Update installed\"}")) << "nothing is kept while the reporter is off";
    start();
    ASSERT_TRUE(reporter->queueEvent("{\"level\":\"info\",\"message\":\"Update installed\"}"));
    EXPECT_FALSE(reporter->queueEvent("")) << "an event that could not be written is no event";
    // Of the three queueEvent calls only the one with text on a running reporter left a file.
    ASSERT_EQ(reporter->pendingReports().size(), 1u);
    EXPECT_EQ(await(uploader->sendPending()), 1);
    EXPECT_TRUE(reporter->pendingReports().empty());
    ASSERT_EQ(support().captured().size(), 1u);
    EXPECT_EQ(support().captured()[0]["body"]["message"], "Update installed");
    EXPECT_EQ(support().captured()[0]["key"], "projectkey");
    // Feedback is the fallback for unknown file names, so an empty list here shows that the
    // event's prefix was recognised.
    EXPECT_TRUE(support().feedback().empty());
    EXPECT_TRUE(support().crashes().empty());
}

TEST_F(CrashReportUploaderTest, NothingLeavesWithoutHttpsOrARunningReporter)
{
    // Written first, so that the zeros below come from the uploader's conditions and not from an
    // empty folder.
    writeMarker();
    EXPECT_EQ(await(uploader->sendPending()), 0); // not started
    start(QStringLiteral("http"));
    EXPECT_EQ(await(uploader->sendPending()), 0);
    // The marker is still there after both attempts, ready for a run with a usable endpoint.
    EXPECT_EQ(reporter->pendingReports().size(), 1u);
    // A count of 0 could also mean a refused report; this shows that no request was made at all.
    EXPECT_TRUE(backend->requestsTo("POST", "api/{project}/crash").empty());
    // With an empty folder path and no start, queueing must throw, so the sender learns that the
    // feedback wasn't kept.
    EXPECT_THROW(CrashReporter(std::filesystem::path(), {}).queueFeedback(RideFeedback {"hi", std::nullopt, {}, {}}),
                 FeedbackError);
}

} // namespace
} // namespace tarvik
