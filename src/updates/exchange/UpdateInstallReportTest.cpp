/*
 * Checks how an install outcome becomes a reporter event and that it goes out a single time. A
 * recording sink stands in for the reporter and keeps the events it is given, while the sending
 * test uses a real store in a test folder, so the reported mark really passes through the file
 * system. Times are fixed, which makes the computed ages exact.
 */
#include "updates/exchange/UpdateInstallReport.h"

#include "updates/UpdateJSON.h"
#include "updates/exchange/UpdateStore.h"
#include "updates/testing/UpdateTestFolder.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Status = UpdateInstallResult::Status;
using Reason = UpdateInstallResult::Reason;
using Level = UpdateInstallEvent::Level;

const Date finished = UpdateJSON::parseDate("2026-10-09T12:00:00Z");

class RecordingSink final : public UpdateInstallEventSink {
public:
    // Tests flip this between sends to play a run with reporting off or on.
    bool enabled = true;
    std::vector<UpdateInstallEvent> events;
    bool isEnabled() const override { return enabled; }
    void capture(const UpdateInstallEvent& event) override { events.push_back(event); }
};

UpdateInstallReport report(Status status, Reason reason, std::optional<UpdateVersion> to = UpdateVersion::parse("2.14.0+317"))
{
    // The report is made 90 minutes after the install finished, which is the 1.5 hours expected
    // below.
    return {{"N", status, reason, to, finished, false}, UpdateVersion::parse("2.13.9+300"), UpdateVersion::parse("2.14.0+317"), "none", finished.addingSeconds(90 * 60)};
}

TEST(UpdateInstallReport, EventByStatus)
{
    struct Case {
        Status status;
        Reason reason;
        Level level;
        std::string message;
    } cases[] = {
        {Status::installed, Reason::none, Level::info, "Update installed"},
        {Status::failed, Reason::verification, Level::error, "Update failed: verification"},
        {Status::abandoned, Reason::notStarted, Level::warning, "Update not installed: notStarted"},
    };
    // The three rows cover every status, and with it each level and each form of the message.
    for (const auto& c : cases) {
        const auto event = UpdateInstallEvent::of(report(c.status, c.reason));
        EXPECT_EQ(event.level, c.level);
        EXPECT_EQ(event.message, c.message);
        EXPECT_EQ(event.fingerprint, (std::vector<std::string> {"update-install", std::string(toString(c.status)),
                                                                std::string(toString(c.reason))}));
    }
}

TEST(UpdateInstallReport, TagsAndExtras)
{
    auto r = report(Status::installed, Reason::none);
    EXPECT_EQ(r.tags(), (std::map<std::string, std::string> {
                            {"update.status", "installed"},
                            {"update.reason", "none"},
                            {"update.container", "none"},
                            {"update.to", "2.14.0+317"},
                            {"update.from", "2.13.9+300"},
                            {"update.running", "2.14.0+317"},
                        }));
    EXPECT_EQ(r.extras().at("finishedAt"), "2026-10-09T12:00:00Z");
    EXPECT_EQ(r.extras().at("ageHours"), "1.5");

    // With the target and previous versions cleared their tags must vanish, and a report time 60
    // seconds before the finish must give an age of zero, not a negative one.
    r.result.version.reset();
    r.previousVersion.reset();
    r.now = finished.addingSeconds(-60);
    EXPECT_FALSE(r.tags().contains("update.to"));
    EXPECT_FALSE(r.tags().contains("update.from"));
    EXPECT_EQ(r.extras().at("ageHours"), "0.0");
}

TEST(UpdateInstallReport, EachResultIsSentOnceAndOnlyWithReportingOn)
{
    UpdateTestFolder folder;
    UpdateStore store(folder / "tarvik Updates");
    RecordingSink sink;
    // Store and sink are captured by reference, so a change to either shows in the next call.
    const auto send = [&] { reportLastInstall(store, sink, std::nullopt, std::nullopt, "none", finished); };

    // Nothing has been saved yet, so there is nothing to send.
    send();
    EXPECT_TRUE(sink.events.empty());

    store.saveInstallResult({"N-1", Status::abandoned, Reason::notStarted, std::nullopt, finished, false});
    sink.enabled = false;
    send();
    EXPECT_TRUE(sink.events.empty());
    // No mark may be left by the silent run, or the result would be lost to the later run with
    // reporting on.
    EXPECT_FALSE(std::filesystem::exists(store.root() / "install-result-reported.txt"));

    sink.enabled = true;
    send();
    // The second call finds the result already marked, so the count stays at one.
    send();
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].message, "Update not installed: notStarted");

    // An oversized result file is never sent.
    UpdateTestFolder::put(store.installResultURL(), std::string(65536, ' '));
    send();
    EXPECT_EQ(sink.events.size(), 1u);
}

} // namespace
} // namespace tarvik
