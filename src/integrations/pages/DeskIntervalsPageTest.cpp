// The Intervals.icu page model: connection states, planned workouts and the athlete profile with its pull.

#include "integrations/pages/DeskIntervalsPage.h"

#include "integrations/pages/tests/IntegrationPageTest.h"

#include <QSignalSpy>

namespace tarvik {
namespace {

// Runs the page against a real connection model and a local backend, so a test can check both what
// the page shows and which requests went out. A test signs in, calls make, usually connects by
// key, plants data in the backend and then runs the page's tasks to their end. Tasks that return a
// handle or nothing are driven with finish or advance instead of run.
class DeskIntervalsPageTest : public IntegrationPageTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the athlete is added to the backend it prepares. The
        // key given here is the one that the connecting tests use.
        IntegrationPageTest::SetUp();
        backend.get<localbackend::LocalIntegrations>().addIntervalsAthlete("i77", "anna-key");
    }
    void make(bool withBrowser = true)
    {
        // make may be called again within a test. The old page then outlives its model for a
        // moment, which it tolerates because it holds the model in a QPointer.
        integrations = std::make_unique<IntegrationsViewModel>(LocalIntervalsIcuRepository {space.store}, nullptr,
                                                               &model->velmoraSync(), client,
                                                               withBrowser ? browser : nullptr);
        page = std::make_unique<DeskIntervalsPage>(integrations.get(), model);
    }
    // The assertion leaves only this helper, not the test that called it.
    void connectByKey()
    {
        run(integrations->save("anna-key"));
        run(integrations->loadConnections());
        ASSERT_TRUE(integrations->connected());
    }
    // offset counts days from today, so 0 is today and 9 lies beyond a one-week window. The id
    // plays no part in the order the tests expect; date and time decide it.
    void plan(const std::string& id, int offset, const std::string& name, const char* time = "T09:00:00")
    {
        backend.get<localbackend::LocalIntegrations>().planIntervalsEvent(
            "i77", Json {{"id", id}, {"startDateLocal", day(offset) + time}, {"name", name}, {"durationS", 3600}, {"tss", 55}}, zwo);
    }
    // A reference into the signed-in user's stored data, so assigning to it changes what the
    // backend answers next.
    Json& intervals() { return user()["integrations"]["intervals"]; }

    // Declared before the page and therefore destroyed after it, since the page only borrows the
    // model.
    std::unique_ptr<IntegrationsViewModel> integrations;
    std::unique_ptr<DeskIntervalsPage> page;
};

TEST_F(DeskIntervalsPageTest, TheConnectCardFollowsTheConnectionState)
{
    struct Case {
        const char* name;
        bool browserSignIn;
        bool reconnect;
        const char* title;
        const char* note;
        const char* signIn;
    };
    // The reconnect case stays last: its connection and revoked key remain in the backend, which
    // all the cases share.
    const std::vector<Case> cases {
        {"key only", false, false, "Connect",
         "Sign in with Intervals.icu, or paste the personal API key from Intervals.icu › Settings › Developer settings. "
         "Your tarvik account keeps the connection, so every device you sign in on is connected.",
         "Connect with Intervals.icu"},
        {"browser too", true, false, "Connect",
         "Sign in with Intervals.icu. Your tarvik account keeps the connection, so every device you sign in on is connected.",
         "Connect with Intervals.icu"},
        {"reconnect", true, true, "Reconnect Intervals.icu",
         "Intervals.icu stopped accepting requests from tarvik. Reconnect to get planned workouts and uploads going again.",
         "Connect with Intervals.icu"},
    };
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.browserSignIn);
        if (c.reconnect) {
            connectByKey();
            backend.get<localbackend::LocalIntegrations>().revokeIntervalsKey("i77");
            // Revoking happens on the service's side only. This read runs into the refused key,
            // and the reload after it brings the resulting state into the model.
            run(page->loadPlanned());
            run(integrations->loadConnections());
            ASSERT_EQ(integrations->intervalsState(), IntegrationState::reconnectRequired);
        }
        EXPECT_EQ(page->connectCard().title, c.title);
        EXPECT_EQ(page->connectCard().note, c.note);
        EXPECT_EQ(page->signInButton(), c.signIn);
        EXPECT_EQ(page->keyButton(), "Connect");
    }
}

TEST_F(DeskIntervalsPageTest, AKeyOfBlanksOrOneTypedWhileConnectingCannotBeSaved)
{
    make();
    EXPECT_FALSE(page->canSave(" \n\t "));
    EXPECT_TRUE(page->canSave(" anna-key\n"));
    // Set directly on the account model, which gives the connecting state without a request that
    // would have to be held open.
    integrations->account().setConnecting(true);
    EXPECT_FALSE(page->canSave("anna-key"));
    EXPECT_EQ(page->signInButton(), "Connecting…");
    EXPECT_EQ(page->keyButton(), "Connecting…");
}

// A connect whose page went away while it waited ends quietly when its answer comes: neither
// "Connecting…" nor a failure left behind, and nothing taken from the answer (the account itself
// says what came of it at the next load). One the page keeps accepts the key.
TEST_F(DeskIntervalsPageTest, AConnectCancelledWhileItWaitsTakesNothingFromItsAnswer)
{
    signIn();
    make();
    // Cancelled before the save even begins, which is the earliest a page can leave. The request
    // still goes out; what the token stops is the use of its answer.
    CancelSource left;
    left.cancel();
    const auto sent = calls("POST", "v1/integrations/intervals/api-key");
    run(integrations->save(" anna-key ", left.token()));
    EXPECT_GT(calls("POST", "v1/integrations/intervals/api-key"), sent) << "the key went out";
    EXPECT_FALSE(integrations->connected());
    EXPECT_FALSE(integrations->account().connecting());
    EXPECT_FALSE(integrations->account().error());
    // The browser path gets the same cancelled token and has to end just as quietly.
    run(integrations->connectWithIntervals(left.token()));
    EXPECT_FALSE(integrations->connected());
    EXPECT_FALSE(integrations->account().connecting());
    EXPECT_FALSE(integrations->account().error());

    // A fresh model and page, so nothing from the cancelled attempts can carry over into the one
    // that is kept.
    make();
    QSignalSpy accepted(page.get(), &DeskIntervalsPage::keyAccepted);
    page->startKeyConnect(QStringLiteral(" anna-key "));
    // startKeyConnect returns nothing to wait for, so the test moves the event loop on by a fixed
    // number of steps, enough for the save to finish.
    for (int i = 0; i < 50; ++i)
        advance();
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_TRUE(integrations->connected());
    page->cancelConnect();
    EXPECT_TRUE(integrations->connected()) << "cancelling after the end changes nothing";
}

// The rider leaves the section while Intervals.icu's page is open in the browser (the detail view
// cancels the page's connect as it goes): the answer that still comes back connects nothing.
TEST_F(DeskIntervalsPageTest, LeavingWhileTheBrowserIsOpenLeavesIntervalsUnconnected)
{
    signIn();
    make();
    // The hook runs between the opening of the browser page and its answer, which is just when the
    // rider would leave the section.
    browser->whileOpen = [this] { page->cancelConnect(); };
    page->startBrowserConnect();
    for (int i = 0; i < 50; ++i)
        advance();
    EXPECT_EQ(browser->pages.size(), 1u);
    // The browser did open, yet the sign-in was never completed with the backend. Checking both
    // shows that the cancel took effect in between.
    EXPECT_EQ(calls("POST", "v1/integrations/{provider}/complete"), 0u);
    EXPECT_FALSE(integrations->account().connecting());
    EXPECT_FALSE(integrations->account().error());
    // Reloading asks the backend, so this covers the account and not merely what the local model
    // remembers.
    run(integrations->loadConnections());
    EXPECT_FALSE(integrations->connected());

    // Staying, the same sign-in connects.
    browser->whileOpen = nullptr;
    // The earlier cancel doesn't stick, because each connect takes a new cancel source.
    page->startBrowserConnect();
    for (int i = 0; i < 50; ++i)
        advance();
    EXPECT_TRUE(integrations->connected());
}

TEST_F(DeskIntervalsPageTest, ConnectedThePageReadsTheWeeksWorkoutsInDateOrderAndTheAthlete)
{
    signIn();
    make();
    EXPECT_EQ(page->comparison(AthleteProfileField::ftp), "\u2014");
    connectByKey();
    intervals()["profile"] = Json {{"ftpWatts", 262}};
    EXPECT_EQ(page->comparison(AthleteProfileField::ftp), "Reading Intervals.icu…");
    // Planned out of order on purpose: the 18:00 workout is added before the 06:00 one of the same
    // day, and the day-3 one before both. Only sorting gives the expected names, and "late" on day
    // 9 falls outside the 7 days.
    plan("e2", 3, "Threshold");
    plan("e1", 0, "Openers", "T18:00:00");
    plan("e0", 0, "Early spin", "T06:00:00");
    plan("late", 9, "Too far");
    run(page->loadRemote());

    ASSERT_TRUE(page->planned());
    std::vector<std::string> names;
    for (const auto& w : *page->planned())
        names.push_back(w.name);
    // The demo plan of a new athlete is not seeded here: only what this test planned.
    EXPECT_EQ(names, (std::vector<std::string> {"Early spin", "Openers", "Threshold"}));
    const auto asked = backend.requestsTo("GET", QStringLiteral("v1/integrations/intervals/events"));
    // Exactly one request for the window from day 0 to day 7, so loadRemote reads the planned
    // workouts once.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].query.at(QStringLiteral("from")).toStdString(), day(0));
    EXPECT_EQ(asked[0].query.at(QStringLiteral("to")).toStdString(), day(7));
    // The page takes its time from the same scheduler as the test, so the stamp can be compared
    // exactly.
    EXPECT_EQ(page->plannedAt(), std::optional<Date>(scheduler->now()));
    EXPECT_FALSE(page->plannedError());
    ASSERT_TRUE(page->athlete());
    EXPECT_EQ(page->athlete()->ftpWatts, 262);
    EXPECT_NE(page->comparison(AthleteProfileField::ftp).find("Intervals.icu 262 W"), std::string::npos);

    // Changing the window reads nothing by itself, hence the explicit load. 28 days reach past day
    // 9, so the fourth workout appears.
    page->setPlannedDays(28);
    run(page->loadPlanned());
    EXPECT_EQ(page->planned()->size(), 4u);
    EXPECT_EQ(page->plannedEyebrow(), QStringLiteral("NEXT 28 DAYS"));
}

TEST_F(DeskIntervalsPageTest, AFailedFirstReadShowsTheErrorOverAnEmptyListAndALaterOneKeepsTheList)
{
    signIn();
    make();
    connectByKey();
    // The failure covers a single request, so the next read in this test succeeds without further
    // setup.
    backend.fail("GET", QStringLiteral("v1/integrations/intervals/events"), answering(500, 1));
    run(page->loadPlanned());
    ASSERT_TRUE(page->planned());
    EXPECT_TRUE(page->planned()->empty());
    EXPECT_TRUE(page->plannedError());
    // A failed read counts as loaded but not as synced, so no time is stamped.
    EXPECT_FALSE(page->plannedAt());
    EXPECT_FALSE(page->plannedSyncing());

    plan("e1", 1, "Openers");
    run(page->loadPlanned());
    EXPECT_EQ(page->planned()->size(), 1u);
    EXPECT_FALSE(page->plannedError());

    backend.fail("GET", QStringLiteral("v1/integrations/intervals/events"), answering(500, 1));
    run(page->loadPlanned());
    // The list from the successful read stays beside the new error instead of being emptied.
    EXPECT_EQ(page->planned()->size(), 1u);
    EXPECT_TRUE(page->plannedError());
}

TEST_F(DeskIntervalsPageTest, HiddenPlannedWorkoutsAreNotRead)
{
    signIn();
    make();
    connectByKey();
    finish(integrations->setShowWorkouts(false));
    run(page->loadPlanned());
    // Still "not read" rather than an empty list, because the load returned before it asked for
    // anything.
    EXPECT_FALSE(page->planned());
    EXPECT_EQ(calls("GET", "v1/integrations/intervals/events"), 0u);

    finish(integrations->setShowWorkouts(true));
    run(page->loadPlanned());
    EXPECT_TRUE(page->planned());
    EXPECT_EQ(calls("GET", "v1/integrations/intervals/events"), 1u);
}

TEST_F(DeskIntervalsPageTest, TheProfileStatusLineAndThePullFollowTheFieldsTheRideAndTheLastPull)
{
    signIn();
    make();
    connectByKey();
    intervals()["profile"] = Json {{"ftpWatts", 262}};
    EXPECT_EQ(page->profileStatus(), "Nothing syncs until you turn a field on.");
    EXPECT_FALSE(page->canPull());

    // Switching a field off never pulls; switching one on pulls at once.
    run(page->setSync(AthleteProfileField::weight, false));
    EXPECT_EQ(calls("GET", "v1/integrations/{provider}/profile"), 0u);
    run(page->setSync(AthleteProfileField::ftp, true));
    EXPECT_EQ(calls("GET", "v1/integrations/{provider}/profile"), 1u);
    ASSERT_TRUE(page->athlete());
    EXPECT_FALSE(page->syncing());
    // The pull does more than fill the page: the value also reaches the rider's own FTP history.
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 262);
    // rfind from position 0 tests for a prefix, so the relative time that follows doesn't matter.
    EXPECT_EQ(page->profileStatus().rfind("Last synced ", 0), 0u);
    EXPECT_TRUE(page->canPull());

    // A failing pull shows its text first, whatever else holds.
    backend.fail("GET", QStringLiteral("v1/integrations/{provider}/profile"), answering(500, 1));
    run(page->pull());
    EXPECT_TRUE(page->profileError());
    EXPECT_EQ(page->profileStatus(), *page->profileError());
    EXPECT_FALSE(page->syncing());
}

TEST_F(DeskIntervalsPageTest, ASyncedFieldWithoutAPullYetSyncsWhenTheAppOpens)
{
    signIn();
    make();
    connectByKey();
    backend.fail("GET", QStringLiteral("v1/integrations/{provider}/profile"), answering(500, 1));
    run(page->setSync(AthleteProfileField::ftp, true));
    // The switch stood; only the pull failed.
    EXPECT_EQ(integrations->profileSync(), AthleteProfileFields {AthleteProfileField::ftp});
    EXPECT_TRUE(page->profileError());
    // Reading the athlete clears the failure but doesn't count as a pull. With no failure and no
    // pull time, the status falls through to the line about synced fields.
    run(page->loadAthlete());
    EXPECT_FALSE(page->profileError());
    EXPECT_EQ(page->profileStatus(), "Syncs when tarvik opens.");
}

TEST_F(DeskIntervalsPageTest, DisconnectingClearsWhatThePageReadAndTheAccountForgetsTheConnection)
{
    signIn();
    make();
    connectByKey();
    plan("e1", 1, "Openers");
    run(page->loadRemote());
    ASSERT_TRUE(page->planned());
    // The handle is kept and finished only later, so the checks in between see the page before the
    // disconnect has been waited for.
    auto removing = integrations->disconnect();
    page->clearRemote();
    EXPECT_FALSE(page->planned());
    EXPECT_FALSE(page->athlete());
    finish(removing);
    // The model is reloaded after the removal, so the final checks rest on the backend's answer
    // and not on the local switch alone.
    run(integrations->loadConnections());
    EXPECT_FALSE(integrations->connected());
    EXPECT_FALSE(user()["integrations"].contains("intervals"));
    EXPECT_EQ(page->comparison(AthleteProfileField::ftp), "\u2014");
}

} // namespace
} // namespace tarvik
