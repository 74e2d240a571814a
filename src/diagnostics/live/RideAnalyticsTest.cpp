/*
 * Checks the analytics gate at two levels: the static helpers for tokens, folders and event
 * properties are called directly, while a started gate runs against a local backend. In the
 * fixture tests an event goes from the gate into its client's queue and is looked up at the
 * backend after an explicit flush. The client is private to the gate, so RideAnalyticsInternals is
 * the way to flush it and read its queue length. Consent lives in an in-memory store that is
 * handed to start().
 */
#include "diagnostics/live/RideAnalytics.h"

#include "account/client/testing/VelmoraBackendFixture.h"
#include "account/client/VelmoraTransportError.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "localbackend/LocalSupport.h"
#include "diagnostics/live/testing/RideAnalyticsInternals.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvik {
namespace {

using testing_support::await;

TEST(RideAnalyticsTokenTest, RunsOnlyOutsideTestAndReviewRunsWithASafeToken)
{
    const ReviewFlags plain({"tarvik"});
    // The spaces around the token are trimmed before its characters are checked.
    EXPECT_EQ(RideAnalytics::configuredToken(plain, false, "  phc_Token-1 "), std::optional<std::string>("phc_Token-1"));
    EXPECT_FALSE(RideAnalytics::configuredToken(plain, true, "phc_1"));
    EXPECT_FALSE(RideAnalytics::configuredToken(plain, false, std::nullopt));
    // Spaces alone trim down to an empty token, which counts as none.
    EXPECT_FALSE(RideAnalytics::configuredToken(plain, false, "   "));
    // Trimming removes outer spaces only, so the inner space and the trailing line feed both reach
    // the character check and fail it, as the dots and slashes do.
    for (const char* escaping : {"../x", "a/b", "..", "tok en", "tok\n"})
        EXPECT_FALSE(RideAnalytics::configuredToken(plain, false, std::string(escaping))) << escaping;
    // A review run without the debug name stays off even though the token itself is usable.
    EXPECT_FALSE(RideAnalytics::configuredToken(ReviewFlags({"tarvik", "--ui-test-login"}), false, "phc_1"));
    EXPECT_TRUE(RideAnalytics::configuredToken(ReviewFlags({"tarvik", "--ui-test-analytics-debug"}), false, "phc_1"));
    EXPECT_TRUE(RideAnalytics::configuredToken(ReviewFlags({"tarvik", "--overlay-capture", "--analytics-debug"}), false, "phc_1"));
    // The option is compared whole, so a value after "=" makes it a different option.
    EXPECT_FALSE(RideAnalytics::configuredToken(ReviewFlags({"tarvik", "--overlay-capture", "--analytics-debug=1"}), false, "phc_1"));
    EXPECT_EQ(RideAnalytics::storageFolder("/data", "phc_1"), std::optional<std::filesystem::path>("/data/Analytics/phc_1"));
    // storageFolder() refuses a bad token by itself, without relying on configuredToken() having
    // run.
    EXPECT_FALSE(RideAnalytics::storageFolder("/data", ".."));
    EXPECT_FALSE(RideAnalytics::storageFolder("", "phc_1"));
}

TEST(RideAnalyticsPropertiesTest, EventsCarryTheirFixedProperties)
{
    using Properties = UsageAnalytics::Properties;
    const VelmoraTransportError offline("no route");
    const auto unauthorized = VelmoraSyncError::of(VelmoraSyncError::Kind::unauthorized);
    const std::runtime_error other("disk full");
    // Comparing the whole list fixes the names, their order and the value types; the checks below
    // rely on that order, with "ok" at index 1 and "error_class" at index 2.
    EXPECT_EQ(RideAnalytics::uploadResultProperties("velmora", nullptr),
              (Properties {{"destination", std::string("velmora")}, {"ok", true}, {"error_class", std::string("none")}}));
    EXPECT_EQ(RideAnalytics::uploadResultProperties("intervals", &offline)[2].second, (Properties::value_type::second_type("network")));
    EXPECT_EQ(RideAnalytics::uploadResultProperties("velmora", &unauthorized)[2].second, (Properties::value_type::second_type("auth")));
    // A plain runtime_error matches neither of the two error types looked for, so it is a failure
    // of class "other".
    EXPECT_EQ(RideAnalytics::uploadResultProperties("velmora", &other)[1].second, (Properties::value_type::second_type(false)));
    EXPECT_EQ(RideAnalytics::uploadResultProperties("velmora", &other)[2].second, (Properties::value_type::second_type("other")));

    CatalogWorkout workout = CatalogWorkout::builtIn("ride", Workout {});
    EXPECT_EQ(RideAnalytics::workoutViewedProperties(workout),
              (Properties {{"mode", std::string("free_ride")}, {"visibility", std::string("private")}}));
    workout.visibility = WorkoutVisibility::public_;
    workout.remoteId = "w-42";
    EXPECT_EQ(RideAnalytics::workoutViewedProperties(workout),
              (Properties {{"mode", std::string("free_ride")}, {"visibility", std::string("public")}, {"workout_id", std::string("w-42")}}));
    // The remote id is still set at this point; the link visibility alone keeps it out and leaves
    // mode and visibility.
    workout.visibility = WorkoutVisibility::link;
    EXPECT_EQ(RideAnalytics::workoutViewedProperties(workout).size(), 2u);

    // No token, loader or scheduler is needed here: without a client, screen() just remembers the
    // name and tapProperties() reads it.
    RideAnalytics gate({std::nullopt, QUrl(), {}}, nullptr, nullptr);
    EXPECT_EQ(gate.tapProperties("start"), (Properties {{"id", std::string("start")}}));
    gate.screen("library");
    EXPECT_EQ(gate.tapProperties("start"), (Properties {{"id", std::string("start")}, {"screen", std::string("library")}}));
}

class RideAnalyticsTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        // This override hides the base class's version, so the backend's own preparation has to be
        // called by hand, and before gate() asks the backend for a URL.
        VelmoraBackendTest::SetUp();
        // The test's name is part of the path, so tests do not share a queue; the removal below
        // clears what an earlier run left.
        data = std::filesystem::path(::testing::TempDir()) / (std::string("RideAnalyticsTest-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(data);
    }

    // Makes a gate without starting it. The endpoint is optional because a default argument cannot
    // use the backend member; none means the local backend's batch address.
    std::unique_ptr<RideAnalytics> gate(std::optional<std::string> token = "phc_1", std::optional<QUrl> endpoint = std::nullopt)
    {
        return std::make_unique<RideAnalytics>(RideAnalytics::Settings {token, endpoint.value_or(backend->url("analytics/batch")), data},
                                               loader, scheduler);
    }
    localbackend::LocalSupport& support() const { return backend->get<localbackend::LocalSupport>(); }
    // Lists the names in the order the backend holds the events, so a comparison checks order as
    // well as content.
    std::vector<std::string> eventNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : support().events())
            names.push_back(event["event"]);
        return names;
    }

    std::filesystem::path data;
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    std::shared_ptr<InMemoryKeyValueStore> consent = std::make_shared<InMemoryKeyValueStore>();
};

TEST_F(RideAnalyticsTest, NothingIsSentBeforeConsentAndEverythingUnsentGoesWithIt)
{
    auto analytics = gate();
    // The consent store is still empty, so start() takes the branch without consent and creates no
    // client.
    analytics->start("SI", consent);
    // Not sent, but remembered: this is the screen that setEnabled() reports below.
    analytics->screen("home");
    analytics->track("ui_tap", {{"id", std::string("start")}});
    EXPECT_FALSE(analytics->started());
    EXPECT_FALSE(std::filesystem::exists(data / "Analytics"));

    analytics->setEnabled(true, "SI");
    EXPECT_EQ(consent->read(UsageAnalytics::consentKey), std::optional<std::string>("true"));
    ASSERT_TRUE(analytics->started());
    analytics->screen("home"); // the same screen again: once
    analytics->track("trainer_paired", {{"family", std::string("wahoo")}, {"ok", true}});
    EXPECT_TRUE(await(RideAnalyticsInternals::activeClient(*analytics)->flush()));
    // The first two events come from setUp() and the third from track(). The "ui_tap" tracked
    // before consent was dropped, not held back, and the repeated screen added nothing.
    EXPECT_EQ(eventNames(), (std::vector<std::string> {"Application Opened", "$screen", "trainer_paired"}));
    const Json& paired = support().events()[2];
    EXPECT_EQ(paired["api_key"], "phc_1");
    EXPECT_EQ(paired["properties"]["family"], "wahoo");
    EXPECT_EQ(paired["properties"]["ok"], true);
    // The country was registered once in setUp() and shows up on an event tracked later without
    // it.
    EXPECT_EQ(paired["properties"]["rider_country"], "SI");
    EXPECT_EQ(paired["properties"]["$geoip_disable"], true);
    EXPECT_EQ(paired["properties"]["$process_person_profile"], false);
    EXPECT_EQ(support().events()[1]["properties"]["$screen_name"], "home");

    // Left unflushed on purpose of the next checks: the event must sit in queue.json so that
    // turning analytics off has something to delete.
    analytics->track("ride_discarded", {});
    const auto folder = data / "Analytics" / "phc_1";
    EXPECT_TRUE(std::filesystem::exists(folder / "queue.json"));
    analytics->setEnabled(false, "SI");
    EXPECT_FALSE(analytics->started());
    EXPECT_FALSE(std::filesystem::exists(folder));
    // The client is gone, so this event is dropped and the backend still holds three.
    analytics->track("ride_saved", {});
    EXPECT_EQ(support().events().size(), 3u);

    // A rider without a country: the property goes.
    analytics->setEnabled(true, std::nullopt);
    analytics->track("ride_saved", {});
    EXPECT_TRUE(await(RideAnalyticsInternals::activeClient(*analytics)->flush()));
    EXPECT_FALSE(support().events().back()["properties"].contains("rider_country"));
    // Indexes 0 to 2 are the first session; the second adds "Application Opened" at 3, "$screen"
    // at 4 and "ride_saved" at 5.
    EXPECT_EQ(support().events()[4]["event"], "$screen"); // the current screen reported anew
}

TEST_F(RideAnalyticsTest, AFailedUploadKeepsTheEventsAcrossARestart)
{
    // Consent is stored beforehand, as after an earlier run, so start() alone sets the client up.
    consent->write(UsageAnalytics::consentKey, "true");
    {
        auto analytics = gate();
        analytics->start(std::nullopt, consent);
        ASSERT_TRUE(analytics->started());
        localbackend::LocalFault down;
        down.status = 503;
        backend->fail("POST", "analytics/batch", down);
        analytics->track("ride_started", {{"mode", std::string("workout")}});
        EXPECT_FALSE(await(RideAnalyticsInternals::activeClient(*analytics)->flush()));
        // "Application Opened" and "ride_started" are waiting; no screen was reported, so there is
        // no third event. Leaving this scope destroys the gate without shutDown(true), so the
        // folder stays.
        EXPECT_EQ(RideAnalyticsInternals::activeClient(*analytics)->queued(), 2u);
    }
    backend->clearFaults();
    auto again = gate();
    again->start(std::nullopt, consent);
    // The two events kept on disk plus the new gate's own "Application Opened" make three.
    EXPECT_EQ(RideAnalyticsInternals::activeClient(*again)->queued(), 3u);
    EXPECT_TRUE(await(RideAnalyticsInternals::activeClient(*again)->flush()));
    // The kept events go out ahead of the new one, and none of them twice.
    EXPECT_EQ(eventNames(), (std::vector<std::string> {"Application Opened", "ride_started", "Application Opened"}));
    EXPECT_EQ(RideAnalyticsInternals::activeClient(*again)->queued(), 0u);
}

TEST_F(RideAnalyticsTest, StaysOffWithoutATokenOrHttps)
{
    // With consent given, only the token or the scheme can be what keeps the gates below off.
    consent->write(UsageAnalytics::consentKey, "true");
    auto none = gate(std::nullopt);
    none->start("SI", consent);
    EXPECT_FALSE(none->started());
    // The address that works in the other tests, changed in its scheme alone.
    QUrl clear = backend->url("analytics/batch");
    clear.setScheme(QStringLiteral("http"));
    auto plain = gate("phc_1", clear);
    plain->start("SI", consent);
    EXPECT_FALSE(plain->started());
    plain->track("ui_tap", {});
    EXPECT_TRUE(backend->requestsTo("POST", "analytics/batch").empty());
}

} // namespace
} // namespace tarvik
