// A signed-in rider's way back to a finished ride, offscreen and in virtual time, over the real
// home, the demo trainer, the SQLite history and the local backend: the top bar says how a ride
// put away behind the pages runs; a finished ride's page in the history shares the ride and rides
// its workout again.

#include "Home/DesktopHomeLogic.h"
#include "Home/HomeRideLayer.h"
#include "JourneyFixture.h"

#include "devices/DemoDeviceTrainerService.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/start/RideExecutionModel.h"
#include "testing/qt/QtMessageLog.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace tarvik::testing {
namespace {

// A control's tooltip and what it tells a screen reader.
using Words = std::pair<std::string, std::string>;

class HomeHistoryJourneyTest : public ::testing::Test, protected SignedInRiderApp {
protected:
    HomeHistoryJourneyTest() : SignedInRiderApp({.folder = "home-history-journey-", .history = History::sqlite}) {}
    void SetUp() override
    {
        rememberDemoTrainer();
        // Ana, onboarded and signed in, with her own tempo workout in the library.
        tempoID = saveOwnWorkout(tempoBuilder());
        open();
    }

    // Virtual time in steps of at most two seconds, with the window settling after each.
    void ride(double seconds) { run(seconds, 2.0); }
    RideExecutionModel* screen() const { return logic->rideLayer()->rideScreen(); }
    std::string phase() const { return screen() ? screen()->flow()->phaseName().toStdString() : "<none>"; }

    // The course step's start: the ride begins on the demo trainer and runs.
    void startFromCourseStep()
    {
        ASSERT_TRUE(shows("courseStep"));
        ride(0.5);
        click("startRide");
        ASSERT_TRUE(logic->rideLayer()->showingActiveRide());
        ride(4);
        ASSERT_EQ(phase(), "riding");
        ASSERT_EQ(model->activeRide().status(), ActiveRideController::Status::active);
    }
    // The tempo workout from its library card, through its preview and the course step.
    void startTempo()
    {
        ASSERT_TRUE(shows("desktopLibraryView"));
        const std::string card = "workoutCard." + tempoID;
        click(card.c_str());
        click("sheetStart");
        startFromCourseStep();
    }
    // A ride of the tempo workout, ended and kept, and the home again.
    RideSummary rideTempoAndKeepIt()
    {
        startTempo();
        ride(40);
        screen()->stop();
        main->settle();
        click("endRideChoice_save");
        ride(3);
        EXPECT_EQ(phase(), "complete");
        click("summaryDoneButton");
        ride(1);
        EXPECT_EQ(model->activeRide().status(), ActiveRideController::Status::idle);
        const auto summaries = history->listSummaries();
        EXPECT_EQ(summaries.size(), 1u);
        return summaries.empty() ? RideSummary {} : summaries.front();
    }
    // The history tab, then the ride's row: the ride's page.
    void openInHistory(const RideSummary& ride)
    {
        click("tabHistory");
        ASSERT_TRUE(shows("rideHistoryView"));
        const std::string row = "historyRow." + ride.id;
        click(row.c_str());
        ASSERT_TRUE(shows("historyRidePage"));
        ASSERT_TRUE(shows("ride.hero"));
    }
    // What the top bar's "Return to ride" says: its tooltip and what it tells a screen reader.
    Words returnToRideWords() const
    {
        QQuickItem* button = main->visibleItem("returnToRide");
        if (!button)
            return {};
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(button);
        return {button->property("toolTipText").toString().toStdString(),
                spoken ? spoken->text(QAccessible::Description).toStdString() : std::string()};
    }

    std::string tempoID;
};

TEST_F(HomeHistoryJourneyTest, AKeptRidesPageGoesWithoutAnErrorWhenItsRideIsDone)
{
    // Its views go in the same tear-down as the logic that holds their page: none reads it gone.
    QtMessageLog log;
    rideTempoAndKeepIt();
    EXPECT_EQ(log.count(QStringLiteral("TypeError")), 0) << log.messages().filter(QStringLiteral("TypeError")).mid(0, 5).join('\n').toStdString();
}

// A ride on the demo trainer is a simulation: its page in the history says it goes nowhere, to
// tarvik or to any service, not to Strava alone.
TEST_F(HomeHistoryJourneyTest, ASimulatedRidesPageSaysItGoesToNoService)
{
    const RideSummary kept = rideTempoAndKeepIt();
    ASSERT_TRUE(kept.isSimulation);
    ASSERT_NO_FATAL_FAILURE(openInHistory(kept));
    EXPECT_EQ(main->text("simulationNote").toStdString(),
              "Simulated rides stay on this device and are not sent to tarvik or any service you connected.");
    main->saveImage(QStringLiteral("history-simulated-ride.png"));
}

// "This was a real ride", asked and confirmed on the analysis, whose profile is pinned at the top
// once scrolled away: the page's cards stay apart, and the pinned profile over none the page
// shows, under the question, as it goes and once the notice has gone.
TEST_F(HomeHistoryJourneyTest, MarkingASimulatedRideRealKeepsThePagesCardsApart)
{
    const RideSummary kept = rideTempoAndKeepIt();
    ASSERT_NO_FATAL_FAILURE(openInHistory(kept));
    // The analysis, long enough that the profile scrolls out of view and is pinned at the top.
    click("ride.presetTab.analysis");
    // The notice stands below the grid: scrolled to the end of the page, it is clicked.
    const auto toTheEnd = [this] {
        QQuickItem* scroll = main->visibleItem("ride.pageScroll");
        ASSERT_NE(scroll, nullptr);
        scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
        main->settle();
    };
    const auto overlaps = [this] {
        QStringList found;
        QQuickItem* grid = main->visibleItem("ride.grid");
        if (!grid)
            return QStringList {QStringLiteral("no grid")};
        QList<QPair<QString, QRectF>> cells;
        for (QQuickItem* cell : grid->childItems())
            if (cell->isVisible() && cell->objectName().startsWith(QStringLiteral("ride.cell.")) && cell->height() > 0)
                cells.append({cell->objectName(), QRectF(cell->x(), cell->y(), cell->width(), cell->height()).adjusted(1, 1, -1, -1)});
        // The profile pinned over the page's top floats over nothing the viewport shows.
        QQuickItem* pin = main->visibleItem("ride.pinnedProfile");
        QQuickItem* viewport = main->visibleItem("ride.pageScroll");
        if (pin && viewport) {
            const QRectF pinned = pin->mapRectToScene(QRectF(0, 0, pin->width(), pin->height()));
            const QRectF shown = viewport->mapRectToScene(QRectF(0, 0, viewport->width(), viewport->height()));
            for (const auto& [name, rect] : cells)
                if (grid->mapRectToScene(rect).intersected(shown).intersects(pinned))
                    found << QStringLiteral("the pinned profile over ") + name;
        }
        for (qsizetype i = 0; i < cells.size(); ++i)
            for (qsizetype j = i + 1; j < cells.size(); ++j)
                if (cells[i].second.intersects(cells[j].second))
                    found << cells[i].first + QStringLiteral(" over ") + cells[j].first;
        return found;
    };
    ASSERT_NO_FATAL_FAILURE(toTheEnd());
    EXPECT_TRUE(shows("ride.pinnedProfile"));
    EXPECT_EQ(overlaps().join(", ").toStdString(), "") << "as shown";
    click("historyMarkReal");
    ASSERT_TRUE(shows("confirmDialog"));
    main->saveImage(QStringLiteral("history-mark-real-asked.png"));
    EXPECT_EQ(overlaps().join(", ").toStdString(), "") << "under the question";
    click("confirmConfirm");
    main->saveImage(QStringLiteral("history-mark-real-fading.png"));
    EXPECT_EQ(overlaps().join(", ").toStdString(), "") << "as the question fades";
    ride(1);
    EXPECT_FALSE(shows("historyMarkReal"));
    EXPECT_EQ(overlaps().join(", ").toStdString(), "") << "marked real";
    main->saveImage(QStringLiteral("history-mark-real-done.png"));
}

TEST_F(HomeHistoryJourneyTest, TheTopBarSaysHowTheRideBehindThePagesRuns)
{
    ASSERT_NO_FATAL_FAILURE(startTempo());
    ride(10);

    // "Back to library" puts the ride away; it runs on behind the library.
    click("ride.minimize");
    ASSERT_FALSE(logic->rideLayer()->showingActiveRide());
    ASSERT_TRUE(shows("desktopLibraryView"));
    ASSERT_TRUE(shows("returnToRide"));
    EXPECT_EQ(returnToRideWords(), Words("Return to ride (Ride in progress)", "Ride in progress"));

    // Back on the bike, the rider pauses; put away again, the bar says so.
    click("returnToRide");
    ASSERT_TRUE(shows("ride.hudLayer"));
    click("ride.pause");
    ASSERT_TRUE(model->activeRide().state()->isPaused);
    click("ride.minimize");
    ASSERT_FALSE(logic->rideLayer()->showingActiveRide());
    EXPECT_EQ(returnToRideWords(), Words("Return to ride (Ride paused)", "Ride paused"));

    // The trainer drops while the ride is away: the bar follows at once.
    click("returnToRide");
    click("ride.pause");
    ASSERT_FALSE(model->activeRide().state()->isPaused);
    click("ride.minimize");
    EXPECT_EQ(returnToRideWords().first, "Return to ride (Ride in progress)");
    demo->disconnectExtra(std::string(DemoDeviceTrainerService::demoTrainerID), DeviceType::trainer);
    ride(0.5);
    ASSERT_TRUE(model->activeRide().trainerDropped());
    EXPECT_EQ(returnToRideWords(), Words("Return to ride (Trainer disconnected)", "Trainer disconnected"));
    main->saveImage(QStringLiteral("history-journey-top-bar.png"));
}

TEST_F(HomeHistoryJourneyTest, RideAgainOnARiddenWorkoutsPageStartsTheSameWorkout)
{
    const RideSummary first = rideTempoAndKeepIt();
    ASSERT_EQ(first.workoutID, std::optional(tempoID));
    ASSERT_TRUE(first.routeID);
    // What the kept ride rode: its workout, its course and whether it was simulated.
    const auto firstRide = std::tuple(first.workoutID, first.routeID, first.isSimulation);
    ASSERT_NO_FATAL_FAILURE(openInHistory(first));

    QQuickItem* again = main->visibleItem("historyRideAgain");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isEnabled());
    EXPECT_EQ(again->property("toolTipText").toString().toStdString(), "Open this workout again");
    main->saveImage(QStringLiteral("history-journey-ride-page.png"));

    // "Ride again" opens that workout's preview in the library, from where it starts as before.
    main->click(again);
    EXPECT_FALSE(shows("historyRidePage"));
    EXPECT_EQ(logic->shell()->property("section").toString().toStdString(), "Library");
    ASSERT_TRUE(shows("workoutSheet"));
    EXPECT_EQ(main->text("sheetTitle").toStdString(), "Tempo builder");
    main->saveImage(QStringLiteral("history-journey-ride-again.png"));
    click("sheetStart");
    EXPECT_EQ(logic->rideLayer()->courseStepName().toStdString(), "Tempo builder");
    ASSERT_NO_FATAL_FAILURE(startFromCourseStep());

    const auto& session = model->activeRide().session();
    ASSERT_TRUE(session);
    EXPECT_NE(session->rideID, first.id);
    EXPECT_EQ(std::tuple(session->workoutID, session->routeID, session->isSimulation.value_or(false)), firstRide);
    ASSERT_TRUE(model->activeRide().workout());
    EXPECT_EQ(model->activeRide().workout()->name, "Tempo builder");
    EXPECT_EQ(model->activeRide().workout()->blocks, tempoBuilder().blocks);
}

// A free ride has no library workout to ride again: its page's "Ride again" is disabled and, under the
// pointer, still says why.
TEST_F(HomeHistoryJourneyTest, RideAgainWithNoWorkoutSaysWhyUnderThePointer)
{
    ASSERT_TRUE(shows("desktopLibraryView"));
    click("startFreeRide");
    ASSERT_NO_FATAL_FAILURE(startFromCourseStep());
    ride(40);
    screen()->stop();
    main->settle();
    click("endRideChoice_save");
    ride(3);
    click("summaryDoneButton");
    ride(1);
    const auto summaries = history->listSummaries();
    ASSERT_EQ(summaries.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(openInHistory(summaries.front()));

    QQuickItem* again = main->visibleItem("historyRideAgain");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isEnabled());
    QObject* tip = nullptr;
    for (QObject* child : again->findChildren<QObject*>())
        if (child->inherits("QQuickToolTip"))
            tip = child;
    ASSERT_NE(tip, nullptr);
    tip->setProperty("delay", 0);
    QTest::mouseMove(main->window(), again->mapToScene({10, 10}).toPoint());
    main->settle();
    QTest::mouseMove(main->window(), again->mapToScene({14, 12}).toPoint());
    main->settle();
    EXPECT_TRUE(tip->property("visible").toBool()) << "the disabled button keeps its tip";
    EXPECT_EQ(tip->property("text").toString().toStdString(), "This workout is not in your library");
    for (const char* look : {"light", "dark"}) {
        main->appearanceSettings().setChoice(QString::fromLatin1(look));
        main->settle();
        EXPECT_TRUE(tip->property("visible").toBool()) << look;
        main->saveImage(QStringLiteral("history-journey-ride-again-free-ride-%1.png").arg(QString::fromLatin1(look)));
    }
}

TEST_F(HomeHistoryJourneyTest, ShareRideOnARiddenWorkoutsPageSharesThatRide)
{
    const RideSummary first = rideTempoAndKeepIt();
    ASSERT_NO_FATAL_FAILURE(openInHistory(first));

    QQuickItem* share = main->visibleItem("historyShareButton");
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->isEnabled());
    main->click(share);
    ASSERT_TRUE(shows("rideShareView"));
    QObject* sheet = main->visibleItem("rideShareView")->property("sheet").value<QObject*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->property("rideName").toString().toStdString(), "Tempo builder");
    // The sheet shows in the window's modal layer, over the dimmed window with its top bar.
    QQuickItem* layer = main->visibleItem("deskModalLayer");
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isAncestorOf(main->visibleItem("rideShareView")));
    QQuickItem* backdrop = main->visibleItem("deskModalBackdrop");
    QQuickItem* bar = main->visibleItem("desktopTopBar");
    ASSERT_TRUE(backdrop && bar);
    EXPECT_TRUE(backdrop->mapRectToScene(QRectF(0, 0, backdrop->width(), backdrop->height()))
                    .contains(bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()))))
        << "the top bar is covered";
    main->saveImage(QStringLiteral("history-journey-share.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("history-journey-share-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();

    // "Copy image" hands the ride's picture to the desktop's clipboard.
    QGuiApplication::clipboard()->clear();
    click("shareCopy");
    EXPECT_EQ(main->text("shareNotice").toStdString(), "Image copied");
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

    // Escape puts the sheet away and keeps the page; a second Escape leaves the page.
    main->key(Qt::Key_Escape);
    EXPECT_FALSE(shows("rideShareView"));
    EXPECT_TRUE(shows("historyRidePage"));
    main->key(Qt::Key_Escape);
    EXPECT_FALSE(shows("historyRidePage"));
    EXPECT_TRUE(shows("rideHistoryView"));
}

} // namespace
} // namespace tarvik::testing
