// The athlete profile and zones of a connected service through the local backend: the profile's
// fields, best-effort zones, and how refusals and "not connected" reach the caller.

#include "account/IntervalsIcuError.h"
#include "account/client/testing/VelmoraBackendFixture.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using localbackend::LocalFault;
using testing_support::await;

// Runs the calls as a signed-in rider. Tests write what the service holds straight into the
// backend's store through service(), then read it back through the client, so the paths, the
// status checks and the JSON reading are all exercised together.
class IntegrationCallsTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since sessionFor and the client rely on the backend it
        // prepares.
        VelmoraBackendTest::SetUp();
        session = sessionFor("anna@example.com");
    }
    // The service as the account backend keeps it for anna.
    Json& service(const std::string& provider) { return accounts().user(session.userID)["integrations"][provider]; }
    static Json band(const std::string& name, std::optional<int> upper)
    {
        Json b {{"name", name}};
        // Without a bound the key is left out altogether, which is how an open top band looks in a
        // reply.
        if (upper)
            b["upperBound"] = *upper;
        return b;
    }
    static Json heartRate(int reference)
    {
        // Two bounds for three bands, a set that validates, so only the reference decides what a
        // test sees.
        return Json {{"referenceValue", reference},
                     {"bands", Json::array({band("Z1", 130), band("Z2", 150), band("Z3", std::nullopt)})}};
    }
    template<typename T>
    static std::string failureOf(QCoro::Task<T> task)
    {
        // Only the app's own Error is turned into text. Another exception type escapes and fails
        // the test, and a call that succeeds gives "no failure", which no expected message equals.
        try {
            await(std::move(task));
        } catch (const Error& error) {
            return error.description();
        }
        return "no failure";
    }

    VelmoraSession session;
};

// Covers the provider name inside the path and the kind that has none. appleHealth yields an empty
// id, and the error text is the general one for ids that a path cannot hold.
TEST_F(IntegrationCallsTest, PathsNameTheProviderAndAServiceWithoutOneFailsBeforeAnyRequest)
{
    EXPECT_EQ(VelmoraClient::integrationPath(RideIntegration::intervals, "zones"), "v1/integrations/intervals/zones");
    EXPECT_EQ(VelmoraClient::integrationPath(RideIntegration::trainingPeaks, "settings"),
              "v1/integrations/trainingpeaks/settings");
    try {
        VelmoraClient::integrationPath(RideIntegration::appleHealth, "profile");
        ADD_FAILURE() << "no failure";
    } catch (const VelmoraSyncError& error) {
        EXPECT_EQ(error.description(), "tarvik returned an invalid activity identifier.");
    }
    // The path is built inside the coroutine, so the exception is kept in the task and appears
    // when failureOf awaits it, not when the call is made.
    EXPECT_EQ(failureOf(client->integrationAthlete(RideIntegration::appleHealth, session)),
              "tarvik returned an invalid activity identifier.");
    // Shows that the refusal came from building the path and not from a reply.
    EXPECT_TRUE(backend->requests().empty());
}

TEST_F(IntegrationCallsTest, TheProfileCarriesTheServicesValuesAndTheHeartRateReferenceAsMaximum)
{
    service("intervals")["state"] = "connected";
    service("intervals")["profile"] = Json {{"weightKg", 71.5}, {"dateOfBirth", "1990-03-01"}, {"ftpWatts", 265}};
    // Twenty characters over the limit of 80, so the stored name must come back cut.
    const std::string longName(100, 'x');
    service("intervals")["zones"] = Json {
        {"power", Json {{"referenceValue", 265},
                        {"bands", Json::array({band(longName, 150), band("Endurance", 200), band("Top", std::nullopt)})}}},
        {"heartRate", heartRate(188)},
        {"pace", Json {{"bands", Json::array({band("Slow", 10), band("Fast", std::nullopt)})}}}};

    const AthleteProfile athlete = await(client->integrationAthlete(RideIntegration::intervals, session));
    EXPECT_EQ(athlete.ftpWatts, std::optional<int>(265));
    EXPECT_EQ(athlete.weightKG, std::optional<double>(71.5));
    EXPECT_EQ(athlete.dateOfBirth, std::optional<std::string>("1990-03-01"));
    EXPECT_EQ(athlete.maxHeartRate, std::optional<int>(188));
    // Three keys were stored and two come back. A skipped key is no error, so a service may send
    // kinds the app does not know.
    ASSERT_EQ(athlete.zones.size(), 2u); // "pace" is no zone kind of the app
    const TrainingZoneSet& power = athlete.zones.at(TrainingZoneKind::power);
    EXPECT_EQ(power.names.front(), std::string(80, 'x'));
    // Three bands but two bounds, as the last band is open.
    EXPECT_EQ(power.upperBounds, (std::vector<int> {150, 200}));
    EXPECT_EQ(power.reference, std::optional<int>(265));
    EXPECT_EQ(power.source.rawValue, "Intervals.icu");
}

// Tries both edges and the first value beyond each: 99 and 231 give no maximum, 100 and 230 are
// kept.
TEST_F(IntegrationCallsTest, TheMaximumHeartRateIsKeptOnlyFrom100To230)
{
    // An empty object is enough for the profile: its fields are optional, but the "profile" key
    // itself must be there.
    service("trainingpeaks")["profile"] = Json::object();
    for (const auto& [reference, expected] : std::vector<std::pair<int, std::optional<int>>> {
             {99, std::nullopt}, {100, 100}, {230, 230}, {231, std::nullopt}}) {
        service("trainingpeaks")["zones"] = Json {{"heartRate", heartRate(reference)}};
        const AthleteProfile athlete = await(client->integrationAthlete(RideIntegration::trainingPeaks, session));
        EXPECT_EQ(athlete.maxHeartRate, expected) << reference;
        // The set survives even when its reference is refused as a maximum.
        EXPECT_EQ(athlete.zones.size(), 1u) << reference;
    }
}

// Two degrees of failure are checked: one unusable set among good ones, then a zones call that
// fails outright. The profile must come back both times.
TEST_F(IntegrationCallsTest, ZonesAreBestEffortInsideTheProfile)
{
    service("intervals")["profile"] = Json {{"ftpWatts", 250}};
    Json tenBounds = Json::array();
    // Builds bounds 20, 40 and so on up to 200; with the open band that makes eleven names and ten
    // bounds.
    for (int i = 1; i <= 10; ++i)
        tenBounds.push_back(band("Z" + std::to_string(i), i * 20));
    tenBounds.push_back(band("Top", std::nullopt));
    service("intervals")["zones"] = Json {{"power", Json {{"bands", tenBounds}}}, {"heartRate", heartRate(190)}};

    AthleteProfile athlete = await(client->integrationAthlete(RideIntegration::intervals, session));
    EXPECT_EQ(athlete.zones.count(TrainingZoneKind::power), 0u); // ten bounds do not validate
    EXPECT_EQ(athlete.zones.count(TrainingZoneKind::heartRate), 1u);

    // The zones call failing leaves the profile without zones or a maximum heart rate.
    backend->fail("GET", QStringLiteral("v1/integrations/{provider}/zones"), LocalFault {.status = 500});
    // The stored zones are unchanged, so their absence now comes from the failing call alone.
    athlete = await(client->integrationAthlete(RideIntegration::intervals, session));
    EXPECT_EQ(athlete.ftpWatts, std::optional<int>(250));
    EXPECT_TRUE(athlete.zones.empty());
    EXPECT_FALSE(athlete.maxHeartRate);
}

// Follows the order of checkIntegration: a 404, then a 409 with a readable refusal for two
// services, then a 502 without one. The kind of service decides the exception type, and the
// refusal's text passes through unchanged.
TEST_F(IntegrationCallsTest, RefusalsAndNotConnectedReachTheCallerAsTheServiceSaysThem)
{
    // Not connected: only Intervals.icu reads a 404 as such.
    EXPECT_EQ(failureOf(client->integrationAthlete(RideIntegration::intervals, session)),
              "Not connected to Intervals.icu.");
    try {
        // Asked for directly, the zones call lets its error out; only the profile call swallows
        // it.
        await(client->integrationZones(RideIntegration::intervals, session));
        ADD_FAILURE() << "no failure";
    } catch (const IntervalsIcuError& error) {
        EXPECT_EQ(error.kind(), IntervalsIcuError::Kind::notConnected);
    }

    const Json refusal {{"error", "Intervals.icu rejected the request."}};
    // The path pattern holds a provider placeholder and the fault has no count, so it still
    // answers the TrainingPeaks call further down.
    backend->fail("GET", QStringLiteral("v1/integrations/{provider}/profile"), LocalFault {.status = 409, .body = refusal});
    try {
        await(client->integrationAthlete(RideIntegration::intervals, session));
        ADD_FAILURE() << "no failure";
    } catch (const IntervalsIcuError& error) {
        EXPECT_EQ(error.kind(), IntervalsIcuError::Kind::refused);
        EXPECT_EQ(error.description(), "Intervals.icu rejected the request.");
    }
    // Same reply, other service: the 409 now arrives as a VelmoraSyncError whose text is the
    // body's own, whatever service it names.
    auto sync = testing_support::syncErrorOf(client->integrationAthlete(RideIntegration::trainingPeaks, session));
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->kind(), VelmoraSyncError::Kind::message);
    EXPECT_EQ(sync->text(), "Intervals.icu rejected the request.");

    // Drops the 409 first, so that the 502 set next is the one fault for this path.
    backend->clearFaults();
    backend->fail("GET", QStringLiteral("v1/integrations/{provider}/profile"), LocalFault {.status = 502});
    sync = testing_support::syncErrorOf(client->integrationAthlete(RideIntegration::trainingPeaks, session));
    ASSERT_TRUE(sync);
    // With no refusal body to read, the status falls through to validate, which supplies the kind.
    EXPECT_EQ(sync->kind(), VelmoraSyncError::Kind::temporarilyUnavailable);
}

} // namespace
} // namespace tarvik
