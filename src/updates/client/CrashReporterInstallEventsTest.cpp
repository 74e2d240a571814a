/*
 * Follows an install result from the store through the report and the sink into the reporter's
 * folder, then reads the queued file back. The same send is repeated before and after the reporter
 * starts, to show when a result is kept and when it counts as reported.
 */
#include "updates/client/CrashReporterInstallEvents.h"

#include "diagnostics/CrashReporter.h"
#include "foundation/Json.h"
#include "updates/exchange/UpdateStore.h"
#include "updates/testing/UpdateTestFolder.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Status = UpdateInstallResult::Status;
using Reason = UpdateInstallResult::Reason;

// The install report through the app's crash reporter: the event lies in the reporter's folder for
// its uploader, once per result, and only while the reporter runs with a project address.
TEST(CrashReporterInstallEvents, AnInstallOutcomeIsQueuedOnceForTheUploader)
{
    UpdateTestFolder folder;
    const UpdateStore store(folder / "tarvik Updates");
    const Date finished(800000000);
    store.saveInstallResult({"N-7", Status::failed, Reason::verification, UpdateVersion {2, 15, 0, 320}, finished, false});
    CrashReporter reporter(folder / "CrashReports", [](const std::filesystem::path&) {});
    CrashReporterInstallEvents sink(reporter);
    const auto send = [&] {
        // The report is made 5400 s after the install finished, which is the 1.5 in "ageHours"
        // below.
        reportLastInstall(store, sink, UpdateVersion {2, 14, 0, 317}, UpdateVersion {2, 14, 0, 317}, "none", finished.addingSeconds(5400));
    };

    // With reporting off, the result must stay unreported in the store; marking it here would lose
    // the outcome for good.
    EXPECT_FALSE(sink.isEnabled());
    send();
    EXPECT_TRUE(reporter.pendingReports().empty());
    EXPECT_EQ(store.unreportedInstallResult()->nonce, "N-7") << "kept for a run that reports";

    reporter.start(CrashReporterOptions {"https://key@reports.example.com/42", "production"});
    ASSERT_TRUE(sink.isEnabled());
    send();
    // The second call finds no unreported result, so the folder still holds a single event.
    send();
    const auto pending = reporter.pendingReports();
    ASSERT_EQ(pending.size(), 1u);
    // Finding the prefix at position 0 means that the name starts with it.
    EXPECT_EQ(pending[0].filename().string().rfind("event-", 0), 0u);
    const Json event = json::decode(UpdateTestFolder::contents(pending[0]));
    EXPECT_EQ(event["level"], "error");
    EXPECT_EQ(event["message"], "Update failed: verification");
    EXPECT_EQ(event["fingerprint"], Json::parse(R"(["update-install", "failed", "verification"])"));
    EXPECT_EQ(event["tags"]["update.to"], "2.15.0+320");
    EXPECT_EQ(event["tags"]["update.from"], "2.14.0+317");
    EXPECT_EQ(event["tags"]["update.container"], "none");
    EXPECT_EQ(event["extras"]["ageHours"], "1.5");
    EXPECT_EQ(store.unreportedInstallResult(), std::nullopt);
}

TEST(CrashReporterInstallEvents, AReporterWithoutAProjectReportsNothing)
{
    UpdateTestFolder folder;
    CrashReporter reporter(folder / "CrashReports", [](const std::filesystem::path&) {});
    // Calling start() is not enough: default options carry no project address, and isEnabled()
    // requires one.
    reporter.start(CrashReporterOptions {});
    EXPECT_FALSE(CrashReporterInstallEvents(reporter).isEnabled());
}

} // namespace
} // namespace tarvik
