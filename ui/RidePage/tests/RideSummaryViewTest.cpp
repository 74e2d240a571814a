// The ride summary page after a ride (a workout, a free ride, an FTP test), the history list
// over hundreds of stored rides and the ride page it opens, offscreen, checked for what the rider
// sees and grabbed in both appearances.

#include "RidePageViewFixture.h"

#include "testing/ManualScheduler.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/history/RideHistoryScreen.h"

#include <QSignalSpy>

#include <functional>

namespace tarvik::testing {
namespace {

class RideSummaryViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kitApplication();
        auto services = ActiveRideController::Services::withoutStorage(scheduler);
        services.history = folder.history;
        controller = std::make_unique<ActiveRideController>(std::move(services));
    }

    RidePageHost::Services pageServices() const
    {
        RidePageHost::Services s;
        s.history = folder.history;
        s.settings = settings;
        s.powerZones = TrainingZoneSet::power(280, Date(0));
        s.heartRateZones = TrainingZoneSet::heartRate(190, Date(0));
        s.weightKG = 72.5;
        s.beta = true; // the verdict line is a Beta widget
        return s;
    }
    // Stores one of the recorded rides of testdata and opens its summary page.
    void summarise(const std::string& file, const std::string& name, bool simulation, std::optional<bool> saved)
    {
        auto summary = folder.store(name, ride_page_fixture::recorded(file, Date::fromUnix(1'700'000'000)), simulation);
        view.unload(); // the page of the ride before goes with its view
        host = std::make_unique<RidePageHost>(pageServices());
        ASSERT_TRUE(host->open(QString::fromStdString(name)));
        host->setStatus(saved);
        view.engine().rootContext()->setContextProperty("pageHost", host.get());
        view.engine().rootContext()->setContextProperty("simulated", simulation);
        view.load(QStringLiteral("import Tarvik.RidePage\nDesktopRideSummary { width: 1500; height: 1400; host: pageHost;"
                                 " isSaved: true; isSimulation: simulated }"),
                  {1500, 1400});
        view.settle();
    }
    QQuickItem* shown(const char* name) const
    {
        for (auto* item : KitView::items(view.root(), name))
            if (item->isVisible())
                return item;
        return nullptr;
    }
    QString text(const char* name) const
    {
        auto* item = shown(name);
        return item ? item->property("text").toString() : QString();
    }
    QStringList pills() const
    {
        QStringList out;
        for (auto* item : KitView::items(view.root(), "ride.heroPill"))
            if (item->isVisible())
                out << item->property("text").toString();
        return out;
    }
    void grabBoth(const QString& name)
    {
        keepPicture(view.grab(), name + "-light");
        view.appearance().setChoice("dark");
        view.settle();
        keepPicture(view.grab(), name + "-dark");
        view.appearance().setChoice("light");
        view.settle();
    }
    RideHistoryScreen::Services screenServices()
    {
        RideHistoryScreen::Services s;
        s.list.history = listed ? listed : folder.history;
        s.list.activeRide = controller.get();
        s.list.ftp = [] { return 260; };
        s.pageServices = [this](const CompletedRide&, bool) {
            auto p = pageServices();
            if (listed)
                p.history = listed;
            return p;
        };
        return s;
    }
    void showHistory()
    {
        screen = std::make_unique<RideHistoryScreen>(screenServices());
        screen->setSelected(true);
        view.engine().rootContext()->setContextProperty("historyScreen", screen.get());
        view.load(QStringLiteral("import Tarvik.RidePage\nRideHistoryView { width: 1300; height: 900; screen: historyScreen }"),
                  {1300, 900});
        view.settle();
    }
    int rowItems() const
    {
        int n = 0;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (item->objectName().startsWith("historyRow.") && item->isVisible())
                ++n;
            for (auto* child : item->childItems())
                walk(child);
        };
        walk(view.root());
        return n;
    }
    QQuickItem* row(const std::string& id) const { return shown(("historyRow." + id).c_str()); }

    ride_page_fixture::HistoryFolder folder;
    std::shared_ptr<RideHistoryRepository> listed; // the history the list shows, when not the folder's
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    ManualScheduler scheduler;
    std::unique_ptr<ActiveRideController> controller;
    std::unique_ptr<RidePageHost> host;
    std::unique_ptr<RideHistoryScreen> screen;
    KitView view;
};

TEST_F(RideSummaryViewTest, AWorkoutRideEndsOnItsPageWithTheVerdictAndTheStatus)
{
    summarise("threshold-5x5.csv", "threshold", true, true);
    ASSERT_NE(shown("ride.hero"), nullptr);
    EXPECT_EQ(text("ride.heroTitle"), "Threshold 5x5");
    EXPECT_EQ(pills(), (QStringList {"ERG", "Simulation"}));
    EXPECT_EQ(text("ride.heroStatusText"), "Simulation, not uploaded");
    EXPECT_NE(shown("ride.heroNumber.duration"), nullptr);
    // The verdict judges the intervals, with its fact chips.
    ASSERT_NE(shown("ride.verdict"), nullptr);
    EXPECT_FALSE(text("ride.verdictSentence").isEmpty());
    EXPECT_NE(shown("ride.factChip.plan"), nullptr);
    EXPECT_NE(shown("ride.details"), nullptr);
    EXPECT_NE(shown("summaryDoneButton"), nullptr);
    EXPECT_NE(shown("shareRideButton"), nullptr);
    EXPECT_EQ(shown("summaryReportProblem"), nullptr); // a simulation has no "Report a problem"
    grabBoth("summary-workout");

    // While saving the line says so; a failure takes its place with "Retry".
    host->setStatus(false);
    view.settle();
    EXPECT_EQ(text("ride.heroStatusText"), "Saving\u2026");
    host->setStatus(std::nullopt);
    view.root()->setProperty("error", "Could not save ride: disk full");
    view.settle();
    EXPECT_EQ(shown("ride.heroStatus"), nullptr);
    ASSERT_NE(shown("ride.pageError"), nullptr);
    EXPECT_EQ(shown("ride.pageError")->property("message").toString(), "Could not save ride: disk full");
}

TEST_F(RideSummaryViewTest, AFreeRideHasNoTagsAndNoVerdict)
{
    summarise("free-ride.csv", "free", false, true);
    ASSERT_NE(shown("ride.hero"), nullptr);
    EXPECT_TRUE(pills().isEmpty());
    EXPECT_EQ(text("ride.heroStatusText"), "Ride saved");
    EXPECT_EQ(shown("ride.verdict"), nullptr);
    EXPECT_NE(shown("summaryReportProblem"), nullptr);
    grabBoth("summary-free");
}

TEST_F(RideSummaryViewTest, TheMoreMenuOpensOnItsButtonAndEscapeClosesIt)
{
    summarise("free-ride.csv", "free", false, true);
    const auto menuShown = [&] {
        // A row of the menu, in the window's overlay where the menu shows.
        std::function<bool(QQuickItem*)> visibleRow = [&](QQuickItem* under) {
            for (auto* child : under->childItems()) {
                if (child->objectName().startsWith(QLatin1String("ride.menuItem.")) && child->isVisible())
                    return true;
                if (visibleRow(child))
                    return true;
            }
            return false;
        };
        return visibleRow(view.window()->contentItem());
    };
    QQuickItem* button = shown("ride.moreButton");
    ASSERT_NE(button, nullptr);
    view.click(button);
    ASSERT_TRUE(menuShown());
    grabBoth("summary-more-menu");
    view.key(Qt::Key_Escape);
    EXPECT_FALSE(menuShown()) << "Escape closes the menu";
    // Opened again, it closes again: the first Escape did not leave the keyboard elsewhere.
    view.click(button);
    ASSERT_TRUE(menuShown());
    view.key(Qt::Key_Escape);
    EXPECT_FALSE(menuShown());
}

TEST_F(RideSummaryViewTest, AnFTPTestRideShowsItsSteps)
{
    summarise("ramp-test.csv", "ramp", false, true);
    ASSERT_NE(shown("ride.hero"), nullptr);
    EXPECT_EQ(pills(), (QStringList {"ERG"}));
    ASSERT_NE(shown("ride.details"), nullptr);
    EXPECT_NE(shown("ride.detailsCell.maxPower"), nullptr);
    grabBoth("summary-ftp-test");
    // Return is "Done".
    QSignalSpy done(view.root(), SIGNAL(done()));
    view.root()->forceActiveFocus();
    view.key(Qt::Key_Return);
    EXPECT_EQ(done.count(), 1);
}

TEST_F(RideSummaryViewTest, TheHistoryListsHundredsOfRidesWithOnlyTheVisibleRowsMade)
{
    listed = folder.many(320, test_rides::ride({{300, {.watts = 200, .bpm = 130}}}), 40);
    controller->markRideForReview("r318");
    showHistory();
    auto* list = shown("historyList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->property("count").toInt(), 320);
    // 900 pt of window hold about ten rows of 84 pt; a few more are kept around them.
    EXPECT_GT(rowItems(), 5);
    EXPECT_LT(rowItems(), 30);
    ASSERT_NE(row("r319"), nullptr);
    EXPECT_EQ(row("r318")->property("badgeText").toString(), "Needs review");
    grabBoth("history-list");

    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    view.settle();
    EXPECT_NE(row("r0"), nullptr);
    EXPECT_EQ(row("r319"), nullptr);
    EXPECT_LT(rowItems(), 30);
}

TEST_F(RideSummaryViewTest, AListedRideOpensItsPageAndItsReviewActsOnTheStore)
{
    const auto records = test_rides::ride({{300, {.watts = 200, .bpm = 130}}});
    folder.store("old", records, false, 1'690'000'000'000);
    folder.store("fresh", records, true, 1'700'000'000'000);
    controller->markRideForReview("fresh");
    showHistory();
    ASSERT_NE(row("fresh"), nullptr);
    view.click(row("fresh"));
    view.settle();
    ASSERT_NE(shown("historyRidePage"), nullptr);
    ASSERT_NE(shown("ride.hero"), nullptr);
    EXPECT_EQ(text("ride.heroTitle"), "Threshold 5x5");
    EXPECT_EQ(shown("ride.heroStatus"), nullptr); // the history's own actions stand in for it
    ASSERT_NE(shown("reviewSaveButton"), nullptr);
    grabBoth("history-ride-page");

    // The review stands below the grid: scrolled to the end of the page, it is clicked.
    auto* scroll = shown("ride.pageScroll");
    ASSERT_NE(scroll, nullptr);
    scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
    view.settle();
    // Above the choice the ride waiting for review shows its compact overview with its profile.
    ASSERT_NE(shown("historyReview"), nullptr);
    ASSERT_NE(shown("ride.activityOverview"), nullptr);
    EXPECT_EQ(text("ride.overviewName"), "Threshold 5x5");
    EXPECT_NE(shown("ride.overviewHeadline.duration"), nullptr);
    EXPECT_NE(shown("ride.overviewChart"), nullptr);
    EXPECT_LT(shown("ride.activityOverview")->mapToScene({0, 0}).y(), shown("reviewSaveButton")->mapToScene({0, 0}).y());
    // Discard with its bin, Save ride with its check mark, each drawn before its word.
    for (const auto& [button, symbol] : {std::pair {"reviewDiscardButton", "trash"}, std::pair {"reviewSaveButton", "checkmark"}}) {
        const auto marks = KitView::items(shown(button), "buttonSymbol");
        ASSERT_EQ(marks.size(), 1) << button;
        EXPECT_TRUE(marks.first()->isVisible()) << button;
        EXPECT_EQ(marks.first()->property("symbol").toString().toStdString(), symbol);
        EXPECT_TRUE(marks.first()->property("known").toBool()) << button;
        EXPECT_GT(marks.first()->width(), 0) << button;
    }
    grabBoth("history-ride-review");
    view.click(shown("reviewSaveButton"));
    view.settle();
    EXPECT_FALSE(folder.history->pendingReviewIDs().contains("fresh"));
    EXPECT_EQ(shown("reviewSaveButton"), nullptr);
    EXPECT_EQ(shown("ride.activityOverview"), nullptr); // kept: the review and its overview go
    ASSERT_NE(shown("historySimulationNote"), nullptr); // kept, still a simulation

    // Delete through the more menu's confirmation; the page closes and the list has one ride.
    screen->opened()->setConfirmingDelete(true);
    view.settle();
    ASSERT_NE(shown("confirmDialog"), nullptr);
    // The question casts its shadow onto the dimmed page.
    ASSERT_NE(shown("historyConfirmationShadow"), nullptr);
    EXPECT_GE(shadowDepth(view, shown("confirmDialog"), shown("historyConfirmationShadow"), 8), 8);
    grabBoth("history-ride-confirm-delete");
    view.key(Qt::Key_Escape); // keeps the ride, the page stays
    view.settle();
    EXPECT_FALSE(screen->opened()->confirmingDelete());
    ASSERT_NE(shown("historyRidePage"), nullptr);
    screen->opened()->setConfirmingDelete(true);
    view.settle();
    view.key(Qt::Key_Return); // deletes it
    view.settle();
    EXPECT_EQ(shown("historyRidePage"), nullptr);
    EXPECT_EQ(folder.history->listSummaries().size(), 1u);
    EXPECT_NE(row("old"), nullptr);
    EXPECT_EQ(row("fresh"), nullptr);
}

TEST_F(RideSummaryViewTest, ARideOpenedFromTheHistoryShowsWhatTheEarlierRidesAddToIt)
{
    // Base miles a hundred days before the threshold ride: the rider's fitness reaches back to
    // them, and no earlier recording has to be read for it.
    const Date start = Date::fromUnix(1'700'000'000);
    RecordingRide base;
    base.id = "base";
    base.name = "Base miles";
    base.startMilliseconds = (1'700'000'000LL - 100LL * 86'400) * 1000;
    base.ftp = 280;
    folder.history->startRecording(base);
    const auto baseRecords = ride_page_fixture::recorded("threshold-5x5.csv", start.addingSeconds(-100.0 * 86'400));
    folder.history->finalizeRecording("base", RideSummary::fromRecords("base", base.name, baseRecords, 280));
    folder.store("threshold", ride_page_fixture::recorded("threshold-5x5.csv", start));
    showHistory();
    ASSERT_NE(row("threshold"), nullptr);
    view.click(row("threshold"));
    view.settle();
    ASSERT_NE(shown("historyRidePage"), nullptr);
    screen->opened()->host()->select("analysis");
    view.settle();
    auto* fitness = shown("ride.widget.fitness");
    ASSERT_NE(fitness, nullptr) << "the page has the rider's fitness up to this ride";
    EXPECT_TRUE(text("ride.fitnessSentence").startsWith("This ride added")) << text("ride.fitnessSentence").toStdString();
    EXPECT_NE(shown("ride.fitnessPlot"), nullptr);
    auto* scroll = shown("ride.pageScroll");
    ASSERT_NE(scroll, nullptr);
    scroll->setProperty("contentY", std::max(0.0, fitness->mapToItem(scroll->property("contentItem").value<QQuickItem*>(), {0, 0}).y() - 260));
    view.settle();
    grabBoth("history-ride-fitness");
}

TEST_F(RideSummaryViewTest, ARideThatIsGoneShowsWhyWithAWayBack)
{
    folder.store("here", test_rides::ride({{60, {.watts = 200}}}));
    showHistory();
    screen->open("elsewhere");
    view.settle();
    EXPECT_EQ(text("historyRideError"), "This ride is no longer available.");
    ASSERT_NE(shown("historyRideBack"), nullptr);
    view.key(Qt::Key_Escape);
    view.settle();
    EXPECT_EQ(screen->opened(), nullptr);
}

} // namespace
} // namespace tarvik::testing
