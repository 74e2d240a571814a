// The account side of one service against the local backend and its authorisation pages: the
// status read from the account's snapshot for each connection state, the tile it makes, connect
// and disconnect with their guards, failures and Strava's full mark.

#include "account/VelmoraSyncError.h"
#include "account/client/testing/ServicePageBrowser.h"
#include "account/sync/testing/VelmoraRideSyncFixture.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "integrations/IntegrationConnections.h"
#include "integrations/StravaCapacity.h"
#include "integrations/StravaError.h"
#include "integrations/connect/AccountIntegrationModel.h"
#include "integrations/connect/IntegrationTileState.h"
#include "localbackend/LocalIntegrations.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using localbackend::LocalFault;
using testing_support::await;
using testing_support::ServicePageBrowser;
using Status = AccountIntegrationModel::Status;

LocalFault answering(int status)
{
    LocalFault fault;
    fault.status = status;
    return fault;
}

const std::string unavailable = VelmoraSyncError::of(VelmoraSyncError::Kind::temporarilyUnavailable).description();
const std::string expired = VelmoraSyncError::of(VelmoraSyncError::Kind::unauthorized).description();

class AccountIntegrationModelTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        VelmoraRideSyncTest::SetUp();
        sync = make();
        browser = std::make_shared<ServicePageBrowser>(*backend);
    }
    std::unique_ptr<AccountIntegrationModel> model(RideIntegration kind, bool withBrowser = true)
    {
        return std::make_unique<AccountIntegrationModel>(kind, sync.get(), client,
                                                         withBrowser ? browser : std::shared_ptr<ServicePageBrowser>());
    }
    // The signed-in account's connection of `provider` as the backend keeps it.
    void keep(const std::string& provider, const std::string& state)
    {
        accounts().user(session.userID)["integrations"][provider] = Json {{"state", state}};
    }
    static std::function<QCoro::Task<>()> reloading(AccountIntegrationModel& model, int* runs = nullptr)
    {
        return [&model, runs]() -> QCoro::Task<> {
            if (runs)
                ++*runs;
            co_await model.load();
        };
    }

    std::unique_ptr<VelmoraRideSync> sync;
    std::shared_ptr<ServicePageBrowser> browser;
    VelmoraSession session;
};

TEST_F(AccountIntegrationModelTest, EachConnectionStateReadsAsItsStatusTileAndAction)
{
    struct Case {
        std::optional<std::string> state; // none: the account has no connection of the service
        Status status;
        IntegrationTileState tile;
        std::optional<std::string> action;
    };
    const Case cases[] = {
        {std::nullopt, Status::notConnected, IntegrationTileState::notConnected, "Connect"},
        {"connected", Status::connected, IntegrationTileState::connected, std::nullopt},
        {"reconnect_required", Status::reconnectRequired, IntegrationTileState::reconnectRequired, "Reconnect"},
        {"pending", Status::notConnected, IntegrationTileState::notConnected, "Connect"},
        {"Connected", Status::notConnected, IntegrationTileState::notConnected, "Connect"},
    };
    session = signIn(*sync);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.value_or("no connection"));
        accounts().user(session.userID)["integrations"] = Json::object();
        if (c.state)
            keep("strava", *c.state);
        keep("discord", "connected");
        auto strava = model(RideIntegration::strava);
        EXPECT_TRUE(await(strava->load()));
        EXPECT_EQ(strava->status(), c.status);
        EXPECT_EQ(strava->connection().has_value(), c.state.has_value());
        if (c.state) {
            EXPECT_EQ(strava->connection()->status, *c.state);
        }
        EXPECT_EQ(integrationTileState(strava->status()), c.tile);
        EXPECT_EQ(actionTitle(c.tile), c.action);
        EXPECT_FALSE(strava->error());
    }
    EXPECT_EQ(integrationTileState(Status::loading), IntegrationTileState::loading);
    EXPECT_EQ(actionTitle(IntegrationTileState::loading), std::nullopt);
    EXPECT_EQ(integrationTileState(Status::velmoraRequired), IntegrationTileState::signInRequired);
    EXPECT_EQ(actionTitle(IntegrationTileState::signInRequired), "Sign in");
}

TEST_F(AccountIntegrationModelTest, TheFirstStatusComesFromTheSnapshotAlreadyHeld)
{
    // Signed out, or with no session object at all: the product account is asked for.
    EXPECT_EQ(model(RideIntegration::strava)->status(), Status::velmoraRequired);
    AccountIntegrationModel alone(RideIntegration::strava, nullptr, client, browser);
    EXPECT_EQ(alone.status(), Status::velmoraRequired);
    EXPECT_FALSE(await(alone.load()));

    session = signIn(*sync);
    // Nothing loaded yet: loading.
    EXPECT_EQ(model(RideIntegration::strava)->status(), Status::loading);
    keep("strava", "connected");
    keep("intervals", "reconnect_required");
    run(sync->refreshConnections(client));
    EXPECT_EQ(model(RideIntegration::strava)->status(), Status::connected);
    ASSERT_TRUE(model(RideIntegration::strava)->connection());
    EXPECT_EQ(model(RideIntegration::strava)->connection()->provider, "strava");
    // A reconnect is only shown after a fresh look.
    auto intervals = model(RideIntegration::intervals);
    EXPECT_EQ(intervals->status(), Status::loading);
    EXPECT_TRUE(await(intervals->load()));
    EXPECT_EQ(intervals->status(), Status::reconnectRequired);
    EXPECT_EQ(model(RideIntegration::discord)->status(), Status::loading);
}

TEST_F(AccountIntegrationModelTest, AFailedRefreshKeepsAKnownStatusAndShowsWhy)
{
    // Made signed out, then signed in: the sign-in it asked for no longer holds.
    auto early = model(RideIntegration::strava);
    session = signIn(*sync);
    backend->fail("GET", QStringLiteral("v1/integrations/snapshot"), answering(500));
    EXPECT_FALSE(await(early->load()));
    EXPECT_EQ(early->status(), Status::notConnected);
    backend->clearFaults();

    keep("strava", "connected");
    backend->fail("GET", QStringLiteral("v1/integrations/snapshot"), answering(500));
    auto fresh = model(RideIntegration::strava);
    EXPECT_FALSE(await(fresh->load()));
    EXPECT_EQ(fresh->status(), Status::notConnected);
    EXPECT_EQ(fresh->error(), unavailable);

    backend->clearFaults();
    EXPECT_TRUE(await(fresh->load()));
    EXPECT_EQ(fresh->status(), Status::connected);
    EXPECT_FALSE(fresh->error());
    backend->fail("GET", QStringLiteral("v1/integrations/snapshot"), answering(500));
    EXPECT_FALSE(await(fresh->load()));
    EXPECT_EQ(fresh->status(), Status::connected);
    EXPECT_EQ(fresh->error(), unavailable);

    // Signing out clears the text and the record without a request.
    backend->clearFaults();
    run(sync->signOut());
    backend->clearRequests();
    EXPECT_FALSE(await(fresh->load()));
    EXPECT_EQ(fresh->status(), Status::velmoraRequired);
    EXPECT_FALSE(fresh->error());
    EXPECT_FALSE(fresh->connection());
    EXPECT_TRUE(backend->requestsTo("GET", QStringLiteral("v1/integrations/snapshot")).empty());
}

TEST_F(AccountIntegrationModelTest, ARefreshWhoseAccountChangedMeanwhileChangesNothing)
{
    session = signIn(*sync);
    keep("strava", "connected");
    auto strava = model(RideIntegration::strava);
    auto loading = strava->load();
    signIn(*sync, "bo@example.com");
    EXPECT_FALSE(await(std::move(loading)));
    EXPECT_EQ(strava->status(), Status::loading);
    EXPECT_FALSE(strava->error());
}

TEST_F(AccountIntegrationModelTest, ConnectRunsTheBrowserFlowThenTheOwnersReload)
{
    // Signed out: the account is asked for and nothing is sent.
    auto signedOut = model(RideIntegration::strava);
    await(signedOut->connect({}));
    EXPECT_EQ(signedOut->status(), Status::velmoraRequired);
    EXPECT_TRUE(browser->pages.empty());
    EXPECT_TRUE(backend->requestsTo("GET", QStringLiteral("v1/integrations/{provider}/authorize")).empty());

    session = signIn(*sync);
    auto strava = model(RideIntegration::strava);
    EXPECT_TRUE(await(strava->load()));
    EXPECT_EQ(strava->status(), Status::notConnected);
    // A second tap while the browser is open changes nothing, not even the error text.
    browser->whileOpen = [&strava] {
        EXPECT_TRUE(strava->connecting());
        strava->setError("shown");
        auto again = strava->connect({});
        EXPECT_EQ(strava->error(), "shown");
    };
    int reloads = 0;
    await(strava->connect(reloading(*strava, &reloads)));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(browser->pages.size(), 1u);
    EXPECT_EQ(strava->status(), Status::connected);
    EXPECT_FALSE(strava->connecting());
    EXPECT_FALSE(strava->error());

    // No browser to open: nothing happens.
    auto discord = model(RideIntegration::discord, false);
    await(discord->connect(reloading(*discord, &reloads)));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(browser->pages.size(), 1u);
}

TEST_F(AccountIntegrationModelTest, AGivenUpBrowserIsQuietAndOtherFailuresShowTheirText)
{
    session = signIn(*sync);
    auto intervals = model(RideIntegration::intervals);
    std::vector<std::string> reported;
    const auto report = [&reported](const std::exception& e) { reported.push_back(e.what()); };

    browser->choice = ServicePageBrowser::Choice::close;
    await(intervals->connect({}, report));
    EXPECT_FALSE(intervals->connecting());
    EXPECT_FALSE(intervals->error());
    EXPECT_TRUE(reported.empty());

    browser->choice = ServicePageBrowser::Choice::deny;
    await(intervals->connect({}, report));
    EXPECT_EQ(intervals->error(), "The Intervals.icu sign-in response could not be verified. Please try again.");
    EXPECT_EQ(reported.size(), 1u);

    // The flow worked but the owner's reload did not.
    browser->choice = ServicePageBrowser::Choice::authorize;
    await(intervals->connect([]() -> QCoro::Task<> { throw VelmoraSyncError::message("The settings did not load."); co_return; }, report));
    EXPECT_EQ(intervals->error(), "The settings did not load.");
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_FALSE(intervals->connecting());
}

// Leaving the section while the service's page is open gives the connection up: the code that
// still comes back is not sent, the model is no longer connecting and shows no failure.
TEST_F(AccountIntegrationModelTest, AConnectGivenUpWhileThePageIsOpenConnectsNothingAndEndsQuietly)
{
    session = signIn(*sync);
    auto strava = model(RideIntegration::strava);
    EXPECT_TRUE(await(strava->load()));
    CancelSource left;
    browser->whileOpen = [&left] { left.cancel(); };
    int reloads = 0;
    std::vector<std::string> reported;
    await(strava->connect(
        reloading(*strava, &reloads), [&reported](const std::exception& e) { reported.push_back(e.what()); },
        left.token()));
    EXPECT_TRUE(backend->requestsTo("POST", QStringLiteral("v1/integrations/{provider}/complete")).empty());
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(strava->connecting());
    EXPECT_FALSE(strava->error());
    EXPECT_TRUE(await(strava->load()));
    EXPECT_EQ(strava->status(), Status::notConnected);
}

TEST_F(AccountIntegrationModelTest, DisconnectRemovesTheConnectionAndAnAlreadyGoneOneCountsAsRemoved)
{
    auto signedOut = model(RideIntegration::discord);
    int reloads = 0;
    await(signedOut->disconnect(reloading(*signedOut, &reloads)));
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(signedOut->status(), Status::velmoraRequired);
    EXPECT_TRUE(backend->requestsTo("DELETE", QStringLiteral("v1/integrations/{provider}")).empty());

    session = signIn(*sync);
    keep("discord", "connected");
    auto discord = model(RideIntegration::discord);
    EXPECT_TRUE(await(discord->load()));
    EXPECT_EQ(discord->status(), Status::connected);
    await(discord->disconnect(reloading(*discord, &reloads)));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(discord->status(), Status::notConnected);
    EXPECT_FALSE(discord->connection());
    EXPECT_FALSE(discord->connecting());

    backend->fail("DELETE", QStringLiteral("v1/integrations/{provider}"), answering(404));
    await(discord->disconnect(reloading(*discord, &reloads)));
    EXPECT_EQ(reloads, 2);
    EXPECT_FALSE(discord->error());

    backend->clearFaults();
    backend->fail("DELETE", QStringLiteral("v1/integrations/{provider}"), answering(401));
    await(discord->disconnect(reloading(*discord, &reloads)));
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(discord->error(), expired);
    EXPECT_FALSE(discord->connecting());
}

TEST_F(AccountIntegrationModelTest, AFullStravaIsRememberedUntilStravaIsFoundConnected)
{
    session = signIn(*sync);
    auto defaults = std::make_shared<InMemoryKeyValueStore>();
    auto clock = std::make_shared<ManualScheduler>();
    clock->advance(5000);
    auto strava = model(RideIntegration::strava);
    strava->remembersCapacity(defaults, clock);

    backend->get<localbackend::LocalIntegrations>().setStravaFull(true);
    std::string reported;
    await(strava->connect({}, [&reported](const std::exception& e) { reported = e.what(); }));
    EXPECT_EQ(strava->error(), StravaError().description());
    EXPECT_FALSE(strava->connecting());
    EXPECT_TRUE(StravaCapacity::isFull(defaults.get(), clock->now()));
    EXPECT_FALSE(StravaCapacity::isFull(defaults.get(), Date(clock->now().secondsSinceReferenceDate() + 259200)));

    // Still not connected: the mark stays through a load.
    await(strava->load());
    EXPECT_EQ(strava->status(), Status::notConnected);
    EXPECT_TRUE(defaults->read(StravaCapacity::key).has_value());

    backend->get<localbackend::LocalIntegrations>().setStravaFull(false);
    await(strava->connect(reloading(*strava)));
    EXPECT_EQ(strava->status(), Status::connected);
    EXPECT_FALSE(strava->error());
    EXPECT_FALSE(defaults->read(StravaCapacity::key).has_value());

    // Another service's refusal leaves the mark alone.
    auto intervals = model(RideIntegration::intervals);
    intervals->remembersCapacity(defaults, clock);
    browser->choice = ServicePageBrowser::Choice::deny;
    await(intervals->connect({}));
    EXPECT_TRUE(intervals->error().has_value());
    EXPECT_FALSE(defaults->read(StravaCapacity::key).has_value());
}

} // namespace
} // namespace tarvik
