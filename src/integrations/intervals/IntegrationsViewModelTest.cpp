// The Intervals.icu connection model against the local backend and its Intervals.icu stand-in:
// the local choices, the API-key and browser connects, the disconnect, and choices that change
// at once and come back when the account refuses them.

#include "account/client/testing/ServicePageBrowser.h"
#include "account/sync/testing/VelmoraRideSyncFixture.h"
#include "integrations/connect/AccountIntegrationModel.h"
#include "integrations/intervals/IntegrationsViewModel.h"
#include "localbackend/LocalIntegrations.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using localbackend::LocalFault;
using testing_support::ServicePageBrowser;

LocalFault answering(int status)
{
    LocalFault fault;
    fault.status = status;
    return fault;
}

const QString apiKeyPath = QStringLiteral("v1/integrations/intervals/api-key");
const QString settingsPath = QStringLiteral("v1/integrations/intervals/settings");

// The tests start signed out and sign in themselves where they need an account. The model gets no
// uploader, so the upload retry after a connect is an empty task.
class IntegrationsViewModelTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        VelmoraRideSyncTest::SetUp();
        sync = make();
        browser = std::make_shared<ServicePageBrowser>(*backend);
        // The key the tests connect with; "wrong-key" below is not registered and comes back as a
        // 401.
        backend->get<localbackend::LocalIntegrations>().addIntervalsAthlete("i77", "anna-key");
        model = std::make_unique<IntegrationsViewModel>(repository, nullptr, sync.get(), client, browser);
    }
    // For the methods that return a `TaskHandle`: runs the event loop until the task has ended.
    // Those that return a coroutine go through `await` instead.
    void finish(const TaskHandle<>& task)
    {
        pumpUntil([&task] { return task.isFinished(); });
    }
    // Reads the store past the model, to tell what was kept from what is only shown.
    std::optional<std::string> stored(const std::string& key) { return store->read(key); }

    // Declared before the model and so destroyed after it: the model points at this object without
    // owning it.
    std::unique_ptr<VelmoraRideSync> sync;
    std::shared_ptr<ServicePageBrowser> browser;
    // The model gets its own copy of this repository, but both work on the same `store`, so a flag
    // written here is what the model reads.
    LocalIntervalsIcuRepository repository {store};
    std::unique_ptr<IntegrationsViewModel> model;
};

TEST_F(IntegrationsViewModelTest, AFreshInstallShowsTheDefaultsAndOnlyAStoredFalseTurnsAChoiceOff)
{
    finish(model->load());
    EXPECT_FALSE(model->connected());
    EXPECT_TRUE(model->showWorkouts());
    EXPECT_TRUE(model->autoUpload());
    EXPECT_TRUE(model->profileSync().empty());
    // On an optional this asks whether a value is present: no import choice is known, which is not
    // the same as a choice of false.
    EXPECT_FALSE(model->importActivities());
    EXPECT_TRUE(model->signedOut());
    EXPECT_FALSE(model->error());

    store->write(LocalIntervalsIcuRepository::showWorkoutsKey, "false");
    store->write(LocalIntervalsIcuRepository::autoUploadKey, "no");
    finish(model->load());
    EXPECT_FALSE(model->showWorkouts());
    EXPECT_TRUE(model->autoUpload());
}

TEST_F(IntegrationsViewModelTest, AnAPIKeyIsSentTrimmedAndABlankOneNotAtAll)
{
    signIn(*sync);
    // Blanks alone are cut down to an empty key and refused before a request; the connecting flag
    // must be released on that path too.
    testing_support::await(model->save(" \n\t"));
    EXPECT_EQ(model->error(), "Paste your Intervals.icu API key.");
    EXPECT_TRUE(backend->requestsTo("POST", apiKeyPath).empty());
    EXPECT_FALSE(model->connecting());

    testing_support::await(model->save("  wrong-key\n"));
    EXPECT_EQ(model->error(), "Intervals.icu refused this API key (401).");
    EXPECT_FALSE(model->connected());

    testing_support::await(model->save("  anna-key\n"));
    const auto sent = backend->requestsTo("POST", apiKeyPath);
    // Two, not three: the blank key sent nothing, so the second request is the one with the good
    // key.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].json()["apiKey"], "anna-key");
    // No import choice read yet: sent as false.
    EXPECT_EQ(sent[1].json()["importActivities"], false);
    EXPECT_EQ(stored(LocalIntervalsIcuRepository::connectedKey), "true");
    EXPECT_FALSE(model->error());
    EXPECT_FALSE(model->connecting());
    // The reload that `save` starts runs on its own, so the test awaits a refresh before it looks
    // at the account's state.
    testing_support::await(model->loadConnections());
    EXPECT_TRUE(model->connected());
    EXPECT_EQ(model->intervalsState(), IntegrationState::connected);
    // The account keeps no settings of the service yet: nothing to show for the import.
    EXPECT_FALSE(model->importActivities());
}

TEST_F(IntegrationsViewModelTest, SignedOutConnectsAskForTheAccountFirst)
{
    // The two connects reach the same note in different ways: this one sets it and still runs the
    // account model, while `save` throws it and catches it as a failure.
    testing_support::await(model->connectWithIntervals());
    EXPECT_EQ(model->error(), "Sign in to tarvik to connect Intervals.icu.");
    EXPECT_EQ(model->account().status(), AccountIntegrationModel::Status::velmoraRequired);
    EXPECT_TRUE(browser->pages.empty());
    testing_support::await(model->save("anna-key"));
    EXPECT_EQ(model->error(), "Sign in to tarvik to connect Intervals.icu.");
    EXPECT_TRUE(backend->requestsTo("POST", apiKeyPath).empty());
}

TEST_F(IntegrationsViewModelTest, TheBrowserConnectMarksTheServiceConnectedAndADisconnectUndoesIt)
{
    const auto session = signIn(*sync);
    testing_support::await(model->connectWithIntervals());
    EXPECT_EQ(browser->pages.size(), 1u);
    EXPECT_EQ(stored(LocalIntervalsIcuRepository::connectedKey), "true");
    testing_support::await(model->loadConnections());
    EXPECT_TRUE(model->connected());
    EXPECT_EQ(model->intervalsState(), IntegrationState::connected);

    // Already gone at the backend (another computer disconnected it): still disconnected here.
    testing_support::await(client->disconnectIntegration(RideIntegration::intervals, session));
    // The fault makes the DELETE sent by `disconnect` answer 404, which has to end as a plain
    // disconnect without an error text.
    backend->fail("DELETE", QStringLiteral("v1/integrations/{provider}"), answering(404));
    finish(model->disconnect());
    EXPECT_EQ(stored(LocalIntervalsIcuRepository::connectedKey), "false");
    EXPECT_FALSE(model->importActivities());
    EXPECT_FALSE(model->error());
    EXPECT_FALSE(model->connecting());

    backend->clearFaults();
    // This time without the fault and followed by a refresh, so the state is read from a snapshot
    // and is `notConnected`, not absent.
    finish(model->disconnect());
    testing_support::await(model->loadConnections());
    EXPECT_FALSE(model->connected());
    EXPECT_EQ(model->intervalsState(), IntegrationState::notConnected);
}

TEST_F(IntegrationsViewModelTest, ARefusedChoiceComesBackAndAnAcceptedUploadChoiceIsKept)
{
    const auto session = signIn(*sync);
    testing_support::await(client->connectIntervals("anna-key", std::nullopt, session));
    model->load();
    testing_support::await(model->loadConnections());
    ASSERT_TRUE(model->connected());

    backend->fail("PUT", settingsPath, answering(500));
    // The event loop has not run between this call and the next check, so that check sees the new
    // value before the refusal is handled.
    auto refused = model->setAutoUpload(false);
    EXPECT_FALSE(model->autoUpload()); // shown at once
    finish(refused);
    EXPECT_TRUE(model->autoUpload());
    EXPECT_EQ(model->error(), VelmoraSyncError::of(VelmoraSyncError::Kind::temporarilyUnavailable).description());
    // The store gets a choice only once the save went through, so a later `load` cannot bring the
    // refused one back.
    EXPECT_FALSE(stored(LocalIntervalsIcuRepository::autoUploadKey));

    backend->clearFaults();
    finish(model->setShowWorkouts(false));
    EXPECT_FALSE(model->showWorkouts());
    // The accepted change also clears the text left by the refusal above.
    EXPECT_FALSE(model->error());
    EXPECT_EQ(stored(LocalIntervalsIcuRepository::showWorkoutsKey), "false");

    // The import choice shows only once the account took it; refused, it stays.
    backend->fail("PUT", settingsPath, answering(500));
    const auto before = model->importActivities();
    finish(model->setImportActivities(true));
    EXPECT_EQ(model->importActivities(), before);
    EXPECT_TRUE(model->error());
    backend->clearFaults();
    finish(model->setImportActivities(true));
    EXPECT_EQ(model->importActivities(), true);
    EXPECT_FALSE(model->error());
}

TEST_F(IntegrationsViewModelTest, ProfileFieldsGoSortedAndSignedOutChoicesStayLocal)
{
    const auto session = signIn(*sync);
    testing_support::await(client->connectIntervals("anna-key", std::nullopt, session));
    // Two fields are set first and their requests cleared, so the one request below shows that the
    // whole set is sent and not just the new field.
    testing_support::await(model->setSyncsProfile(AthleteProfileField::ftp, true));
    testing_support::await(model->setSyncsProfile(AthleteProfileField::zones, true));
    backend->clearRequests();
    testing_support::await(model->setSyncsProfile(AthleteProfileField::weight, true));
    const auto sent = backend->requestsTo("PUT", settingsPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].json(), (Json {{"profileSync", {"ftp", "weight", "zones"}}}));
    EXPECT_EQ(model->profileSync().size(), 3u);
    EXPECT_EQ(stored(LocalIntervalsIcuRepository::profileSyncStorageKey(AthleteProfileField::weight)), "true");

    // A refusal reaches the caller and changes nothing.
    backend->fail("PUT", settingsPath, answering(500));
    EXPECT_THROW(testing_support::await(model->setSyncsProfile(AthleteProfileField::ftp, false)), VelmoraSyncError);
    EXPECT_EQ(model->profileSync().size(), 3u);
    // `setSyncsProfile` throws and sets no text; showing the failure is left to its caller.
    EXPECT_FALSE(model->error());
    backend->clearFaults();

    run(sync->signOut());
    // Cleared after the sign-out, so requests made by signing out do not count in the last check.
    backend->clearRequests();
    finish(model->setAutoUpload(false));
    testing_support::await(model->setSyncsProfile(AthleteProfileField::ftp, false));
    // Unlike the two choices above, this one is not kept locally when signed out: the call sends
    // and changes nothing.
    finish(model->setImportActivities(false));
    EXPECT_FALSE(model->autoUpload());
    EXPECT_EQ(stored(LocalIntervalsIcuRepository::autoUploadKey), "false");
    EXPECT_EQ(stored(LocalIntervalsIcuRepository::profileSyncStorageKey(AthleteProfileField::ftp)), "false");
    EXPECT_TRUE(backend->requests().empty());
}

TEST_F(IntegrationsViewModelTest, AnOfflineRefreshKeepsTheLocalFlagAndShowsNothing)
{
    signIn(*sync);
    repository.setConnected(true);
    backend->fail("GET", QStringLiteral("v1/integrations/snapshot"), answering(503));
    // The handle is that of the background refresh, so by the next line the 503 has been handled
    // and the flag read from the store still stands.
    finish(model->load());
    EXPECT_TRUE(model->connected());
    EXPECT_FALSE(model->signedOut());
    EXPECT_FALSE(model->error());
}

} // namespace
} // namespace tarvik
