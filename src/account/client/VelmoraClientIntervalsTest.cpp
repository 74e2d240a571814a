// The Intervals.icu calls of the client against the local backend and its Intervals.icu stand-in:
// the API-key connect and its refusals, the account's settings, planned events and their workout
// files, and forwarding a ride's activity.

#include "account/IntervalsIcuError.h"
#include "account/client/testing/VelmoraBackendFixture.h"
#include "integrations/IntegrationState.h"
#include "localbackend/LocalIntegrations.h"
#include "training/CalendarDay.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using localbackend::LocalFault;
using testing_support::await;

class IntervalsCallsTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        VelmoraBackendTest::SetUp();
        session = sessionFor("anna@example.com");
        // Makes the key acceptable to the service but connects nothing.
        intervals().addIntervalsAthlete("i77", "anna-key");
    }
    localbackend::LocalIntegrations& intervals() const { return backend->get<localbackend::LocalIntegrations>(); }
    template<typename T>
    std::string failureOf(QCoro::Task<T> task)
    {
        // Awaiting inside the try matters, since a coroutine's exception comes out there. Success
        // gives "no failure", so an expected message cannot match by accident.
        try {
            await(std::move(task));
        } catch (const Error& error) {
            return error.description();
        }
        return "no failure";
    }
    IntegrationState state()
    {
        // Asks the backend afresh on each call, so it shows what the account holds and not
        // something the client remembers.
        return integrationState(await(client->integrationSnapshot(session)), RideIntegration::intervals);
    }

    VelmoraSession session;
    // A fixed offset of two hours keeps local and UTC times apart, so a reading that ignores the
    // zone would fail the date checks.
    const Calendar zone = Calendar::fixed(2 * 3600);
};

// Goes through the ways a key can fail before it is accepted: a refusal with text, a 400 without
// any, and a 401 that concerns the session.
TEST_F(IntervalsCallsTest, AnAPIKeyConnectsOnlyWhenTheServiceTakesIt)
{
    // The 401 in this text is part of the refusal's wording. The reply itself is a 400 or 502, as
    // only those lead to a refusal being read.
    EXPECT_EQ(failureOf(client->connectIntervals("not-a-key", std::nullopt, session)),
              "Intervals.icu refused this API key (401).");
    EXPECT_EQ(state(), IntegrationState::notConnected);
    // The fault answers once and has no body, so the key is right but the client must fall back to
    // its fixed sentence.
    backend->fail("POST", QStringLiteral("v1/integrations/intervals/api-key"), LocalFault {.status = 400, .times = 1});
    EXPECT_EQ(failureOf(client->connectIntervals("anna-key", std::nullopt, session)),
              "Intervals.icu did not accept this API key.");
    // A 401 skips the refusal branch and is reported as an unauthorized session, not as a bad key.
    backend->fail("POST", QStringLiteral("v1/integrations/intervals/api-key"), LocalFault {.status = 401, .times = 1});
    EXPECT_EQ(failureOf(client->connectIntervals("anna-key", std::nullopt, session)),
              VelmoraSyncError::of(VelmoraSyncError::Kind::unauthorized).description());

    // Forgets the failed attempts, so that request 0 below is the one that connects.
    backend->clearRequests();
    await(client->connectIntervals("anna-key", std::nullopt, session));
    // Compares the whole body, which proves that an unset import choice is left out and not sent
    // as false or null.
    EXPECT_EQ(backend->requests().at(0).json(), Json::parse(R"({"apiKey":"anna-key"})"));
    EXPECT_EQ(state(), IntegrationState::connected);
    await(client->connectIntervals("anna-key", true, session));
    EXPECT_EQ(backend->requests().back().json()["importActivities"], true);
}

// Follows the settings from none, through an update, to the same values read back, then checks
// what a garbled reply does to the result.
TEST_F(IntervalsCallsTest, TheAccountsSettingsAreNoneUntilKeptAndThenReadBack)
{
    await(client->connectIntervals("anna-key", std::nullopt, session));
    // Being connected is not enough to have settings: none are returned until some have been put.
    EXPECT_EQ(await(client->intervalsSettings(session)), std::nullopt);
    const IntegrationSettings wanted {false, true, {AthleteProfileField::ftp, AthleteProfileField::birthday}};
    const auto reply = await(client->updateIntegrationSettings(RideIntegration::intervals, wanted.body(), session));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->settings(RideIntegration::intervals), wanted);
    // The leading false is the import flag, which also reads as false when the reply has none.
    EXPECT_EQ(await(client->intervalsSettings(session)), (IntervalsAccountSettings {false, wanted}));

    // A reply that does not read leaves the update standing and gives none.
    backend->fail("PUT", QStringLiteral("v1/integrations/intervals/settings"), LocalFault {.malformed = true, .times = 1});
    EXPECT_EQ(await(client->updateIntegrationSettings(RideIntegration::intervals, wanted.body(), session)), std::nullopt);
    // A failure before sending still throws; an empty result is kept for replies that cannot be
    // read.
    EXPECT_EQ(failureOf(client->updateIntegrationSettings(RideIntegration::appleHealth, wanted.body(), session)),
              "tarvik returned an invalid activity identifier.");
}

// Plans five events, of which three should come back. e4 has no readable date and e5 falls on 20
// March, after the last day asked for.
TEST_F(IntervalsCallsTest, PlannedEventsOfTheDaysAskedWithTheirDatesNamesAndFiles)
{
    EXPECT_EQ(failureOf(client->intervalsEvents(Date(0), Date(0), session, zone)), "Not connected to Intervals.icu.");
    await(client->connectIntervals("anna-key", std::nullopt, session));
    auto& service = intervals();
    // The start has no zone, so it is to be read as 07:30 in the caller's calendar.
    service.planIntervalsEvent("i77", Json {{"id", "e1"}, {"startDateLocal", "2026-03-01T07:30:00"}, {"name", "Sweet spot"}, {"durationS", 3600}, {"tss", 62.5}},
                               "<workout_file><workout><SteadyState Duration=\"600\" Power=\"0.8\"/></workout></workout_file>");
    // The Z makes this an instant: 06:00 UTC is 08:00 in the test's zone, still on the 14th. It
    // has neither a name nor a file.
    service.planIntervalsEvent("i77", Json {{"id", "e2"}, {"startDateLocal", "2026-03-14T06:00:00Z"}}, std::nullopt);
    // A bare day, the last form that scheduledDate accepts.
    service.planIntervalsEvent("i77", Json {{"id", "e3"}, {"startDateLocal", "2026-03-05"}}, std::nullopt);
    service.planIntervalsEvent("i77", Json {{"id", "e4"}, {"startDateLocal", "next Tuesday"}}, std::nullopt);
    service.planIntervalsEvent("i77", Json {{"id", "e5"}, {"startDateLocal", "2026-03-20"}}, std::nullopt);

    backend->clearRequests();
    // Late on 14 March in this zone is still the 14th, whatever the hour.
    const Date first = *CalendarDay::at(2026, 3, 1, 23, zone), last = *CalendarDay::at(2026, 3, 14, 23, zone);
    // Both ends lie at 23:00, yet e1 at 07:30 on the first day is kept, because the range is
    // compared by day and not by hour.
    const auto planned = await(client->intervalsEvents(first, last, session, zone));
    const auto asked = backend->requests().at(0);
    EXPECT_EQ(asked.query.at(QStringLiteral("from")), QStringLiteral("2026-03-01"));
    EXPECT_EQ(asked.query.at(QStringLiteral("to")), QStringLiteral("2026-03-14"));
    ASSERT_EQ(planned.size(), 3u);
    // The whole number 3600 in the reply is read as a double, hence 3600.0 here.
    EXPECT_EQ(planned[0], (PlannedWorkout {"e1", *zone.date(2026, 3, 1, 7, 30), "Sweet spot", 3600.0, 62.5}));
    // "Workout" is the name given to an event without one. e2 comes before e3 although its date is
    // later, so the reply's order is kept.
    EXPECT_EQ(planned[1], (PlannedWorkout {"e2", json::parseIsoDate("2026-03-14T06:00:00Z"), "Workout", std::nullopt, std::nullopt}));
    EXPECT_EQ(planned[2].date, *CalendarDay::parse("2026-03-05", zone));

    EXPECT_NE(await(client->intervalsWorkoutZWO("e1", session)).find("SteadyState"), std::string::npos);
    // e2 was planned without a file, which must read as having no structured steps and not as a
    // lost connection.
    EXPECT_EQ(failureOf(client->intervalsWorkoutZWO("e2", session)), "This planned workout has no structured steps to ride.");
    backend->clearRequests();
    // The slashes would change the path, so safeID throws first; the empty request list below
    // confirms that nothing was sent.
    EXPECT_EQ(failureOf(client->intervalsWorkoutZWO("e1/../e2", session)), "tarvik returned an invalid activity identifier.");
    EXPECT_TRUE(backend->requests().empty());

    // A malformed reply gives no partial list.
    backend->fail("GET", QStringLiteral("v1/integrations/intervals/events"),
                  LocalFault {.status = 200, .body = Json {{"events", Json::array({Json {{"id", "x"}}})}}, .times = 1});
    // The reply has status 200, so it passes the status check. The event lacks startDateLocal, and
    // reading that required field throws.
    EXPECT_THROW(await(client->intervalsEvents(first, last, session, zone)), std::exception);
}

// Revokes the key on the service's side after connecting, so the client learns of it through the
// next call that is refused.
TEST_F(IntervalsCallsTest, ARevokedKeyIsRefusedAndTheConnectionAsksForAReconnect)
{
    await(client->connectIntervals("anna-key", std::nullopt, session));
    intervals().revokeIntervalsKey("i77");
    const std::string refusal = failureOf(client->intervalsEvents(Date(0), Date(0), session, zone));
    EXPECT_EQ(refusal, "Intervals.icu no longer accepts this connection. Reconnect Intervals.icu.");
    // Distinct from notConnected: the account still has a connection, but it needs a new key.
    EXPECT_EQ(state(), IntegrationState::reconnectRequired);
}

// Reads the state, forwards, then reads again. Only the middle call uses POST, so the service
// should hold one upload at the end.
TEST_F(IntervalsCallsTest, ForwardingAnActivityUploadsItOnceAndReadsItsState)
{
    await(client->connectIntervals("anna-key", std::nullopt, session));
    // Puts the activity straight into the backend's store, owned by this rider and ready, in place
    // of a real ride upload.
    backend->section("activities")["items"]["act1"] = Json {{"id", "act1"}, {"owner", session.userID}, {"status", "ready"}};
    EXPECT_EQ(await(client->intervalsUpload("act1", false, session)).status, VelmoraIntegrationExport::Status::notUploaded);
    const auto sent = await(client->intervalsUpload("act1", true, session));
    EXPECT_EQ(sent.status, VelmoraIntegrationExport::Status::uploaded);
    ASSERT_TRUE(sent.activityURL());
    // The whole export is compared, so the later read must return the same result as the
    // forwarding call.
    EXPECT_EQ(await(client->intervalsUpload("act1", false, session)), sent);
    EXPECT_EQ(intervals().intervalsUploads("i77").size(), 1u);
    EXPECT_EQ(failureOf(client->intervalsUpload("other", true, session)), "Not connected to Intervals.icu.");
}

} // namespace
} // namespace tarvik
