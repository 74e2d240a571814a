// The Strava description choice of a ride and the Strava card's state against the local backend:
// when the section shows, when the ride counts as being uploaded on its own, the send with its
// failure, the link to the activity, the account's choice loaded and committed through the
// backend, and the watch of the ride's export.

#include "ride/page/qt/StravaRideDescriptionModel.h"

#include "account/sync/testing/VelmoraRideSyncFixture.h"
#include "localbackend/LocalAccounts.h"

#include <QSignalSpy>

namespace tarvik {
namespace {

// An answer spoilt with `status` (and `body`), `times` times (always with -1).
localbackend::LocalFault spoilt(int status, std::optional<Json> body = std::nullopt, int times = -1)
{
    localbackend::LocalFault fault;
    fault.status = status;
    fault.body = std::move(body);
    fault.times = times;
    return fault;
}

VelmoraStravaExport exportOf(VelmoraStravaExport::Status status)
{
    VelmoraStravaExport e;
    e.status = status;
    return e;
}

// Runs the model against a real sync and a local backend. The base SetUp comes first because the
// sync and the client are built on what the base provides.
class StravaRideDescriptionModelTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        VelmoraRideSyncTest::SetUp();
        sync = make(true);
        backendClient = testing_support::directClient(*backend);
    }
    // The model comes back unloaded, so tests that need the account's choice call load()
    // themselves or use loaded(). The openURL hook keeps addresses in `opened` instead of opening
    // them. It captures the fixture, so a model must not outlive its test.
    std::unique_ptr<StravaRideDescriptionModel> model(const std::string& rideID, bool withBackend = true)
    {
        auto made = std::make_unique<StravaRideDescriptionModel>(
            sync, withBackend ? backendClient : nullptr, StravaRideDescriptionModel::Ride {rideID, "Morning ride", "Alpe"},
            "tarvik.app");
        made->openURL = [this](const std::string& url) { opened.push_back(url); };
        return made;
    }
    // Marks Strava as connected directly in the backend's account record. The sync does not see
    // that write, so its connections are refreshed afterwards. A signed-in session is needed
    // first, as its user ID picks the record.
    void connectStrava(const VelmoraSession& session)
    {
        accounts().user(session.userID)["integrations"]["strava"] = Json {{"state", "connected"}};
        run(sync->refreshConnections(testing_support::directClient(*backend)));
    }
    // The account's Strava settings as the backend keeps them.
    void storeChoices(std::optional<bool> autoUpload, std::optional<bool> description)
    {
        // The whole settings object is replaced, so an argument left out removes its key instead
        // of keeping the old value: (false, nullopt) after (true, true) leaves only autoUpload.
        // This is how a test gets an account that has made no description choice. The session is
        // dereferenced, so sign in before calling this.
        Json settings = Json::object();
        if (autoUpload)
            settings["autoUpload"] = *autoUpload;
        if (description)
            settings["description"] = *description;
        accounts().user(sync->session()->userID)["integrations"]["strava"]["settings"] = settings;
    }
    std::unique_ptr<StravaRideDescriptionModel> loaded(const std::string& rideID)
    {
        auto m = model(rideID);
        run(m->load());
        return m;
    }
    // The ride uploaded to the account, so it has its backend activity.
    std::string uploaded(const std::string& rideID)
    {
        sync->enqueue(rideID, std::nullopt);
        run(sync->upload(rideID));
        // The activity ID dereferenced below exists only once this wait has been met.
        pumpUntil([&] { return sync->entry(rideID) && sync->entry(rideID)->activityID; });
        return *sync->entry(rideID)->activityID;
    }

    std::shared_ptr<VelmoraRideSync> sync;
    std::shared_ptr<VelmoraClient> backendClient;
    std::vector<std::string> opened;
};

TEST_F(StravaRideDescriptionModelTest, TheSectionShowsOnlyForASignedInRiderWithStravaAndAKnownChoice)
{
    addRide("r1");
    auto m = model("r1");
    run(m->load());
    EXPECT_FALSE(m->isVisible()); // signed out
    const auto session = signIn(*sync);
    run(m->load());
    EXPECT_FALSE(m->isVisible()); // Strava not connected
    connectStrava(session);
    storeChoices(true, std::nullopt);
    // The same model is loaded again after each change, so load() has to read the account's state
    // anew every time.
    run(m->load());
    EXPECT_FALSE(m->isVisible()); // the account has made no choice yet
    storeChoices(true, true);
    // Created after the earlier loads, so it counts only signals of the load that makes the
    // section appear. The check asks for at least one and leaves the exact number open.
    QSignalSpy changed(m.get(), &StravaRideDescriptionModel::changed);
    run(m->load());
    EXPECT_GE(changed.count(), 1);
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->autoUpload(), true);
    // Without a backend the choice is unknown: no section.
    auto offline = model("r1", false);
    run(offline->load());
    EXPECT_FALSE(offline->isVisible());
    // A failing settings read leaves a fresh model hidden.
    backend->fail("GET", QStringLiteral("v1/integrations/strava/settings"), spoilt(500));
    EXPECT_FALSE(loaded("r1")->isVisible());
}

TEST_F(StravaRideDescriptionModelTest, ARideCountsAsUploadingOnItsOwnUntilItHasAnExport)
{
    addRide("r1");
    connectStrava(signIn(*sync));
    // This model is not loaded and no export is recorded, so with nothing known the ride still
    // counts as waiting.
    EXPECT_TRUE(model("r1")->awaitingUpload()); // auto upload unknown
    storeChoices(true, std::nullopt);
    auto m = loaded("r1");
    EXPECT_TRUE(m->awaitingUpload());
    // The model is not reloaded between these records. Its answers have to follow the sync
    // directly, and a recorded notUploaded must count the same as no export at all.
    sync->recordStravaExport(exportOf(VelmoraStravaExport::Status::notUploaded), "r1");
    EXPECT_TRUE(m->awaitingUpload());
    sync->recordStravaExport(exportOf(VelmoraStravaExport::Status::queued), "r1");
    EXPECT_FALSE(m->awaitingUpload());
    EXPECT_EQ(m->card().text, "Queued at Strava");
    // StravaRideState::next() gives a refresh for a queued ride, but the card must offer no action
    // for it.
    EXPECT_TRUE(m->card().action.kind.isEmpty());
    storeChoices(false, std::nullopt);
    // Puts the export back to notUploaded, so that the auto upload setting alone explains the
    // different answer. A newly loaded model is used because the setting is read by load().
    sync->recordStravaExport(exportOf(VelmoraStravaExport::Status::notUploaded), "r1");
    EXPECT_FALSE(loaded("r1")->awaitingUpload()); // auto upload off
}

TEST_F(StravaRideDescriptionModelTest, UploadSendsTheRideAndThenLinksToItsActivity)
{
    addRide("r1");
    sync->enqueue("r1", std::nullopt);
    connectStrava(signIn(*sync));
    storeChoices(false, std::nullopt);
    auto m = loaded("r1");
    EXPECT_EQ(m->card().status, "idle");
    EXPECT_EQ(m->card().text, "Not uploaded");
    EXPECT_EQ(m->card().action.title, "Upload");
    QSignalSpy failed(m.get(), &StravaRideDescriptionModel::uploadFailed);
    activities().setStravaReads(1);
    m->upload();
    // No events are processed between upload() and this check, so the card has to change to
    // working within the call itself.
    EXPECT_EQ(m->card().status, "working");
    EXPECT_EQ(m->card().text, "Sending to Strava\u2026");
    EXPECT_TRUE(m->card().action.kind.isEmpty());
    advanceUntil(2, [&] { return m->card().status == "done"; });
    EXPECT_EQ(m->card().text, "Uploaded");
    const auto action = m->card().action;
    EXPECT_EQ(action.title, "View on Strava");
    // Passes through the openURL hook, so the address ends up in `opened`.
    m->openActivity();
    ASSERT_EQ(opened.size(), 1u);
    // rfind with position 0 is a "starts with" test. Only the scheme is checked, since the base of
    // the address can be changed by a setting.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    EXPECT_EQ(failed.count(), 0);
}

TEST_F(StravaRideDescriptionModelTest, AFailedSendComesBackAsItsMessage)
{
    addRide("r1", 60, false, true); // still waiting for review
    connectStrava(signIn(*sync));
    // Never loaded: a send and its failure message must not depend on the account's settings
    // having been read.
    auto m = model("r1");
    QSignalSpy failed(m.get(), &StravaRideDescriptionModel::uploadFailed);
    m->upload();
    pumpUntil([&] { return failed.count() > 0; });
    EXPECT_EQ(failed.at(0).at(0).toString(), "Save this ride before sending it to Strava.");
}

TEST_F(StravaRideDescriptionModelTest, CommitMakesTheChoiceTheAccountsDefaultAndSwitchesAnExportedRide)
{
    addRide("r1");
    addRide("r2");
    connectStrava(signIn(*sync));
    storeChoices(true, true);
    auto m = loaded("r1");
    EXPECT_TRUE(m->isOn());
    // commit() returns false when the choice equals the saved one, which tells the caller that
    // there is nothing to wait for.
    EXPECT_FALSE(m->commit()); // nothing changed
    m->setOn(false);
    EXPECT_TRUE(m->hasPendingChange());
    EXPECT_EQ(m->note("desktop").lead, "Saved when you press Done.");
    m->setOn(true); // back to the saved choice: no change, no note
    EXPECT_FALSE(m->hasPendingChange());
    EXPECT_FALSE(m->note("desktop").shown);
    m->setOn(false);
    // Drops the requests made while signing in and loading, so the counts below cover only what
    // commit() sends.
    backend->clearRequests();
    // Not at the backend yet: only the default is sent.
    ASSERT_TRUE(m->commit());
    // Checked before any events are processed: the new choice shows at once, not only after the
    // backend has answered.
    EXPECT_FALSE(m->isOn());
    EXPECT_TRUE(m->note("phoneSaved").lead.isEmpty());
    EXPECT_EQ(m->note("phoneSaved").body, "Off for your Strava uploads.");
    pumpUntil([&] { return m->committing()->isFinished(); });
    const auto puts = backend->requestsTo("PUT", QStringLiteral("v1/integrations/strava/settings"));
    ASSERT_EQ(puts.size(), 1u);
    // The body holds the description alone, so saving this choice cannot overwrite the account's
    // autoUpload.
    EXPECT_EQ(puts[0].json(), (Json {{"description", false}}));
    EXPECT_TRUE(backend->requestsTo("PUT", QStringLiteral("v1/integrations/strava/activities/{id}/description")).empty());
    // A new model of another ride reads the choice from the backend, which proves that it was
    // stored for the account and not just kept in the first model.
    EXPECT_FALSE(loaded("r2")->isOn()); // the default for other rides

    // A ride at Strava has its own description switched and its new export state recorded, even
    // when the default fails to save.
    uploaded("r2");
    sync->recordStravaExport(exportOf(VelmoraStravaExport::Status::uploaded), "r2");
    const std::string activity = *sync->entry("r2")->activityID;
    // The backend's activity is set to the same uploaded state that the sync was just given, so
    // both sides agree that the ride is at Strava.
    backend->section("activities")["items"][activity]["strava"] = Json {{"status", "uploaded"}, {"providerActivityId", "s-1"}};
    // Only the PUT fails, and it does so every time. The load below uses GET and still works,
    // returning the default of false saved above, so setOn(true) is a real change.
    backend->fail("PUT", QStringLiteral("v1/integrations/strava/settings"), spoilt(500));
    auto r2 = loaded("r2");
    r2->setOn(true);
    ASSERT_TRUE(r2->commit());
    pumpUntil([&] { return r2->committing()->isFinished(); });
    // The export recorded above had no description. One being present now shows that the ride's
    // own switch succeeded and its reply was recorded despite the failed default.
    ASSERT_TRUE(sync->stravaExports().at("r2").description);
    EXPECT_EQ(r2->previewLines().size(), 2);
    EXPECT_EQ(r2->previewLines().back(), QString::fromUtf8("\u2728 A highlight from this ride"));
}

TEST_F(StravaRideDescriptionModelTest, TheDescriptionCallsSendOnlyWhatIsGivenAndReadRefusals)
{
    const auto session = signIn(*sync);
    connectStrava(session);
    // The arguments are autoUpload and then description. One that is not given must be missing
    // from the body, not sent as null, and with neither given the body is still an empty object.
    testing_support::await(backendClient->updateStravaSettings(std::nullopt, false, session));
    testing_support::await(backendClient->updateStravaSettings(std::nullopt, std::nullopt, session));
    const auto puts = backend->requestsTo("PUT", QStringLiteral("v1/integrations/strava/settings"));
    ASSERT_EQ(puts.size(), 2u);
    EXPECT_EQ(puts[0].json(), (Json {{"description", false}}));
    EXPECT_EQ(puts[1].json(), Json::object());
    // A reply without "description" has none; one without "autoUpload" does not read.
    EXPECT_EQ(VelmoraStravaSettings::fromJson(Json {{"autoUpload", true}}).description, std::nullopt);
    EXPECT_THROW(VelmoraStravaSettings::fromJson(Json {{"description", true}}), JsonError);

    backend->fail("PUT", QStringLiteral("v1/integrations/strava/activities/{id}/description"),
                  spoilt(409, Json {{"error", "nope"}, {"code", "strava_not_connected"}}));
    EXPECT_EQ(testing_support::syncErrorOf(backendClient->setStravaRideDescription(true, "a1", session))->description(),
              "Strava is not connected. Connect it in Settings \u2192 Integrations, then try again.");
    // The fault above repeats without end, so it is removed before the next one is set for the
    // same route.
    backend->clearFaults();
    backend->fail("PUT", QStringLiteral("v1/integrations/strava/activities/{id}/description"),
                  spoilt(502, Json()));
    EXPECT_EQ(testing_support::syncErrorOf(backendClient->setStravaRideDescription(true, "a1", session))->description(),
              "Strava did not accept the change.");
    backend->clearRequests();
    // An ID that would change the request path is refused before anything is sent, hence the empty
    // request list below.
    EXPECT_THROW(testing_support::await(backendClient->setStravaRideDescription(true, "../x", session)), VelmoraSyncError);
    EXPECT_TRUE(backend->requests().empty());
}

TEST_F(StravaRideDescriptionModelTest, FollowingTheExportStopsOnceItSettlesOrNothingWillHappen)
{
    addRide("r1");
    connectStrava(signIn(*sync));
    const std::string activity = uploaded("r1");
    // Counts the export state reads since the last clearRequests(). Each part below therefore
    // clears the list after loading its model and before it starts to follow.
    const auto reads = [&] {
        return backend->requestsTo("GET", QStringLiteral("v1/integrations/strava/activities/{id}/upload")).size();
    };

    // Automatic export off and nothing queued: one refresh, then done.
    storeChoices(false, true);
    auto off = loaded("r1");
    backend->clearRequests();
    auto once = TaskHandle<>(off->followExport());
    // Waits without advancing the scheduler, so the first refresh must come at once and not after
    // an interval.
    pumpUntil([&] { return once.isFinished(); });
    EXPECT_EQ(reads(), 1u);

    // Queued: refreshed every 5 s until uploaded.
    storeChoices(true, true);
    // Three reads still find the ride queued and the fourth finds it uploaded, which gives the 4
    // expected below.
    backend->section("activities")["items"][activity]["strava"] = Json {{"status", "queued"}, {"reads", 3}};
    auto on = loaded("r1");
    backend->clearRequests();
    auto following = TaskHandle<>(on->followExport());
    advanceUntil(5, [&] { return following.isFinished(); });
    EXPECT_EQ(reads(), 4u);
    EXPECT_EQ(sync->stravaExports().at("r1").status, VelmoraStravaExport::Status::uploaded);

    // Still queued after 36 refreshes: it gives up.
    backend->section("activities")["items"][activity]["strava"] = Json {{"status", "queued"}, {"reads", 1000}};
    backend->clearRequests();
    auto longWait = TaskHandle<>(on->followExport());
    advanceUntil(5, [&] { return longWait.isFinished(); });
    EXPECT_EQ(reads(), 36u);
}

TEST_F(StravaRideDescriptionModelTest, WithoutABackendActivityTheWatchOnlyWaitsUntilCancelled)
{
    addRide("r1");
    connectStrava(signIn(*sync));
    auto m = loaded("r1");
    CancelSource stop;
    backend->clearRequests();
    auto waiting = TaskHandle<>(m->followExport(stop.token()));
    // Ten steps of 2 s pass 20 s of scheduler time. The ride was never uploaded to the account, so
    // there is no activity to ask about and the watch must send nothing, yet stay alive.
    for (int i = 0; i < 10; ++i)
        scheduler->advance(2);
    pumpUntil([] { return true; });
    EXPECT_FALSE(waiting.isFinished());
    EXPECT_TRUE(backend->requests().empty());
    stop.cancel();
    // Cancelling must end the watch, though time may have to move on before it does.
    advanceUntil(2, [&] { return waiting.isFinished(); });
}

TEST_F(StravaRideDescriptionModelTest, ThePreviewFollowsTheDescriptionTheExportReports)
{
    addRide("r1");
    auto m = model("r1");
    // With no export the preview is a sample of three lines, the first made from the ride's own
    // place, "Alpe", given in model().
    EXPECT_EQ(m->previewLines().size(), 3);
    EXPECT_EQ(m->previewLines().front(), QString::fromUtf8("\U0001F4CD Alpe"));
    VelmoraStravaExport exported = exportOf(VelmoraStravaExport::Status::uploaded);
    // The text has three lines, the middle one empty. The preview drops the empty line and keeps
    // two.
    exported.description = "Climbed the Alpe\n\nwith tarvik";
    sync->recordStravaExport(exported, "r1");
    EXPECT_EQ(m->previewLines(), (QStringList {"Climbed the Alpe", "with tarvik"}));
}

} // namespace
} // namespace tarvik
