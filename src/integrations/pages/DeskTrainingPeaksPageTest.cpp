// The TrainingPeaks page model: connect and disconnect, settings the account takes, the plan, and a
// ride whose upload fails and is sent again.

#include "integrations/pages/DeskTrainingPeaksPage.h"

#include "integrations/pages/tests/IntegrationPageTest.h"

namespace tarvik {
namespace {

class DeskTrainingPeaksPageTest : public IntegrationPageTest {
protected:
    // Replaces the page with one that has not loaded yet, while the model and the account stay as
    // they are. Without a browser, connect() has nothing to open and ends without a request.
    void make(bool withBrowser = true)
    {
        page = std::make_unique<DeskTrainingPeaksPage>(model, withBrowser ? browser : nullptr);
    }
    // Puts a connection into the account directly, without the connect flow. It replaces the whole
    // record, so extras such as a profile have to be written after it. When no settings are given
    // the key is left out, which the page treats as an account that has none.
    void connectRecord(const char* state, std::optional<Json> settings = std::nullopt)
    {
        Json record {{"state", state}, {"providerAccountName", "anna.tp"}};
        if (settings)
            record["settings"] = *settings;
        user()["integrations"]["trainingpeaks"] = record;
    }
    // The fields listed in profileSync are the ones switched on, so the empty default syncs none.
    static Json defaults(Json fields = Json::array())
    {
        return Json {{"autoUpload", true}, {"showPlannedWorkouts", true}, {"profileSync", std::move(fields)}};
    }
    // Appends one workout to the stored plan. The store keeps the list as one value, so it is
    // loaded, extended and written back whole. Each entry gets the same source name and reference
    // prefix whatever its id, so a test can show that the id decides what the page lists.
    void schedule(const std::string& id, Date date, const std::string& content = zwo)
    {
        auto list = model->environment().scheduledWorkouts.load();
        list.push_back(ScheduledWorkout {id, date, "trainingpeaks:" + id, std::string("TrainingPeaks"), content});
        Json array = Json::array();
        for (const auto& w : list)
            array.push_back(w.toJson());
        space.store->write("scheduled_workouts_v1", json::encode(array));
    }
    localbackend::LocalServiceStandIns& standIns() { return backend.get<localbackend::LocalServiceStandIns>(); }

    std::unique_ptr<DeskTrainingPeaksPage> page;
};

TEST_F(DeskTrainingPeaksPageTest, EachConnectionStateGivesItsStatusAccountAndConnectCard)
{
    struct Case {
        const char* name;
        bool signedIn;
        std::optional<const char*> state;
        DeskTrainingPeaksPage::Status status;
        std::optional<std::string> account;
        bool settings;
        bool canDisconnect;
        const char* title;
        const char* button;
    };
    // Each record written here carries settings, so the settings column shows when the page offers
    // them: only while connected. A state the page does not know, such as paused, counts as not
    // connected, yet the account name still shows.
    const std::vector<Case> cases {
        {"signed out", false, std::nullopt, DeskTrainingPeaksPage::Status::velmoraRequired, std::nullopt, false, false,
         "Connect", "Connect with TrainingPeaks"},
        {"no record", true, std::nullopt, DeskTrainingPeaksPage::Status::notConnected, std::nullopt, false, false,
         "Connect", "Connect with TrainingPeaks"},
        {"connected", true, "connected", DeskTrainingPeaksPage::Status::connected, "anna.tp", true, true,
         "Connect", "Connect with TrainingPeaks"},
        {"reconnect", true, "reconnect_required", DeskTrainingPeaksPage::Status::reconnectRequired, "anna.tp", false, true,
         "Reconnect TrainingPeaks", "Reconnect TrainingPeaks"},
        {"unknown state", true, "paused", DeskTrainingPeaksPage::Status::notConnected, "anna.tp", false, false,
         "Connect", "Connect with TrainingPeaks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.signedIn)
            signIn();
        else
            run(model->velmoraSync().signOut());
        // Drops the record of the case before, so that a case without a state really has none.
        user()["integrations"] = Json::object();
        if (c.state)
            connectRecord(*c.state, defaults());
        make();
        // Before its first load a signed-in page cannot know the connection and says loading.
        // Signed out, it needs no read to tell.
        EXPECT_EQ(page->status(), c.signedIn ? DeskTrainingPeaksPage::Status::loading : DeskTrainingPeaksPage::Status::velmoraRequired);
        run(page->load());
        EXPECT_EQ(page->status(), c.status);
        EXPECT_EQ(page->accountName(), c.account);
        EXPECT_EQ(page->settings().has_value(), c.settings);
        EXPECT_EQ(page->canDisconnect(), c.canDisconnect);
        EXPECT_EQ(page->connectTitle().toStdString(), c.title);
        EXPECT_EQ(page->connectButton().toStdString(), c.button);
        EXPECT_FALSE(page->error());
    }
}

// There is no sign-in here, so each call has to return early: the status stays, no browser page
// opens and the backend sees no request, not even from load().
TEST_F(DeskTrainingPeaksPageTest, SignedOutEveryActionDoesNothing)
{
    make();
    run(page->load());
    run(page->connect());
    run(page->syncNow());
    run(page->setShowPlanned(true));
    run(page->setAutoUpload(false));
    EXPECT_EQ(page->status(), DeskTrainingPeaksPage::Status::velmoraRequired);
    EXPECT_FALSE(page->connecting());
    EXPECT_TRUE(browser->pages.empty());
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(DeskTrainingPeaksPageTest, TheBrowserConnectSyncsThePlanAndADisconnectTakesItOffAgain)
{
    signIn();
    // The workout is planned at the service before the connect, so the sync that connect() starts
    // can find it.
    standIns().planTrainingPeaks("anna", Json {{"id", "tp1"}, {"date", day(1)}, {"name", "Sweet spot"}, {"zwo", zwo}});
    // First a page without a browser: connect() has to end by itself and leave connecting() false,
    // or the button would stay blocked.
    make(false);
    run(page->connect());
    EXPECT_FALSE(page->connecting());
    EXPECT_TRUE(backend.requests().empty());

    make();
    run(page->load());
    ASSERT_EQ(page->status(), DeskTrainingPeaksPage::Status::notConnected);
    // No load or sync is called after this, so connect() alone has to bring the account name, the
    // settings, the sync time and the plan.
    run(page->connect());
    EXPECT_EQ(browser->pages.size(), 1u);
    EXPECT_EQ(page->status(), DeskTrainingPeaksPage::Status::connected);
    EXPECT_EQ(page->accountName(), std::optional<std::string>("anna"));
    ASSERT_TRUE(page->settings());
    EXPECT_TRUE(page->syncedAt());
    ASSERT_EQ(page->planned().size(), 1u);
    // The service's id tp1 is stored with the prefix trainingpeaks-, the same prefix by which the
    // planned list picks its workouts.
    EXPECT_EQ(page->planned()[0].id, "trainingpeaks-tp1");
    EXPECT_EQ(page->planned()[0].name, "Sweet spot");
    // The plan entry names no duration; 600 is read out of the workout text.
    EXPECT_EQ(page->planned()[0].duration, std::optional<double>(600));
    EXPECT_FALSE(page->connecting());
    EXPECT_FALSE(page->error());

    // Disconnecting has to empty the planned list too, not only drop the connection and its
    // settings.
    run(page->disconnect());
    EXPECT_EQ(page->status(), DeskTrainingPeaksPage::Status::notConnected);
    EXPECT_FALSE(page->settings());
    EXPECT_TRUE(page->planned().empty());
    EXPECT_FALSE(page->connecting());
}

TEST_F(DeskTrainingPeaksPageTest, AFailedConnectShowsItsTextAndARefusedSyncReloads)
{
    signIn();
    make();
    browser->choice = ServicePageBrowser::Choice::deny;
    run(page->connect());
    EXPECT_TRUE(page->error());
    // load() has not run on this page, so a refused sign-in leaves the status where it began.
    EXPECT_EQ(page->status(), DeskTrainingPeaksPage::Status::loading);
    browser->choice = ServicePageBrowser::Choice::close;
    run(page->connect());
    // A sign-in the rider closed is no failure.
    EXPECT_FALSE(page->error());

    // The record changes without the page knowing. The refused sync has to make it read the
    // account again, or the status would still be loading.
    connectRecord("reconnect_required", defaults());
    run(page->syncNow());
    EXPECT_EQ(page->error(), std::optional<std::string>("TrainingPeaks no longer accepts this connection. Reconnect TrainingPeaks."));
    EXPECT_EQ(page->status(), DeskTrainingPeaksPage::Status::reconnectRequired);
    EXPECT_FALSE(page->syncing());
}

TEST_F(DeskTrainingPeaksPageTest, SettingsChangeOnlyOnceTheAccountTookThemAndFieldsTravelSorted)
{
    signIn();
    connectRecord("connected", defaults(Json::array({"weight"})));
    // The pull below has to carry this value into the app's own FTP history.
    user()["integrations"]["trainingpeaks"]["profile"] = Json {{"ftpWatts", 240}};
    make();
    run(page->load());
    ASSERT_TRUE(page->settings());
    ASSERT_TRUE(page->athlete());

    // Weight is on already and ftp joins it. The request has to list both, ftp first although it
    // came later, and must not mention settings that did not change.
    run(page->setSync(AthleteProfileField::ftp, true));
    const auto puts = backend.requestsTo("PUT", QStringLiteral("v1/integrations/trainingpeaks/settings"));
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].json(), (Json {{"profileSync", Json::array({"ftp", "weight"})}}));
    EXPECT_EQ(page->settings()->profileSync, (AthleteProfileFields {AthleteProfileField::ftp, AthleteProfileField::weight}));
    // Turned on: pulled at once.
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 240);
    // rfind() from position 0 can match only at the start, so a result of 0 means the line begins
    // with this text. What follows it depends on the time and is left unchecked.
    EXPECT_EQ(page->profileStatus().rfind("Last synced ", 0), 0u);

    const auto before = page->settings();
    // One PUT fails: the settings have to equal the copy taken before, and the count of profile
    // reads must not grow, since a field the account did not take is not pulled.
    backend.fail("PUT", QStringLiteral("v1/integrations/trainingpeaks/settings"), answering(500, 1));
    const auto profiles = calls("GET", "v1/integrations/{provider}/profile");
    run(page->setSync(AthleteProfileField::zones, true));
    EXPECT_EQ(page->settings(), before);
    EXPECT_TRUE(page->error());
    EXPECT_EQ(calls("GET", "v1/integrations/{provider}/profile"), profiles);

    // The fault is used up, so this change goes through, and its success also clears the error
    // left by the failed one.
    run(page->setAutoUpload(false));
    EXPECT_FALSE(page->settings()->autoUpload);
    EXPECT_FALSE(page->error());
    EXPECT_EQ(page->uploadsNote(), QStringLiteral("Automatic uploads are off. Send the rides you want from here."));
}

TEST_F(DeskTrainingPeaksPageTest, ThePlannedListHoldsTheUpcomingTrainingPeaksWorkoutsThatRead)
{
    signIn();
    connectRecord("connected", defaults());
    const Calendar calendar = Calendar::systemLocal(2);
    // The start of today is the lower bound and belongs to the list: trainingpeaks-a lies exactly
    // on it and stays, trainingpeaks-old lies 3600 seconds before it and goes. Of the other two
    // that drop out, scheduled-own lacks the id prefix and trainingpeaks-broken has content that
    // cannot be read.
    const Date today = calendar.startOfDay(scheduler->now());
    schedule("trainingpeaks-b", today.addingSeconds(86400));
    schedule("trainingpeaks-a", today);
    schedule("trainingpeaks-old", today.addingSeconds(-3600));
    schedule("scheduled-own", today);
    schedule("trainingpeaks-broken", today, "<not zwo");
    schedule("trainingpeaks-c", today.addingSeconds(86400));
    make();
    run(page->load());
    std::vector<std::string> ids;
    for (const auto& w : page->planned())
        ids.push_back(w.id);
    // The entry for tomorrow was stored first, so this order shows sorting by date. The two that
    // share a time come out with trainingpeaks-b before trainingpeaks-c.
    EXPECT_EQ(ids, (std::vector<std::string> {"trainingpeaks-a", "trainingpeaks-b", "trainingpeaks-c"}));
}

TEST_F(DeskTrainingPeaksPageTest, TurningPlannedWorkoutsOnSyncsAndOffPullsTheCalendarAgain)
{
    signIn();
    connectRecord("connected", defaults());
    make();
    run(page->load());
    run(page->setShowPlanned(false));
    EXPECT_FALSE(page->settings()->showPlannedWorkouts);
    // Switching off must not ask the service for a sync; switching on asks exactly once.
    EXPECT_EQ(calls("POST", "v1/integrations/trainingpeaks/sync"), 0u);
    run(page->setShowPlanned(true));
    EXPECT_TRUE(page->settings()->showPlannedWorkouts);
    EXPECT_EQ(calls("POST", "v1/integrations/trainingpeaks/sync"), 1u);
    EXPECT_TRUE(page->syncedAt());
    EXPECT_FALSE(page->syncing());
}

TEST_F(DeskTrainingPeaksPageTest, ARideIsUploadedFailsAtTheServiceAndIsSentAgainWithRetry)
{
    signIn();
    connectRecord("connected", defaults());
    make();
    run(page->load());
    addRide("r1");
    auto row = page->upload("r1");
    EXPECT_EQ(row.label, "Not uploaded");
    EXPECT_EQ(row.detail, "Goes to TrainingPeaks once it syncs to your tarvik account.");
    EXPECT_FALSE(row.action);

    // Without an activity id on the tarvik account there is nothing to name in an upload request,
    // which is why the row had no button. This upload provides the id.
    run(model->velmoraSync().upload("r1"));
    ASSERT_TRUE(model->velmoraSync().entry("r1")->activityID);
    row = page->upload("r1");
    EXPECT_EQ(row.label, "Not uploaded");
    EXPECT_EQ(row.detail, "Not uploaded");
    ASSERT_TRUE(row.action);
    EXPECT_EQ(row.action->title, "Upload");
    EXPECT_EQ(row.tone, DeskRideUpload::Tone::quiet);

    standIns().refuseTrainingPeaksUploads("anna", "TrainingPeaks refused this file.");
    // The request itself succeeds and brings back a failed export, so the task does not throw. The
    // refusal shows only in the row.
    EXPECT_FALSE(failed(row.action->run()));
    row = page->upload("r1");
    EXPECT_EQ(row.label, "Failed");
    EXPECT_EQ(row.detail, "TrainingPeaks refused this file.");
    ASSERT_TRUE(row.action);
    EXPECT_EQ(row.action->title, "Retry");

    // A request that fails leaves the cached state and reaches the button's caller.
    backend.fail("POST", QStringLiteral("v1/integrations/trainingpeaks/activities/{id}/upload"), answering(500, 1));
    EXPECT_TRUE(failed(row.action->run()));
    EXPECT_EQ(page->upload("r1").label, "Failed");
    EXPECT_FALSE(page->upload("r1").working);

    standIns().refuseTrainingPeaksUploads("anna", std::nullopt);
    // The row is a temporary, but it lives until the end of the statement, and failed() waits for
    // the task within it, so the action outlasts its own run.
    EXPECT_FALSE(failed(page->upload("r1").action->run()));
    row = page->upload("r1");
    EXPECT_EQ(row.label, "Uploaded");
    ASSERT_TRUE(row.action);
    EXPECT_EQ(row.action->kind, DeskRideUpload::Action::Kind::open);
    EXPECT_EQ(row.action->title, "View on TrainingPeaks");
    EXPECT_EQ(standIns().trainingPeaksUploads("anna").size(), 1u);

    // A refresh that fails changes nothing on the page; a disconnect forgets every export.
    backend.fail("GET", QStringLiteral("v1/integrations/trainingpeaks/activities/{id}/upload"), answering(500, 1));
    run(page->refreshUpload("r1"));
    EXPECT_EQ(page->upload("r1").label, "Uploaded");
    run(page->disconnect());
    EXPECT_EQ(page->upload("r1").label, "Not uploaded");
}

// Whatever calendar address the service sends, "View on TrainingPeaks" opens the rider's
// calendar on the TrainingPeaks site and nothing else.
TEST_F(DeskTrainingPeaksPageTest, ViewOnTrainingPeaksOpensTheCalendarWhateverAddressTheServiceSent)
{
    signIn();
    connectRecord("connected", defaults());
    make();
    run(page->load());
    const std::vector<std::string> sent {"https://app.trainingpeaks.com/#calendar", "file:///etc/passwd",
                                         "javascript:alert(1)", "https://evil.example/#calendar",
                                         "tarvik://integrations/trainingpeaks?state=x&code=y", ""};
    int ride = 0;
    for (const std::string& address : sent) {
        // Each address gets a ride of its own, r1 to r6, because an uploaded ride offers a link
        // and no longer a send action.
        const std::string id = "r" + std::to_string(++ride);
        addRide(id);
        run(model->velmoraSync().upload(id));
        // This has to be set before the send, as the row is built from the reply to that request.
        standIns().answerTrainingPeaksCalendar("anna", address);
        auto row = page->upload(id);
        ASSERT_TRUE(row.action) << address;
        EXPECT_FALSE(failed(row.action->run())) << address;
        row = page->upload(id);
        ASSERT_EQ(row.label, "Uploaded") << address;
        ASSERT_TRUE(row.action) << address;
        EXPECT_EQ(row.action->kind, DeskRideUpload::Action::Kind::open) << address;
        EXPECT_EQ(row.action->url, "https://app.trainingpeaks.com/#calendar") << address;
    }
}

TEST_F(DeskTrainingPeaksPageTest, TheProfileLinesBeforeAndAfterTheProfileArrives)
{
    signIn();
    connectRecord("connected");
    make();
    EXPECT_EQ(page->comparison(AthleteProfileField::ftp), "Reading TrainingPeaks…");
    // load() uses up this one failure, which gives the dash and the error; the pull() further down
    // is no longer affected.
    backend.fail("GET", QStringLiteral("v1/integrations/{provider}/profile"), answering(500, 1));
    run(page->load());
    // An account without settings of the service: the switches wait, nothing can be pulled.
    EXPECT_FALSE(page->settings());
    EXPECT_FALSE(page->canPull());
    EXPECT_TRUE(page->profileError());
    EXPECT_EQ(page->comparison(AthleteProfileField::ftp), "\u2014");
    run(page->pull());
    EXPECT_FALSE(page->profileError());
    EXPECT_FALSE(page->pulling());
    EXPECT_EQ(page->profileStatus(), "Nothing syncs until you turn a field on.");
    // The rows are there even though the account has no settings and no field can be switched yet.
    EXPECT_EQ(page->profileRows().size(), 4);
}

} // namespace
} // namespace tarvik
