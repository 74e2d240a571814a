// The connected-apps strip of the ride summary page against the local backend: where the ride
// was sent, the details card with the Strava row, an upload followed to its activity page, and
// the manual upload while Strava is full; offscreen, grabbed in both looks.

// First, while its `testing::Test` still names GoogleTest's namespace and not tarvik::testing.
#include "account/sync/testing/VelmoraRideSyncFixture.h"

#include "RideSummaryLook.h"

#include "DeskFITExport.h"
#include "DeskRideAppsWidgets.h"
#include "diagnostics/testing/AppLocaleInternals.h"

#include "integrations/intervals/IntervalsUploader.h"
#include "localbackend/LocalIntegrations.h"
#include "localbackend/LocalServiceStandIns.h"
#include "integrations/intervals/LocalIntervalsIcuRepository.h"
#include "ride/recording/RideRecovery.h"

#include <QFile>

#include <charconv>

namespace tarvik::testing {
namespace {

// Opens the summary page on rides of the sync fixture's history and reads it back by item name. A
// test sets up the account and the services first, then calls summarise, then clicks and waits for
// the page to follow the local backend. Links and revealed files land in `opened` and `revealed`
// instead of reaching the desktop.
class RideAppsViewTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        kitApplication();
        VelmoraRideSyncTest::SetUp();
        sync = make(true);
        // The opener and the revealer are static and these functions capture the fixture, so
        // TearDown has to take them back before the fixture is gone.
        DeskRideAppsWidgets::setOpener([this](const std::string& url) { opened.push_back(url); });
        DeskRideAppsWidgets::setRevealer([this](const std::string& path) { revealed.push_back(path); });
    }
    void TearDown() override
    {
        DeskRideAppsWidgets::setOpener(nullptr);
        DeskRideAppsWidgets::setRevealer(nullptr);
        DeskFITExport::setChooser(nullptr);
        VelmoraRideSyncTest::TearDown();
    }

    // Builds a page host with the services as they stand, opens the ride `id` in it and loads the
    // page around it. Without `intervals` the host has no Intervals.icu uploader. Calling it again
    // replaces the page and its host.
    void summarise(const std::string& id, std::shared_ptr<RideUploadCoordinating> intervals = nullptr)
    {
        RidePageHost::Services s;
        s.intervals = std::move(intervals);
        s.client = testing_support::directClient(*backend);
        s.history = history;
        s.settings = settings;
        s.standardSettings = defaults;
        s.powerZones = TrainingZoneSet::power(250, Date(0));
        s.sync = sync;
        view.unload(); // the page of the ride before goes with its view
        // The assignment destroys the previous host, which the old page's bindings read; that is
        // why the view is unloaded above.
        host = std::make_unique<RidePageHost>(s);
        ASSERT_TRUE(host->open(QString::fromStdString(id)));
        // Set before the load, because the QML below names pageHost as soon as it is created.
        view.engine().rootContext()->setContextProperty("pageHost", host.get());
        view.load(QStringLiteral("import Tarvik.RidePage\nDesktopRideSummary { width: 1300; height: 1100; host: pageHost;"
                                 " isSaved: true; isSimulation: false }"),
                  {1300, 1100});
        view.settle();
    }
    // Writes the connected state straight into the backend's account, then refreshes, since the
    // sync learns of the connection by asking. It signs in by itself, so a test needs no sign-in
    // before it.
    void connectStrava()
    {
        accounts().user(signIn(*sync).userID)["integrations"]["strava"] = Json {{"state", "connected"}};
        run(sync->refreshConnections(testing_support::directClient(*backend)));
    }
    QQuickItem* shown(const char* name) const { return look.shown(name); }
    QString text(const char* name) const { return look.text(name); }
    QStringList texts(const char* name) const { return look.texts(name); }
    void scrollTo(QQuickItem* item) { look.scrollTo(item, 300); }
    void grabBoth(const QString& name) { look.grabBoth(name); }
    // The platform symbol a row's status line or a button draws, when it has a drawing of its own.
    static QString drawnSymbol(QQuickItem* under, const char* iconName)
    {
        // An empty answer covers three cases: not exactly one icon under the item, an icon that is
        // hidden, and a symbol the icon does not know. A test that expects "" therefore passes on
        // any of them.
        const auto icons = KitView::items(under, iconName);
        if (icons.size() != 1 || !icons[0]->isVisible() || !icons[0]->property("known").toBool())
            return {};
        return icons[0]->property("symbol").toString();
    }

    std::shared_ptr<VelmoraRideSync> sync;
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<InMemoryKeyValueStore> defaults = std::make_shared<InMemoryKeyValueStore>();
    std::vector<std::string> opened;
    std::vector<std::string> revealed;
    // Declared before the view: members are destroyed in reverse order, so the page goes before
    // the host it reads.
    std::unique_ptr<RidePageHost> host;
    KitView view;
    RideSummaryLook look {view};
};

TEST_F(RideAppsViewTest, ARideWithNoConnectedAppLeavesTheStripOut)
{
    addRide("r1");
    summarise("r1");
    // Not signed in and no uploader: nothing was sent and nothing can be, so the page leaves
    // the strip out although the ride could be exported.
    EXPECT_TRUE(host->appsEmpty());
    EXPECT_EQ(shown("ride.apps"), nullptr);
    // The bar's compact title: weekday, day and month, then the time, in the locale's order.
    struct Case {
        const char* locale;
        const char* text;
    };
    // One start time in five locales. They differ in the order of day and month, in the 12 or 24
    // hour clock and in the leading zero: Japanese has 6:13 where Chinese has 06:13. The pin lasts
    // for one pass of the loop.
    for (const Case c : {Case {"en_US", "Sat, May 9, 6:13 AM"}, Case {"en_GB", "Sat, 9 May, 06:13"}, Case {"de_DE", "Sa., 9. Mai, 06:13"},
                         Case {"ja_JP", "5月9日(土) 6:13"}, Case {"zh_CN", "5月9日周六 06:13"}}) {
        const AppLocaleInternals::Pin pin(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(host->startText().toStdString(), c.text) << c.locale;
    }
}

TEST_F(RideAppsViewTest, ASignedInRiderWithNothingConnectedSeesNoStrip)
{
    addRide("r1");
    signIn(*sync);
    summarise("r1");
    // An account alone sends nowhere: no "Strava · Not uploaded" for a rider without Strava.
    EXPECT_TRUE(host->appsEmpty());
    EXPECT_EQ(shown("ride.apps"), nullptr);
    // The page is not opened again: the same host has to notice the new connection and stop
    // counting its apps as empty.
    connectStrava();
    EXPECT_FALSE(host->appsEmpty());
}

TEST_F(RideAppsViewTest, TheStripOpensTheStravaRowAndFollowsAnUploadToItsPage)
{
    addRide("r1");
    // Queued before any account is connected, so the ride has gone nowhere and the strip has to
    // start at "Not uploaded".
    sync->enqueue("r1", std::nullopt);
    connectStrava();
    summarise("r1");
    ASSERT_NE(shown("ride.apps"), nullptr);
    scrollTo(shown("ride.apps"));
    ASSERT_NE(shown("ride.sentTo.strava"), nullptr);
    EXPECT_EQ(text("ride.sentToLabel"), "Not uploaded");
    EXPECT_EQ(shown("ride.sentToDone"), nullptr);
    EXPECT_EQ(text("ride.appsExportFIT"), "Export FIT");
    auto* toggle = shown("ride.appsToggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(text("ride.appsToggleText"), "Details");
    EXPECT_EQ(shown("ride.connectedApps"), nullptr);

    view.click(toggle);
    view.settle();
    EXPECT_EQ(text("ride.appsToggleText"), "Hide");
    EXPECT_EQ(shown("ride.sentTo.strava"), nullptr); // the card tells it now
    ASSERT_NE(shown("ride.connectedApps"), nullptr);
    ASSERT_NE(shown("ride.strava"), nullptr);
    EXPECT_EQ(text("ride.connectedStatus"), "Not uploaded");
    auto* upload = shown("ride.strava.upload");
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->property("title").toString(), "Upload");
    EXPECT_EQ(drawnSymbol(upload, "buttonIcon"), "arrow.up");
    EXPECT_EQ(drawnSymbol(shown("ride.strava"), "ride.connectedStatusSymbol"), "");
    grabBoth("summary-apps-open");

    activities().setStravaReads(1);
    view.click(upload);
    view.settle();
    // While the ride is on its way the row shows the progress and has no Upload button, so a
    // second press cannot be made.
    EXPECT_EQ(text("ride.connectedStatus"), "Sending to Strava\u2026");
    EXPECT_EQ(shown("ride.strava.upload"), nullptr);
    // The page is settled inside the condition: the button appears only after the QML has taken up
    // the state the backend reached in that step.
    advanceUntil(2, [&] {
        view.settle();
        return shown("ride.strava.open") != nullptr;
    });
    EXPECT_EQ(text("ride.connectedStatus"), "Uploaded");
    EXPECT_EQ(drawnSymbol(shown("ride.strava"), "ride.connectedStatusSymbol"), "checkmark.circle.fill");
    EXPECT_EQ(drawnSymbol(shown("ride.strava.open"), "buttonIcon"), "arrow.up.right");
    view.click(shown("ride.strava.open"));
    ASSERT_EQ(opened.size(), 1u);
    // A search that starts at position 0 can match only there, so this tests the beginning of the
    // address. The rest depends on the activity and is left open.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);

    // Folded again, the strip has to carry the result itself, now with its done mark.
    view.click(shown("ride.appsToggle"));
    view.settle();
    EXPECT_NE(shown("ride.sentToDone"), nullptr);
    EXPECT_EQ(text("ride.sentToLabel"), "Uploaded");
    grabBoth("summary-apps-sent");
}

// A simulated ride marked real reloads on the same page: its details and its "Sent to" strip
// tell the same state, the real ride's, and no longer that simulated rides stay here.
TEST_F(RideAppsViewTest, ARideMarkedRealTellsOneStateInTheStripAndItsDetails)
{
    // The last argument makes the ride a simulated one.
    addRide("r1", 60, true);
    connectStrava();
    summarise("r1");
    reclassifyAsRealRide(*history, "r1");
    // The reclassification changes the history, not the page. The ride is read anew and shown in
    // the same host, so the strip and the details both have to leave their earlier state.
    host->show(*history->ride("r1"));
    view.settle();
    ASSERT_NE(shown("ride.apps"), nullptr);
    scrollTo(shown("ride.apps"));
    ASSERT_NE(shown("ride.sentTo.strava"), nullptr);
    EXPECT_EQ(text("ride.sentToLabel"), "Not uploaded");
    view.click(shown("ride.appsToggle"));
    view.settle();
    ASSERT_NE(shown("ride.strava"), nullptr);
    EXPECT_EQ(text("ride.connectedStatus"), "Not uploaded");
    EXPECT_NE(shown("ride.strava.upload"), nullptr) << "a real ride can be sent";
}

// A ride the account handed to TrainingPeaks says so in "Sent to" and in its details, with the
// way to the rider's TrainingPeaks calendar.
TEST_F(RideAppsViewTest, TrainingPeaksStandsInSentToAndTheDetailsOnceItHasTheRide)
{
    addRide("r1");
    const VelmoraSession session = signIn(*sync);
    accounts().user(session.userID)["integrations"]["trainingpeaks"] =
        Json {{"state", "connected"}, {"settings", Json {{"autoUpload", true}, {"showPlannedWorkouts", true}, {"profileSync", Json::array()}}}};
    // The backend's answer for this rider's calendar; the button at the end of the test has to
    // open exactly this address.
    backend->get<localbackend::LocalServiceStandIns>().answerTrainingPeaksCalendar(session.userID, "https://app.trainingpeaks.com/#calendar");
    run(sync->refreshConnections(testing_support::directClient(*backend)));
    // Sent before the page opens, so the page meets a ride that TrainingPeaks already has.
    run(sync->upload("r1"));
    summarise("r1");
    ASSERT_NE(shown("ride.apps"), nullptr);
    // The strip is there at once, but the TrainingPeaks entry may come later, so the test waits
    // for it instead of expecting it right after the load.
    advanceUntil(2, [&] {
        view.settle();
        return shown("ride.sentTo.trainingpeaks") != nullptr;
    });
    scrollTo(shown("ride.apps"));
    ASSERT_NE(shown("ride.sentTo.trainingpeaks"), nullptr);
    // Joining the labels also checks how many there are: one word without a separator means that
    // Strava, which is not connected here, adds no entry.
    EXPECT_EQ(look.texts("ride.sentToLabel").join(" | ").toStdString(), "Uploaded");
    grabBoth("summary-apps-trainingpeaks");
    view.click(shown("ride.appsToggle"));
    view.settle();
    ASSERT_NE(shown("ride.trainingPeaks"), nullptr);
    EXPECT_EQ(text("ride.connectedStatus"), "Uploaded");
    auto* open = shown("ride.trainingPeaks.open");
    ASSERT_NE(open, nullptr);
    view.click(open);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://app.trainingpeaks.com/#calendar");
    grabBoth("summary-apps-trainingpeaks-open");
}

// The page shows before the account holds the ride, as it does right after a ride: once the ride
// reaches the account and TrainingPeaks, "Sent to" says so without the rider doing anything.
TEST_F(RideAppsViewTest, TrainingPeaksJoinsSentToWhenTheRideReachesItAfterThePageShowed)
{
    addRide("r1");
    const VelmoraSession session = signIn(*sync);
    accounts().user(session.userID)["integrations"]["trainingpeaks"] =
        Json {{"state", "connected"}, {"settings", Json {{"autoUpload", true}, {"showPlannedWorkouts", true}, {"profileSync", Json::array()}}}};
    run(sync->refreshConnections(testing_support::directClient(*backend)));
    summarise("r1");
    ASSERT_NE(shown("ride.apps"), nullptr);
    // Folded, the strip names TrainingPeaks as its details row does: not there yet.
    ASSERT_NE(shown("ride.sentTo.trainingpeaks"), nullptr);
    EXPECT_EQ(look.texts("ride.sentToLabel").join(" | ").toStdString(), "Not uploaded");
    // The upload runs with the page already open, and nothing is clicked or reloaded after it.
    run(sync->upload("r1"));
    advanceUntil(2, [&] {
        view.settle();
        return look.texts("ride.sentToLabel").join(" | ") == "Uploaded";
    });
    // The condition of the wait is checked again here, so that a wait that ran out fails with the
    // label the page stopped at.
    EXPECT_EQ(look.texts("ride.sentToLabel").join(" | ").toStdString(), "Uploaded");
}

// After a relaunch the Intervals.icu uploader has forgotten what it sent: the page asks the
// backend, so "Sent to" lists Intervals.icu beside Strava, folded as well as open.
TEST_F(RideAppsViewTest, ARideSentToIntervalsSaysSoInSentToAfterARelaunch)
{
    addRide("r1");
    const VelmoraSession session = signIn(*sync);
    connectStrava();
    backend->get<localbackend::LocalIntegrations>().addIntervalsAthlete("i77", "anna-key");
    run(testing_support::directClient(*backend)->connectIntervals("anna-key", std::nullopt, session));
    LocalIntervalsIcuRepository repository {store};
    repository.setConnected(true);
    // This constructor shares ownership of the scheduler but points at the clock inside it, so the
    // clock cannot go away while an uploader still holds the pointer.
    const auto clock = std::shared_ptr<const Clock>(scheduler, &scheduler->clock());
    {
        // The inner block ends the first uploader before the second is made. Both get the same
        // store, repository and history, so what differs afterwards is what the first one kept in
        // memory.
        IntervalsUploader before(repository, history, store, sync, testing_support::directClient(*backend), clock);
        before.enqueue("r1");
        run(before.retryPending());
        ASSERT_EQ(before.state("r1").kind, RideUploadStatus::RideState::Kind::uploaded);
    }
    auto relaunched = std::make_shared<IntervalsUploader>(repository, history, store, sync, testing_support::directClient(*backend), clock);
    // The condition the test rests on: the new uploader does not know about the upload. An
    // "Uploaded" on the page must then come from asking the backend.
    ASSERT_EQ(relaunched->state("r1").kind, RideUploadStatus::RideState::Kind::idle);
    summarise("r1", relaunched);
    ASSERT_NE(shown("ride.apps"), nullptr);
    advanceUntil(2, [&] {
        view.settle();
        return shown("ride.sentTo.intervals") != nullptr;
    });
    scrollTo(shown("ride.apps"));
    ASSERT_NE(shown("ride.sentTo.strava"), nullptr);
    ASSERT_NE(shown("ride.sentTo.intervals"), nullptr);
    // Strava comes first and is connected without having the ride, so the two entries read
    // differently and a mix-up between them would show.
    EXPECT_EQ(look.texts("ride.sentToLabel").join(" | ").toStdString(), "Not uploaded | Uploaded")
        << "the details' own word for the ride at Intervals.icu";
    grabBoth("summary-apps-intervals-relaunched");
    view.click(shown("ride.appsToggle"));
    view.settle();
    ASSERT_NE(shown("ride.intervals"), nullptr);
    // The search minds upper and lower case: "Not uploaded" has a small u and does not match, so
    // only a row that really says "Uploaded" passes.
    EXPECT_NE(texts("ride.connectedStatus").join(" | ").indexOf("Uploaded"), -1) << texts("ride.connectedStatus").join(" | ").toStdString();
}

// A simulated ride goes to no service: its details say so for Strava and for Intervals.icu and
// offer no upload to either, until the rider marks the ride real.
TEST_F(RideAppsViewTest, ASimulatedRideOffersNoUploadToAnyServiceUntilMarkedReal)
{
    addRide("r1", 60, true);
    connectStrava();
    LocalIntervalsIcuRepository repository {store};
    repository.setConnected(true);
    auto intervals = std::make_shared<IntervalsUploader>(repository, history, store, sync, testing_support::directClient(*backend),
                                                         std::shared_ptr<const Clock>(scheduler, &scheduler->clock()));
    summarise("r1", intervals);
    ASSERT_NE(shown("ride.apps"), nullptr);
    scrollTo(shown("ride.apps"));
    view.click(shown("ride.appsToggle"));
    view.settle();
    ASSERT_NE(shown("ride.strava"), nullptr);
    ASSERT_NE(shown("ride.intervals"), nullptr);
    // The joined text fixes both the wording and the order, Strava before Intervals.icu, and that
    // there are exactly two rows.
    EXPECT_EQ(texts("ride.connectedStatus").join(" | ").toStdString(),
              "Simulated rides are not sent to Strava | Simulated rides are not sent to Intervals.icu");
    EXPECT_EQ(shown("ride.strava.upload"), nullptr);
    EXPECT_EQ(shown("ride.intervals.upload"), nullptr);
    grabBoth("summary-apps-simulated");

    reclassifyAsRealRide(*history, "r1");
    host->show(*history->ride("r1"));
    view.settle();
    scrollTo(shown("ride.apps"));
    // The details may have stayed open when the ride was shown again. Pressing the toggle without
    // looking would then fold them and hide the buttons checked below.
    if (!shown("ride.connectedApps"))
        view.click(shown("ride.appsToggle"));
    view.settle();
    EXPECT_NE(shown("ride.strava.upload"), nullptr);
    EXPECT_NE(shown("ride.intervals.upload"), nullptr);
}

// With automatic upload off, the rider's own Upload sends the ride to Intervals.icu at once and
// the row follows it to its activity; a failed send says why under the row.
TEST_F(RideAppsViewTest, IntervalsUploadSendsTheRideAtOnceWhenAutomaticUploadIsOff)
{
    addRide("r1");
    const VelmoraSession session = signIn(*sync);
    auto& integrations = backend->get<localbackend::LocalIntegrations>();
    integrations.addIntervalsAthlete("i77", "anna-key");
    run(testing_support::directClient(*backend)->connectIntervals("anna-key", std::nullopt, session));
    LocalIntervalsIcuRepository repository {store};
    repository.setConnected(true);
    // Switched off before the uploader is made, so the one upload counted at the end comes from
    // the press on the button.
    store->write(LocalIntervalsIcuRepository::autoUploadKey, "false");
    auto intervals = std::make_shared<IntervalsUploader>(repository, history, store, sync, testing_support::directClient(*backend),
                                                         std::shared_ptr<const Clock>(scheduler, &scheduler->clock()));
    connectStrava();
    summarise("r1", intervals);
    ASSERT_NE(shown("ride.apps"), nullptr);
    scrollTo(shown("ride.apps"));
    // Folded, the strip names both services the details list, in the details' words.
    ASSERT_NE(shown("ride.sentTo.strava"), nullptr);
    // Both services are connected and neither has the ride, which gives two entries with the same
    // words.
    ASSERT_NE(shown("ride.sentTo.intervals"), nullptr);
    EXPECT_EQ(texts("ride.sentToLabel").join(" | ").toStdString(), "Not uploaded | Not uploaded");
    grabBoth("summary-apps-folded-before-upload");
    view.click(shown("ride.appsToggle"));
    view.settle();
    ASSERT_NE(shown("ride.intervals"), nullptr);
    EXPECT_EQ(texts("ride.connectedStatus").join(" | ").toStdString(), "Not uploaded | Not uploaded");
    scrollTo(shown("ride.intervals"));
    auto* upload = shown("ride.intervals.upload");
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->property("title").toString(), "Upload");

    view.click(upload);
    // The button that opens the activity is the sign of a finished upload; the status text alone
    // would not show that the row knows where to go.
    advanceUntil(5, [&] {
        view.settle();
        return shown("ride.intervals.open") != nullptr;
    });
    ASSERT_NE(shown("ride.intervals.open"), nullptr) << texts("ride.connectedStatus").join(" | ").toStdString();
    // Here the list is searched, not a joined text, so one row's whole status has to be
    // "Uploaded".
    EXPECT_NE(texts("ride.connectedStatus").indexOf("Uploaded"), -1) << texts("ride.connectedStatus").join(" | ").toStdString();
    // Counted at the backend: the press has sent the ride once, and nothing has sent it a second
    // time.
    EXPECT_EQ(integrations.intervalsUploads("i77").size(), 1u) << integrations.intervalsUploads("i77").dump();
    EXPECT_EQ(shown("ride.connectedError"), nullptr);
    grabBoth("summary-apps-intervals-uploaded");
    view.click(shown("ride.appsToggle"));
    view.settle();
    // Folded, the strip takes over the new state of Intervals.icu, while Strava, which was not
    // asked to do anything, keeps its own.
    EXPECT_EQ(texts("ride.sentToLabel").join(" | ").toStdString(), "Not uploaded | Uploaded");
}

TEST_F(RideAppsViewTest, AFailedIntervalsUploadTellsWhyUnderItsRow)
{
    addRide("r1");
    const VelmoraSession session = signIn(*sync);
    auto& integrations = backend->get<localbackend::LocalIntegrations>();
    integrations.addIntervalsAthlete("i77", "anna-key");
    run(testing_support::directClient(*backend)->connectIntervals("anna-key", std::nullopt, session));
    // Revoked after connecting: the app still takes the service as connected and offers the
    // upload, and the refusal comes only when the ride is sent.
    integrations.revokeIntervalsKey("i77");
    LocalIntervalsIcuRepository repository {store};
    repository.setConnected(true);
    store->write(LocalIntervalsIcuRepository::autoUploadKey, "false");
    auto intervals = std::make_shared<IntervalsUploader>(repository, history, store, sync, testing_support::directClient(*backend),
                                                         std::shared_ptr<const Clock>(scheduler, &scheduler->clock()));
    summarise("r1", intervals);
    scrollTo(shown("ride.apps"));
    view.click(shown("ride.appsToggle"));
    view.settle();
    scrollTo(shown("ride.intervals"));
    ASSERT_NE(shown("ride.intervals.upload"), nullptr);
    view.click(shown("ride.intervals.upload"));
    // The button is looked up again in each check and may be missing while the ride is being sent,
    // hence the null test before its title. "Upload" becoming "Retry" marks the end of the
    // attempt.
    advanceUntil(5, [&] {
        view.settle();
        return shown("ride.intervals.upload") != nullptr && shown("ride.intervals.upload")->property("title").toString() == "Retry";
    });
    ASSERT_NE(shown("ride.intervals.upload"), nullptr) << texts("ride.connectedStatus").join(" | ").toStdString();
    EXPECT_EQ(shown("ride.intervals.upload")->property("title").toString(), "Retry");
    EXPECT_EQ(drawnSymbol(shown("ride.intervals.upload"), "buttonIcon"), "arrow.clockwise");
    EXPECT_EQ(drawnSymbol(shown("ride.intervals"), "ride.connectedStatusSymbol"), "exclamationmark.circle.fill");
    // Status and error are taken together, so the check below holds wherever the page puts its
    // words: a failed attempt must not read like one that was never made.
    const QString said = texts("ride.connectedStatus").join(" | ") + " | " + texts("ride.connectedError").join(" | ");
    EXPECT_EQ(integrations.intervalsUploads("i77").size(), 0u);
    EXPECT_FALSE(said.contains("Not uploaded")) << said.toStdString();
    grabBoth("summary-apps-intervals-failed");
}

TEST_F(RideAppsViewTest, WhileStravaIsFullTheRideIsSavedAsAFileForStrava)
{
    addRide("r1");
    signIn(*sync);
    char at[32];
    // An hour before now, written as decimal text. to_chars adds no terminating zero, so the
    // string is built from the start of the buffer to the returned end; 32 characters are enough
    // for the shortest form of a double.
    const auto end = std::to_chars(at, at + sizeof at, Date::systemNow().secondsSinceReferenceDate() - 3600).ptr;
    defaults->write("strava.capacityFullAt", std::string(at, end));
    const QString path = QString::fromStdString((folder / "chosen.fit").string());
    QString proposed;
    // Takes the place of the save dialog: it keeps the file name the page proposes and answers
    // with a path in the test's own folder.
    DeskFITExport::setChooser([&](const QString& name) {
        proposed = name;
        return path;
    });
    summarise("r1");
    ASSERT_NE(shown("ride.apps"), nullptr);
    scrollTo(shown("ride.apps"));
    view.click(shown("ride.appsToggle"));
    view.settle();
    ASSERT_NE(shown("ride.stravaManual"), nullptr);
    EXPECT_EQ(text("ride.connectedStatus"), "Strava is full for now. Add this ride yourself.");
    EXPECT_EQ(drawnSymbol(shown("ride.strava.manual"), "buttonIcon"), "arrow.up.forward");
    grabBoth("summary-apps-manual");
    view.click(shown("ride.strava.manual"));
    view.settle();
    EXPECT_EQ(proposed, "Morning_ride.fit");
    EXPECT_TRUE(QFile::exists(path));
    // One press does three things: it writes the file to the chosen path, shows that same file to
    // the rider, and opens Strava's page for uploading by hand.
    EXPECT_EQ(revealed, (std::vector<std::string> {path.toStdString()}));
    EXPECT_EQ(opened, (std::vector<std::string> {"https://www.strava.com/upload/select"}));
    EXPECT_EQ(shown("ride.connectedError"), nullptr);
}

} // namespace
} // namespace tarvik::testing
