// What stands under the ride summary's grid: the ridden-event card with "Open event", the Strava
// card with its status, its one action and the ride description section, against the local
// backend; and which extras the end of a ride and the history page show. Offscreen, grabbed in
// both looks.

// First, while its `testing::Test` still names GoogleTest's namespace and not tarvik::testing.
#include "account/sync/testing/VelmoraRideSyncFixture.h"

#include "RideSummaryLook.h"

#include "DeskRideAppsWidgets.h"
#include "events/DeskEvent.h"
#include "events/DeskEventFormat.h"
#include "events/store/DeskEventHistory.h"
#include "events/store/DeskEventLink.h"
#include "events/live/DeskSocialClient.h"
#include "events/store/DeskSocial.h"
#include "localbackend/LocalEvents.h"

#include <QQmlContext>
#include <QQmlExpression>

namespace tarvik::testing {
namespace {

// Every field but the status keeps its default, so an export made here carries no message of its
// own.
VelmoraStravaExport exportOf(VelmoraStravaExport::Status status)
{
    VelmoraStravaExport e;
    e.status = status;
    return e;
}

// Builds the finished-ride page over the local backend. A test gets its page in one of two ways:
// summarise opens a stored ride by its id, while summariseEventRide hands the host a ride made in
// memory. Both unload the view before they replace the host, because the loaded page points at the
// host without owning it. Account state is written straight into the backend's records, and the
// page sees it only after sync or the description has read it again.
class RideExtrasViewTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        kitApplication();
        // The product's address as the build's setting gives it, for the description's preview.
        qputenv("TarvikWebsiteURL", "https://tarvik.app");
        VelmoraRideSyncTest::SetUp();
        sync = make(true);
        // A pressed link ends up in `opened`, where a test can count and read it. The opener is
        // set for the whole process, not for this fixture alone.
        DeskRideAppsWidgets::setOpener([this](const std::string& url) { opened.push_back(url); });
        // The pending link is shared by the whole process. It is cleared before and after each
        // test, so an event id left by one test cannot satisfy another test's expectation.
        DeskEventLink::shared().setPending(std::nullopt);
    }
    void TearDown() override
    {
        // The opener captured `this`, so it must be gone before the fixture is.
        DeskRideAppsWidgets::setOpener(nullptr);
        DeskEventLink::shared().setPending(std::nullopt);
        VelmoraRideSyncTest::TearDown();
    }

    // Makes a fresh set on each call, but the stores and the sync are shared pointers to the
    // fixture's own, so a page made later sees what an earlier one wrote. A test may add to the
    // returned copy before it makes the host, as the store test does with `social`.
    RidePageHost::Services services()
    {
        RidePageHost::Services s;
        s.history = history;
        s.settings = settings;
        s.standardSettings = standard;
        // The same 250 goes to RideSummary::fromRecords for the rides made in memory, so zones and
        // summary rest on one figure.
        s.powerZones = TrainingZoneSet::power(250, Date(0));
        s.sync = sync;
        s.client = testing_support::directClient(*backend);
        return s;
    }
    // `page` is a QML object whose brace is still open: the text added here gives it size and host
    // and then closes it. A caller with a page of its own must leave the brace open too, as the
    // simulation test does.
    void showPage(const QString& page = QStringLiteral("DesktopRideSummary { isSaved: true; isSimulation: false"))
    {
        // Set before the load, since the page's `host: pageHost` binding looks the name up while
        // it is being created. The context property only points at the host; the unique_ptr keeps
        // ownership.
        view.engine().rootContext()->setContextProperty("pageHost", host.get());
        view.load(QStringLiteral("import Tarvik.RidePage\n") + page + QStringLiteral("; width: 1300; height: 1100; host: pageHost }"),
                  {1300, 1100});
        view.settle();
    }
    // The Strava choice is loaded before the page is shown, so the backend has to hold its
    // settings by then. A failed ASSERT here returns from this helper only; the calling test goes
    // on without a new page.
    void summarise(const std::string& id)
    {
        view.unload(); // the page of the ride before goes with its view
        host = std::make_unique<RidePageHost>(services());
        ASSERT_TRUE(host->open(QString::fromStdString(id)));
        // The account's Strava choice as the page loads it.
        run(host->stravaDescription()->load());
        showPage();
    }
    // A ride at hand that was ridden in an event.
    void summariseEventRide(const std::string& kind, bool banded)
    {
        // Joined from the events page, which keeps the event in the install's ridden events.
        DeskEvent joined;
        joined.id = "ev42";
        joined.title = "Tuesday Tempo Club";
        // Any text other than the two named kinds becomes a group ride. "gran_fondo" therefore
        // ends up as Kind::groupRide, which is what the last case of the card test expects.
        joined.kind = kind == "race"               ? DeskEvent::Kind::race
                      : kind == "workout_together" ? DeskEvent::Kind::workoutTogether
                                                   : DeskEvent::Kind::groupRide;
        joined.startsAt = Date::systemNow();
        // `standard` is the store services() passes on as standardSettings, so the page can find
        // the event there. The host's name is given separately and comes back in the card's
        // "Hosted by" line.
        DeskEventHistory::save(joined, "Mara Lind", *standard);
        std::vector<RideRecord> records;
        for (int i = 0; i < 120; ++i) {
            RideRecord r;
            // One record for each second: the first stands at 800000000 with elapsed 1, the last
            // at 800000119 with elapsed 120.
            r.timestamp = Date(800000000 + i);
            r.elapsed = i + 1;
            r.sample.powerWatts = 210;
            records.push_back(r);
        }
        CompletedRide ride {RideSummary::fromRecords("e1", "Tempo with the club", records, 250, Date(800000000)), records};
        // The part after "event:" has to equal the id of the event saved above, as it is all that
        // ties the ride to it.
        ride.summary.workoutID = "event:ev42";
        ride.summary.banded = banded;
        view.unload(); // the page of the ride before goes with its view
        host = std::make_unique<RidePageHost>(services());
        // The host takes the ride itself here, so nothing has to be in the history, unlike open()
        // with an id.
        host->show(ride);
        showPage();
    }
    // Marks Strava as connected in the user's backend record, then has sync read its connections
    // again, which is how the change reaches the page. The session must belong to a rider who has
    // already signed in.
    void connectStrava(const VelmoraSession& session)
    {
        accounts().user(session.userID)["integrations"]["strava"] = Json {{"state", "connected"}};
        run(sync->refreshConnections(testing_support::directClient(*backend)));
    }
    // The account's Strava settings as the backend keeps them.
    void storeChoices(bool autoUpload, std::optional<bool> description)
    {
        // Without a value the "description" key is left out altogether, which is not the same as
        // storing false.
        Json settings {{"autoUpload", autoUpload}};
        if (description)
            settings["description"] = *description;
        // Replaces the whole settings object and reads the current session, so a rider must be
        // signed in. A page that is already open learns of it only through another load() of its
        // description.
        accounts().user(sync->session()->userID)["integrations"]["strava"]["settings"] = settings;
    }
    // Gives null for an item that is not on show, which is how the tests check that a card, button
    // or note is absent.
    QQuickItem* shown(const char* name) const { return look.shown(name); }
    QString text(const char* name) const { return look.text(name); }
    void scrollTo(QQuickItem* item) { look.scrollTo(item, 300); }

    std::shared_ptr<VelmoraRideSync> sync;
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    // The install's settings, where the events page keeps the ridden events.
    std::shared_ptr<InMemoryKeyValueStore> standard = std::make_shared<InMemoryKeyValueStore>();
    std::vector<std::string> opened;
    // Declared before the view, and so destroyed after it: the page is gone before the host it
    // points at. `look` comes last because it is initialised with `view`.
    std::unique_ptr<RidePageHost> host;
    KitView view;
    RideSummaryLook look {view};
};

TEST_F(RideExtrasViewTest, TheEventCardSaysWhatKindOfEventTheRideBelongedTo)
{
    struct Case {
        std::string kind;
        const char* icon;
        const char* label;
    };
    // The last case is a kind the card has no words for; it takes the icon and label of a group
    // ride.
    for (const auto& c : {Case {"group_ride", "riders", "Group ride"}, Case {"workout_together", "power", "Workout together"},
                          Case {"race", "flag", "Race"}, Case {"gran_fondo", "riders", "Group ride"}}) {
        summariseEventRide(c.kind, false);
        auto* card = shown("ride.eventCard");
        ASSERT_NE(card, nullptr) << c.kind;
        EXPECT_EQ(shown("ride.eventIcon")->property("name").toString(), c.icon) << c.kind;
        // Only the start is compared, since the event was saved with the current time and the rest
        // of the line may differ from run to run.
        EXPECT_TRUE(text("ride.eventMeta").startsWith(QString::fromLatin1(c.label) + QStringLiteral(" \u00b7 "))) << c.kind;
        EXPECT_EQ(text("ride.eventTitle"), "Tuesday Tempo Club");
        EXPECT_EQ(text("ride.eventHost"), "Hosted by Mara Lind");
    }
}

TEST_F(RideExtrasViewTest, ARideJoinedOnAnotherComputerShowsTheEventTheStoreFinds)
{
    // The event is the account's, but this install's ridden events never heard of it.
    const VelmoraSession session = signIn(*sync);
    // The order matters below: the rider's lists are loaded first and the event is added to the
    // backend afterwards, so that only a lookup in the store can find it.
    DeskSocial social;
    social.setService(
        std::make_shared<const DeskSocialClient>(*testing_support::directClient(*backend)),
        [session] { return std::optional(session); }, scheduler);
    run(social.refresh()); // the home loads the rider's events when the window opens
    // Hosted and ridden since: the lists this install loaded never held it.
    backend->get<localbackend::LocalEvents>().add(
        {{"id", "ev77"}, {"title", "Saturday Hills"}, {"kind", "race"}, {"startAt", "2023-11-18T08:00:00Z"}, {"minutes", 90}, {"routeId", "harbour-loop"}, {"host", Json {{"kind", "user"}, {"user", Json {{"id", "u-iva"}, {"name", "Iva Kos"}}}}}, {"visibility", "public"}});
    // If the lists held the event, the card could be filled from them and the test would say
    // nothing about the store.
    ASSERT_FALSE(social.event("ev77")) << "the event is in none of the rider's lists";
    std::vector<RideRecord> records;
    for (int i = 0; i < 120; ++i) {
        RideRecord r;
        r.timestamp = Date(800000000 + i);
        r.elapsed = i + 1;
        r.sample.powerWatts = 230;
        records.push_back(r);
    }
    CompletedRide ride {RideSummary::fromRecords("e7", "Hills", records, 250, Date(800000000)), records};
    ride.summary.workoutID = "event:ev77";
    auto s = services();
    // Only this test gives the page the social lists; the fixture's services leave them unset.
    s.social = &social;
    view.unload(); // the page of the ride before goes with its view
    host = std::make_unique<RidePageHost>(s);
    host->show(ride);
    showPage();
    // The event has to come from the backend after the ride is shown, so the loop runs until the
    // host has it. The card is looked for only then.
    pumpUntil([&] { return host->hasRiddenEvent(); });
    view.settle();

    auto* card = shown("ride.eventCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(text("ride.eventTitle"), "Saturday Hills");
    EXPECT_EQ(text("ride.eventHost"), "Hosted by Iva Kos");
    EXPECT_TRUE(text("ride.eventMeta").startsWith(QStringLiteral("Race \u00b7 ")));
    EXPECT_FALSE(standard->read("desk.riddenEvents")) << "what the store found is shown, not kept";
    scrollTo(card);
    look.grabBoth("summary-event-card-from-store");
}

// With `banded` set, "Kept together" stands before the kind. The button does no more here than put
// the event's id on the shared link, which the test reads in place of the events page.
TEST_F(RideExtrasViewTest, AKeptTogetherRideSaysSoAndOpenEventHandsTheEventOn)
{
    summariseEventRide("group_ride", true);
    auto* card = shown("ride.eventCard");
    ASSERT_NE(card, nullptr);
    scrollTo(card);
    EXPECT_TRUE(text("ride.eventMeta").startsWith(QStringLiteral("Kept together \u00b7 Group ride \u00b7 ")));
    look.grabBoth("summary-event-card");
    view.click(shown("ride.openEvent"));
    EXPECT_EQ(DeskEventLink::shared().pending(), std::optional<std::string>("ev42"));
    // The events page opened it and let it go: a second press opens it again.
    DeskEventLink::shared().setPending(std::nullopt);
    // Without the reset before it, this press would prove nothing, as the first press had already
    // left "ev42" pending.
    view.click(shown("ride.openEvent"));
    EXPECT_EQ(DeskEventLink::shared().pending(), std::optional<std::string>("ev42"));
}

TEST_F(RideExtrasViewTest, ARideOfNoEventHasNoEventCard)
{
    addRide("r1");
    summarise("r1");
    EXPECT_EQ(shown("ride.eventCard"), nullptr);
    // The report entry is there for an ordinary ride; the simulation test relies on this when it
    // expects the entry to be missing.
    EXPECT_NE(shown("summaryReportProblem"), nullptr);
}

// Adds one condition after another to the same open page: signed in, connected, choice known. The
// card has to stay away until the last one holds and then appear without the page being loaded
// again.
TEST_F(RideExtrasViewTest, TheStravaCardShowsOnlyWithStravaConnectedAndAKnownChoice)
{
    addRide("r1");
    summarise("r1");
    EXPECT_EQ(shown("ride.stravaCard"), nullptr); // signed out
    const auto session = signIn(*sync);
    view.settle();
    EXPECT_EQ(shown("ride.stravaCard"), nullptr); // Strava not connected
    connectStrava(session);
    view.settle();
    EXPECT_EQ(shown("ride.stravaCard"), nullptr); // no choice known yet
    storeChoices(true, false);
    // The load in summarise ran while nobody was signed in, so the choice has to be read again now
    // that the backend holds one.
    run(host->stravaDescription()->load());
    view.settle();
    EXPECT_NE(shown("ride.stravaCard"), nullptr);
}

// With automatic upload on, a ride with no export recorded is taken as being on its way: the card
// shows a spinner and offers neither upload nor link.
TEST_F(RideExtrasViewTest, WithAutoUploadOnARideWithoutExportShowsUploading)
{
    addRide("r1");
    // Signing in comes first because both the connection and the choices are written to that
    // user's record, and summarise comes last because it reads them.
    connectStrava(signIn(*sync));
    storeChoices(true, true);
    summarise("r1");
    ASSERT_NE(shown("ride.stravaCard"), nullptr);
    EXPECT_EQ(text("ride.stravaStatus"), "Uploading\u2026");
    EXPECT_NE(shown("ride.stravaSpinner"), nullptr);
    EXPECT_EQ(shown("ride.strava.upload"), nullptr);
    EXPECT_EQ(shown("ride.strava.open"), nullptr);
}

TEST_F(RideExtrasViewTest, UploadSendsTheRideAndLinksToTheActivityOnStrava)
{
    addRide("r1");
    sync->enqueue("r1", std::nullopt);
    connectStrava(signIn(*sync));
    storeChoices(false, true);
    summarise("r1");
    auto* card = shown("ride.stravaCard");
    ASSERT_NE(card, nullptr);
    scrollTo(card);
    EXPECT_EQ(text("ride.stravaStatus"), "Not uploaded");
    auto* upload = shown("ride.strava.upload");
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->property("title").toString(), "Upload");
    look.grabBoth("summary-strava-not-uploaded");

    activities().setStravaReads(1);
    view.click(upload);
    view.settle();
    EXPECT_EQ(text("ride.stravaStatus"), "Sending to Strava\u2026");
    EXPECT_NE(shown("ride.stravaSpinner"), nullptr);
    EXPECT_EQ(shown("ride.strava.upload"), nullptr);
    // The condition settles the view on each round, as the link appears only once the page has
    // taken in the new state.
    advanceUntil(2, [&] {
        view.settle();
        return shown("ride.strava.open") != nullptr;
    });
    EXPECT_EQ(text("ride.stravaStatus"), "Uploaded");
    EXPECT_EQ(text("ride.strava.openText"), "View on Strava");
    EXPECT_EQ(shown("ride.stravaError"), nullptr);
    look.grabBoth("summary-strava-uploaded");
    view.click(shown("ride.strava.open"));
    // An assertion that stops the test, because the next line reads the first element.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
}

TEST_F(RideExtrasViewTest, AFailedUploadShowsItsMessageUntilTheNextTry)
{
    addRide("r1", 60, false, true); // waiting for review: the backend is never asked
    connectStrava(signIn(*sync));
    storeChoices(false, true);
    summarise("r1");
    scrollTo(shown("ride.stravaCard"));
    auto* upload = shown("ride.strava.upload");
    ASSERT_NE(upload, nullptr);
    view.click(upload);
    // The message comes some time after the press, so events are run until it shows.
    pumpUntil([&] {
        view.settle();
        return shown("ride.stravaError") != nullptr;
    });
    EXPECT_EQ(text("ride.stravaError"), "Save this ride before sending it to Strava.");
    look.grabBoth("summary-strava-error");
    // The button stays for another try; once the ride is saved, pressing it hides the message
    // and the send goes ahead.
    upload = shown("ride.strava.upload");
    // The button was looked up again above, rather than relying on the item found before the
    // failure.
    ASSERT_NE(upload, nullptr);
    // Takes away the cause of the refusal. Together with the enqueue that follows, it lets the
    // second press get through.
    history->setPendingReview("r1", false);
    sync->enqueue("r1", std::nullopt);
    activities().setStravaReads(1);
    view.click(upload);
    view.settle();
    // Checked straight after the press, while the send is still under way: the old message goes
    // with the new try, not with its success.
    EXPECT_EQ(shown("ride.stravaError"), nullptr);
    EXPECT_EQ(text("ride.stravaStatus"), "Sending to Strava\u2026");
    advanceUntil(2, [&] {
        view.settle();
        return shown("ride.strava.open") != nullptr;
    });
    EXPECT_EQ(shown("ride.stravaError"), nullptr);
}

TEST_F(RideExtrasViewTest, AFailedExportShowsItsReasonAndRetry)
{
    addRide("r1");
    connectStrava(signIn(*sync));
    storeChoices(false, true);
    VelmoraStravaExport failed = exportOf(VelmoraStravaExport::Status::failed);
    // Recorded before the page opens, so the card starts out with the failure and no upload has to
    // be run.
    sync->recordStravaExport(failed, "r1");
    summarise("r1");
    EXPECT_EQ(text("ride.stravaStatus"), "Upload failed");
    // The status may wrap to a second line.
    EXPECT_EQ(shown("ride.stravaStatus")->property("maximumLineCount").toInt(), 2);
    ASSERT_NE(shown("ride.strava.upload"), nullptr);
    // This is the same item that reads "Upload" for a ride never sent; only its title differs.
    EXPECT_EQ(shown("ride.strava.upload")->property("title").toString(), "Retry");
}

// The switch changes the page at once but the account only on Done. The test goes from on to off,
// back to on and to off again, so Done finds the switch off.
TEST_F(RideExtrasViewTest, SwitchingTheDescriptionOffStrikesThePreviewAndSavesOnDone)
{
    addRide("r1");
    connectStrava(signIn(*sync));
    storeChoices(false, true);
    summarise("r1");
    auto* section = shown("ride.stravaDescription");
    ASSERT_NE(section, nullptr);
    scrollTo(shown("ride.stravaCard"));
    EXPECT_EQ(text("ride.stravaPreviewTitle"), "Morning ride");
    const auto lines = KitView::items(view.root(), "ride.stravaPreviewLine");
    ASSERT_EQ(lines.size(), 2); // no course: the highlight and the address
    EXPECT_EQ(lines[1]->property("text").toString(), QString::fromUtf8("\U0001F6B4 tarvik.app"));
    EXPECT_FALSE(lines[0]->property("font").value<QFont>().strikeOut());
    EXPECT_EQ(shown("ride.stravaDescriptionNote"), nullptr);

    view.click(shown("ride.stravaDescriptionSwitch"));
    view.settle();
    for (auto* line : KitView::items(view.root(), "ride.stravaPreviewLine")) {
        EXPECT_TRUE(line->property("font").value<QFont>().strikeOut());
        EXPECT_NEAR(line->opacity(), 0.45, 1e-6);
    }
    // The switch is about the description alone, so the activity's title stays as it was.
    EXPECT_FALSE(shown("ride.stravaPreviewTitle")->property("font").value<QFont>().strikeOut());
    ASSERT_NE(shown("ride.stravaDescriptionNote"), nullptr);
    EXPECT_TRUE(shown("ride.stravaDescriptionNote")->property("text").toString().contains("Saved when you press Done."));
    auto* preview = shown("ride.stravaPreview");
    // Accessible.description is an attached property, which property() on the item does not reach.
    // It is evaluated as a QML expression in the item's own context instead.
    EXPECT_TRUE(QQmlExpression(qmlContext(preview), preview, "Accessible.description")
                    .evaluate()
                    .toString()
                    .endsWith("The description is off for this ride."));
    look.grabBoth("summary-strava-description-off");

    // Back on: the pending note goes; off again and Done saves it for the ride and the setting.
    view.click(shown("ride.stravaDescriptionSwitch"));
    view.settle();
    EXPECT_EQ(shown("ride.stravaDescriptionNote"), nullptr);
    view.click(shown("ride.stravaDescriptionSwitch"));
    view.settle();
    view.click(shown("summaryDoneButton"));
    // committing() gives a reference, so this pointer keeps looking at the description's own
    // optional while the save runs.
    const auto* committing = &host->stravaDescription()->committing();
    // Done has started a save. It still has to finish before the backend's record can be compared.
    ASSERT_TRUE(committing->has_value());
    pumpUntil([&] { return (*committing)->isFinished(); });
    EXPECT_EQ(accounts().user(sync->session()->userID)["integrations"]["strava"]["settings"]["description"], false);
}

TEST_F(RideExtrasViewTest, ASimulationRideHasNoReportAProblem)
{
    addRide("r1", 60, true);
    view.unload(); // the page of the ride before goes with its view
    // summarise is not used here, because it would show the default page with isSimulation false.
    host = std::make_unique<RidePageHost>(services());
    ASSERT_TRUE(host->open("r1"));
    showPage(QStringLiteral("DesktopRideSummary { isSaved: true; isSimulation: true"));
    EXPECT_EQ(shown("summaryReportProblem"), nullptr);
}

TEST(DeskEventFormatDates, TheYearShowsOnlyForAnotherYear)
{
    // A fixed locale, so the expected texts do not depend on the machine's language.
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    // `now` is passed in, so the test does not age. Noon UTC falls on the same calendar day in
    // nearly all time zones, which keeps the expected dates steady. June and November lie months
    // apart, yet no year is written: only a different year counts, not the distance.
    const Date now = Date::fromUnix(1'793'534'400);                          // 1 Nov 2026, 12:00 UTC
    const Date thisYear = Date::fromUnix(1'781'524'800);                     // 15 Jun 2026, 12:00 UTC
    const Date lastYear = Date::fromUnix(1'749'988'800);                     // 15 Jun 2025, 12:00 UTC
    EXPECT_EQ(DeskEventFormat::date(thisYear, now, english), "Mon, 15 Jun"); // the locale's own pattern
    EXPECT_EQ(DeskEventFormat::date(lastYear, now, english), "Sun, 15 Jun 2025");
    // The hour depends on the machine's time zone, so the test asks only that there is a text.
    EXPECT_FALSE(DeskEventFormat::time(thisYear, english).isEmpty());
}

} // namespace
} // namespace tarvik::testing
