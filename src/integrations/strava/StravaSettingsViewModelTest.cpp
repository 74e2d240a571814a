// The Strava page's model against the local backend and its Strava stand-in: what each
// connection state shows, the two settings and their failures, the three-day capacity mark,
// and the earlier rides worth showing.

#include "account/client/testing/ServicePageBrowser.h"
#include "account/sync/testing/VelmoraRideSyncFixture.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "integrations/StravaCapacity.h"
#include "integrations/StravaError.h"
#include "integrations/connect/AccountIntegrationModel.h"
#include "integrations/strava/StravaSettingsViewModel.h"
#include "localbackend/LocalIntegrations.h"
#include "localbackend/LocalServiceStandIns.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using localbackend::LocalFault;
using testing_support::await;
using testing_support::ServicePageBrowser;
using Status = AccountIntegrationModel::Status;

// Starts signed out. Tests that need an account fill `session`, which strava() and earlier() use
// to find the rider's data, so signing in has to come first. The scheduler doubles as the models'
// clock, which lets a test move time forward.
class StravaSettingsViewModelTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        VelmoraRideSyncTest::SetUp();
        sync = make();
        browser = std::make_shared<ServicePageBrowser>(*backend);
    }
    std::unique_ptr<StravaSettingsViewModel> model()
    {
        // The models made in one test share the sync, the stored settings and the clock, so a
        // further model stands for opening the page again.
        return std::make_unique<StravaSettingsViewModel>(sync.get(), browser, client, defaults, scheduler);
    }
    Json& strava() { return accounts().user(session.userID)["integrations"]["strava"]; }
    void keep(const std::string& state, std::optional<Json> settings = std::nullopt)
    {
        // Replaces the whole entry, so settings from a case before do not carry over.
        strava() = Json {{"state", state}};
        if (settings)
            strava()["settings"] = *settings;
    }
    // Earlier rides at the stand-in: `count` of them, the first `sent` already handed over.
    void earlier(int count, int sent)
    {
        // Both lists are written anew, so counts do not add up over a loop. With count 4 and sent
        // 1 the rides are a0 to a3 and a0 is handed over, which leaves 3 available and 1 waiting.
        Json& mine = backend->state()["standIns"]["strava"][session.userID];
        mine["earlier"] = Json::array();
        mine["backfilled"] = Json::array();
        for (int i = 0; i < count; ++i) {
            mine["earlier"].push_back(Json {{"id", "a" + std::to_string(i)}, {"name", "Ride"}});
            if (i < sent)
                mine["backfilled"].push_back("a" + std::to_string(i));
        }
    }
    // The fault's repeat count is left at its default; tests call clearFaults() before they rely
    // on real answers again.
    static LocalFault answering(int status, std::optional<Json> body = std::nullopt)
    {
        LocalFault fault;
        fault.status = status;
        fault.body = std::move(body);
        return fault;
    }

    std::unique_ptr<VelmoraRideSync> sync;
    std::shared_ptr<ServicePageBrowser> browser;
    std::shared_ptr<InMemoryKeyValueStore> defaults = std::make_shared<InMemoryKeyValueStore>();
    VelmoraSession session;
};

TEST_F(StravaSettingsViewModelTest, EachConnectionStateShowsItsSettings)
{
    struct Case {
        const char* name;
        std::optional<std::string> state;
        std::optional<Json> settings;
        Status status;
        std::optional<bool> autoUpload;
        std::optional<bool> rideDescription;
    };
    // The last case has automatic upload stored as on and still expects no value: stored settings
    // count while the status is connected. The second case shows the difference between the two
    // switches, as an account without settings reads as off for upload and as no value for the
    // description.
    const Case cases[] = {
        {"no connection", std::nullopt, std::nullopt, Status::notConnected, std::nullopt, std::nullopt},
        {"connected, defaults", "connected", std::nullopt, Status::connected, false, std::nullopt},
        {"connected, no description", "connected", Json {{"autoUpload", true}}, Status::connected, true, std::nullopt},
        {"connected, both", "connected", Json {{"autoUpload", false}, {"description", true}}, Status::connected, false, true},
        {"reconnect", "reconnect_required", Json {{"autoUpload", true}}, Status::reconnectRequired, std::nullopt, std::nullopt},
    };
    session = signIn(*sync);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one account, so each starts by removing the connection of the one
        // before.
        accounts().user(session.userID)["integrations"] = Json::object();
        if (c.state)
            keep(*c.state, c.settings);
        auto strava = model();
        // A new model has no value until load() has read one, so the values below come from the
        // load.
        EXPECT_EQ(strava->autoUpload(), std::nullopt);
        await(strava->load());
        EXPECT_EQ(strava->account().status(), c.status);
        EXPECT_EQ(strava->autoUpload(), c.autoUpload);
        EXPECT_EQ(strava->rideDescription(), c.rideDescription);
        EXPECT_FALSE(strava->capacityFull());
        EXPECT_EQ(strava->shownError(), std::nullopt);
    }
}

TEST_F(StravaSettingsViewModelTest, SignedOutNothingIsReadOrSent)
{
    auto strava = model();
    await(strava->load());
    // Without a session change() returns before it shows the wish, so the switch does not move at
    // all.
    await(strava->setAutoUpload(true));
    await(strava->setRideDescription(true));
    EXPECT_EQ(strava->account().status(), Status::velmoraRequired);
    EXPECT_EQ(strava->autoUpload(), std::nullopt);
    EXPECT_EQ(strava->rideDescription(), std::nullopt);
    EXPECT_TRUE(backend->requestsTo("PUT", QStringLiteral("v1/integrations/strava/settings")).empty());
    EXPECT_TRUE(backend->requestsTo("GET", QStringLiteral("v1/integrations/strava/settings")).empty());
}

TEST_F(StravaSettingsViewModelTest, UnreadSettingsLeaveTheSwitchesWithoutValueAndShowNothing)
{
    session = signIn(*sync);
    keep("connected", Json {{"autoUpload", true}, {"description", true}});
    auto strava = model();
    await(strava->load());
    ASSERT_EQ(strava->autoUpload(), true);
    // The connection is read from another path and still succeeds, so load() gets as far as the
    // settings and fails there.
    backend->fail("GET", QStringLiteral("v1/integrations/strava/settings"), answering(500));
    await(strava->load());
    EXPECT_EQ(strava->autoUpload(), std::nullopt);
    EXPECT_EQ(strava->rideDescription(), std::nullopt);
    EXPECT_EQ(strava->shownError(), std::nullopt);

    // A connection that cannot be read keeps what the switches showed.
    backend->clearFaults();
    await(strava->load());
    ASSERT_EQ(strava->autoUpload(), true);
    // Now the connection itself fails: load() stops before the settings and the switch keeps its
    // value. Unlike unread settings, this failure has a message for the rider.
    backend->fail("GET", QStringLiteral("v1/integrations/snapshot"), answering(500));
    await(strava->load());
    EXPECT_EQ(strava->autoUpload(), true);
    EXPECT_TRUE(strava->shownError());
}

TEST_F(StravaSettingsViewModelTest, AChangeShowsAtOnceTakesTheRepliesValueAndGoesBackOnFailure)
{
    session = signIn(*sync);
    keep("connected", Json {{"autoUpload", true}});
    auto strava = model();
    await(strava->load());
    ASSERT_EQ(strava->rideDescription(), std::nullopt);

    // The switch moves before the answer; the reply without "description" keeps the wish.
    auto describing = strava->setRideDescription(true);
    // Holds before any waiting because a QCoro task starts running when it is called, and change()
    // sets the wish ahead of its first co_await.
    EXPECT_EQ(strava->rideDescription(), true);
    await(std::move(describing));
    EXPECT_EQ(strava->rideDescription(), true);
    const auto sent = backend->requestsTo("PUT", QStringLiteral("v1/integrations/strava/settings"));
    ASSERT_EQ(sent.size(), 1u);
    // Just the changed setting is in the body, so the other one is not overwritten with what this
    // page last read.
    EXPECT_EQ(sent.back().json(), (Json {{"description", true}}));

    // The backend's answer decides.
    backend->fail("PUT", QStringLiteral("v1/integrations/strava/settings"), answering(200, Json {{"autoUpload", true}}));
    // Off is wished but the reply says on, so the switch ends on.
    await(strava->setAutoUpload(false));
    EXPECT_EQ(strava->autoUpload(), true);
    EXPECT_EQ(backend->requestsTo("PUT", QStringLiteral("v1/integrations/strava/settings")).back().json(),
              (Json {{"autoUpload", false}}));

    // A refusal restores the old value and shows why; the next success clears it.
    backend->clearFaults();
    backend->fail("PUT", QStringLiteral("v1/integrations/strava/settings"), answering(500));
    await(strava->setAutoUpload(false));
    EXPECT_EQ(strava->autoUpload(), true);
    ASSERT_TRUE(strava->shownError());
    EXPECT_FALSE(strava->shownError()->empty());
    backend->clearFaults();
    // The same request now succeeds; on success change() also removes the error left by the
    // refusal.
    await(strava->setAutoUpload(false));
    EXPECT_EQ(strava->autoUpload(), false);
    EXPECT_EQ(strava->shownError(), std::nullopt);
}

TEST_F(StravaSettingsViewModelTest, AFailedChangeFromNoValueReturnsToNoValue)
{
    session = signIn(*sync);
    // Not connected: the request is sent all the same, and the stand-in refuses it.
    auto strava = model();
    await(strava->load());
    ASSERT_EQ(strava->autoUpload(), std::nullopt);
    await(strava->setAutoUpload(true));
    // change() asks for a session and not for a connection, so one request goes out.
    EXPECT_EQ(backend->requestsTo("PUT", QStringLiteral("v1/integrations/strava/settings")).size(), 1u);
    // Off would claim a setting that nobody has read; the value replaced was none, so none comes
    // back.
    EXPECT_EQ(strava->autoUpload(), std::nullopt);
    EXPECT_TRUE(strava->error());
}

TEST_F(StravaSettingsViewModelTest, AFullStravaIsRememberedForThreeDaysAndItsTextGivesWayToTheNote)
{
    session = signIn(*sync);
    backend->get<localbackend::LocalIntegrations>().setStravaFull(true);
    auto strava = model();
    await(strava->load());
    await(strava->connect());
    EXPECT_TRUE(strava->capacityFull());
    // The text is still there in error(); shownError() alone leaves it out, because the page shows
    // the capacity note in its place.
    EXPECT_EQ(strava->error(), StravaError().description());
    EXPECT_EQ(strava->shownError(), std::nullopt);
    EXPECT_EQ(strava->account().status(), Status::notConnected);
    // Another error shows.
    strava->setError("Something else.");
    EXPECT_EQ(strava->shownError(), "Something else.");

    // A model made a day later still knows; one made three days after the refusal does not.
    scheduler->advance(86400);
    // A new model is made for each look, since the stored mark and its age are read in the
    // constructor and `strava` keeps its own flag.
    EXPECT_TRUE(model()->capacityFull());
    // Brings the total to 259200 seconds, exactly three days after the refusal: at that moment the
    // mark no longer counts.
    scheduler->advance(259200 - 86400);
    EXPECT_FALSE(model()->capacityFull());

    // Found connected, the mark goes at once.
    StravaCapacity::markFull(*defaults, scheduler->now());
    auto later = model();
    EXPECT_TRUE(later->capacityFull());
    backend->get<localbackend::LocalIntegrations>().setStravaFull(false);
    // Connecting runs the reload, and load() finds the account connected and resets the flag.
    await(later->connect());
    EXPECT_EQ(later->account().status(), Status::connected);
    EXPECT_FALSE(later->capacityFull());
    // The stored mark must go as well as the flag, or the next model would start full again.
    EXPECT_FALSE(defaults->read(StravaCapacity::key));
    EXPECT_FALSE(model()->capacityFull());
}

TEST_F(StravaSettingsViewModelTest, ConnectAndDisconnectReloadTheSettings)
{
    session = signIn(*sync);
    auto strava = model();
    await(strava->load());
    ASSERT_EQ(strava->account().status(), Status::notConnected);
    // No load() is called by the test from here on: the values that follow come from the reload
    // that connect() and disconnect() hand to the account model.
    await(strava->connect());
    EXPECT_EQ(strava->account().status(), Status::connected);
    // A new connection uploads every ride automatically, as the integrations list says.
    EXPECT_EQ(strava->autoUpload(), true);
    EXPECT_FALSE(strava->account().connecting());
    await(strava->disconnect());
    EXPECT_EQ(strava->account().status(), Status::notConnected);
    // The reload finds no connection and takes the value away, so the switch does not go on
    // showing the old account setting.
    EXPECT_EQ(strava->autoUpload(), std::nullopt);
    EXPECT_EQ(strava->shownError(), std::nullopt);
}

TEST_F(StravaSettingsViewModelTest, EarlierRidesShowOnlyWhileConnectedAndSomeAreLeft)
{
    struct Case {
        int count;
        int sent;
        bool shown;
        std::int64_t available;
        std::int64_t waiting;
    };
    // With 3 rides all sent, nothing is left to send, yet the offer shows because 3 are waiting.
    // With no rides it stays hidden although Strava is connected.
    const Case cases[] = {{5, 0, true, 5, 0}, {3, 3, true, 0, 3}, {0, 0, false, 0, 0}, {4, 1, true, 3, 1}};
    session = signIn(*sync);
    keep("connected");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " rides, " + std::to_string(c.sent) + " sent");
        earlier(c.count, c.sent);
        // The sync is shared by the cases and still holds the last offer; load() refreshes it, so
        // each case sees its own counts.
        auto strava = model();
        await(strava->load());
        ASSERT_EQ(strava->earlierRides().has_value(), c.shown);
        if (c.shown) {
            EXPECT_EQ(strava->earlierRides()->available, c.available);
            EXPECT_EQ(strava->earlierRides()->waiting, c.waiting);
        }
    }
    // Not connected: none, and the offer is forgotten.
    earlier(5, 0);
    auto strava = model();
    await(strava->load());
    ASSERT_TRUE(strava->earlierRides());
    // Removes the connection behind the model's back; the next load() has to find out by itself.
    accounts().user(session.userID)["integrations"] = Json::object();
    await(strava->load());
    EXPECT_EQ(strava->earlierRides(), std::nullopt);
    // earlierRides() would be empty through its status check alone, so this looks into the sync to
    // see that load() really cleared the offer.
    EXPECT_EQ(sync->stravaEarlierRides().rides, std::nullopt);
}

} // namespace
} // namespace tarvik
