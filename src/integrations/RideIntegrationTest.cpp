// The per-service constants, the connection states read from a snapshot, the settings records and
// their wire forms, the export record and Strava's full mark.

#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/Json.h"
#include "integrations/IntegrationConnections.h"
#include "integrations/IntegrationSettings.h"
#include "integrations/IntegrationState.h"
#include "integrations/RideIntegration.h"
#include "integrations/StravaCapacity.h"
#include "integrations/StravaError.h"
#include "integrations/VelmoraIntegrationExport.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using F = AthleteProfileField;

// Pins the fixed strings and lists of each service. The raw values turn up inside the callback
// addresses and are matched by exact case, so one changed letter breaks both the lookup and the
// callback.
TEST(RideIntegrationTest, RawValuesAreExactAndTheCallbackCarriesThem)
{
    // TrainingPeaks is spelled in lower case and Apple Health in camel case, so no single casing
    // rule fits both and the lookup has to compare the text as it stands.
    EXPECT_EQ(integrationFromRawValue("trainingPeaks"), std::nullopt);
    EXPECT_EQ(integrationFromRawValue("trainingpeaks"), RideIntegration::trainingPeaks);
    EXPECT_EQ(integrationFromRawValue("appleHealth"), RideIntegration::appleHealth);
    EXPECT_EQ(integrationFromRawValue("Strava"), std::nullopt);
    EXPECT_EQ(callbackURL(RideIntegration::trainingPeaks), "tarvik://integrations/trainingpeaks/callback");
    EXPECT_EQ(callbackURL(RideIntegration::appleHealth), "tarvik://integrations/appleHealth/callback");
    EXPECT_EQ(profilePulledKey(RideIntegration::intervals), "intervals_profile_pulled_v1");
    // Apple Health has no provider name, so code that matches services to backend records must
    // cope with none.
    EXPECT_EQ(provider(RideIntegration::appleHealth), std::nullopt);

    // Vectors compare element by element, so the order is pinned too. Apple Health is a known
    // value yet stands in neither list.
    EXPECT_EQ(allIntegrations(), (std::vector {RideIntegration::strava, RideIntegration::intervals,
                                               RideIntegration::trainingPeaks, RideIntegration::discord}));
    EXPECT_EQ(onboardingIntegrations(), (std::vector {RideIntegration::strava, RideIntegration::intervals}));
    EXPECT_FALSE(connectCopy(RideIntegration::appleHealth));
    EXPECT_NE(connectCopy(RideIntegration::intervals)->connectNote.find("Intervals.icu \u203A Settings \u203A Developer settings."),
              std::string::npos);
    EXPECT_EQ(signInNote(RideIntegration::discord), std::optional<std::string>("Sign in to tarvik to connect Discord."));
}

// Covers three ways to read a state: from a bare text, from a decoded snapshot, and from the
// holder, which can also answer that it has no snapshot yet.
TEST(RideIntegrationTest, ServerStatesAreReadExactlyAndTheFirstRecordOfAProviderWins)
{
    // Only two exact texts give something other than not connected. A capital letter, or a hyphen
    // in place of the underscore, is enough to miss.
    const std::pair<std::optional<std::string>, IntegrationState> cases[] = {
        {std::nullopt, IntegrationState::notConnected}, {"connected", IntegrationState::connected}, {"reconnect_required", IntegrationState::reconnectRequired}, {"Connected", IntegrationState::notConnected}, {"reconnect-required", IntegrationState::notConnected}, {"disconnected", IntegrationState::notConnected}};
    for (const auto& [text, state] : cases)
        EXPECT_EQ(integrationState(text), state) << text.value_or("none");

    // Strava comes twice with different states. The earlier reconnect_required must win, so the
    // later connected cannot hide that the rider has to act.
    const auto snapshot = VelmoraIntegrationSnapshot::fromJson(Json::parse(
        R"({"connections":[{"provider":"strava","state":"reconnect_required"},{"provider":"strava","state":"connected"},
            {"provider":"","state":"connected"}]})"));
    // A reply without a catalog decodes and leaves it empty instead of throwing.
    EXPECT_FALSE(snapshot.catalog);
    EXPECT_EQ(integrationState(snapshot, RideIntegration::strava), IntegrationState::reconnectRequired);
    EXPECT_EQ(integrationConnection(snapshot, RideIntegration::appleHealth), nullptr);
    EXPECT_EQ(integrationState(snapshot, RideIntegration::intervals), IntegrationState::notConnected);

    IntegrationConnections holder;
    // None means no snapshot was set. Once even an empty one is there, the same question gets a
    // definite not connected.
    EXPECT_EQ(holder.state(RideIntegration::strava), std::nullopt);
    holder.setSnapshot(VelmoraIntegrationSnapshot {});
    EXPECT_EQ(holder.state(RideIntegration::strava), IntegrationState::notConnected);
}

TEST(IntegrationSettingsTest, TheBodyListsTheFieldsSortedAndARepliesFieldsAreThoseTheServiceOffers)
{
    // The fields go in as zones, ftp and come out as ftp, zones, so the body does not depend on
    // the order of choosing.
    const IntegrationSettings settings {false, true, {F::zones, F::ftp}};
    EXPECT_EQ(settings.body(), Json::parse(R"({"autoUpload":false,"showPlannedWorkouts":true,"profileSync":["ftp","zones"]})"));
    // With nothing chosen the key is still sent, as an empty array.
    EXPECT_EQ(IntegrationSettings {}.body()["profileSync"], Json::array());

    // One reply is filtered per service. Of ftp, birthday and pace, TrainingPeaks keeps ftp,
    // Intervals.icu keeps ftp and birthday, and Strava keeps none; pace is dropped from all three
    // without failing the decode.
    const auto reply = IntegrationSettings::Reply::fromJson(
        Json::parse(R"({"autoUpload":true,"showPlannedWorkouts":false,"profileSync":["ftp","birthday","pace"]})"));
    EXPECT_EQ(reply.settings(RideIntegration::trainingPeaks), (IntegrationSettings {true, false, {F::ftp}}));
    EXPECT_EQ(reply.settings(RideIntegration::intervals), (IntegrationSettings {true, false, {F::ftp, F::birthday}}));
    EXPECT_EQ(reply.settings(RideIntegration::strava), (IntegrationSettings {true, false, {}}));
    // Without profileSync the reply still decodes but yields no settings here, so the gap is not
    // mistaken for an empty choice.
    const auto partial = IntegrationSettings::Reply::fromJson(Json::parse(R"({"autoUpload":true,"showPlannedWorkouts":false})"));
    EXPECT_EQ(partial.settings(RideIntegration::intervals), std::nullopt);
    EXPECT_THROW(IntegrationSettings::Reply::fromJson(Json::parse(R"({"autoUpload":"yes"})")), std::exception);
}

TEST(VelmoraIntegrationExportTest, DecodingAndTheActivityPage)
{
    // An unknown status and a missing one both throw, so neither can pass as the default
    // notUploaded.
    EXPECT_THROW(VelmoraIntegrationExport::fromJson(Json::parse(R"({"status":"queued"})")), std::exception);
    EXPECT_THROW(VelmoraIntegrationExport::fromJson(Json::parse(R"({})")), std::exception);
    const auto bare = VelmoraIntegrationExport::fromJson(Json::parse(R"({"status":"uploaded"})"));
    VelmoraIntegrationExport uploaded;
    uploaded.status = VelmoraIntegrationExport::Status::uploaded;
    // The defaulted comparison covers every member, so this also shows that the optional ones stay
    // empty when the reply leaves them out.
    EXPECT_EQ(bare, uploaded);

    // The id becomes a path segment, so one that is not purely ASCII letters and digits gives no
    // address: a slash, for instance, would add a segment of its own.
    const std::pair<const char*, std::optional<std::string>> ids[] = {
        {"i12345", "https://intervals.icu/activities/i12345"}, {"a/b", std::nullopt}, {"a-b", std::nullopt}, {"\u00e4b", std::nullopt}, {"", std::nullopt}};
    for (const auto& [id, url] : ids) {
        VelmoraIntegrationExport e;
        e.providerActivityId = id;
        EXPECT_EQ(e.activityURL(), url) << id;
    }
    EXPECT_EQ(VelmoraIntegrationExport {}.activityURL(), std::nullopt);
}

TEST(StravaCapacityTest, TheFullMarkHoldsThreeDaysAndAMarkAheadCountsAsFull)
{
    InMemoryKeyValueStore defaults;
    EXPECT_FALSE(StravaCapacity::isFull(&defaults, Date(1000)));
    StravaCapacity::markFull(defaults, Date(1000));
    // The hold is 3 * 86400 = 259200 seconds. At an age of 259199 the mark still stands, and at
    // exactly 259200 it has lapsed.
    EXPECT_TRUE(StravaCapacity::isFull(&defaults, Date(1000 + 259199)));
    EXPECT_FALSE(StravaCapacity::isFull(&defaults, Date(1000 + 259200)));
    // Here the clock is behind the mark: 10 - 1000 = -990, which is below the hold, so it counts
    // as full.
    EXPECT_TRUE(StravaCapacity::isFull(&defaults, Date(10)));
    // Text that does not parse as a number reads as no mark, so a damaged entry cannot block
    // connecting.
    defaults.write(StravaCapacity::key, "soon");
    EXPECT_FALSE(StravaCapacity::isFull(&defaults, Date(1000)));
    StravaCapacity::clear(defaults);
    EXPECT_FALSE(defaults.read(StravaCapacity::key));
    EXPECT_EQ(StravaError().description(),
              "Strava is full for now. It lets only a few riders connect to a new app until it reviews tarvik. Your "
              "rides are saved, and you can add them to Strava yourself from each ride.");
}

} // namespace
} // namespace tarvik
