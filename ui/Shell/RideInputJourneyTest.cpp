// The rider's hands on a ride over the real home, offscreen and in virtual time, with the demo
// trainer and the local backend: the display's keys act whichever control was clicked last, a
// click on the course step reaches only the course step, and its "Start ride" starts at the
// first click. Every key and click goes through the window, as the rider's do.

#include "Home/DesktopHomeLogic.h"
#include "Home/HomeRideLayer.h"
#include "JourneyFixture.h"

#include "ride/controller/ActiveRideController.h"
#include "ride/hud/live/RideHUDModel.h"
#include "ride/hud/live/RideStageModel.h"
#include "ride/start/RideExecutionModel.h"
#include "desktop/DeskModalCenter.h"
#include "testing/TestPaths.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

namespace tarvik::testing {
namespace {

class RideInputJourneyTest : public ::testing::Test, protected SignedInRiderApp {
protected:
    RideInputJourneyTest() : SignedInRiderApp({.folder = "ride-input-journey-"}) {}
    void SetUp() override
    {
        rememberDemoTrainer();
        // Ana, onboarded and signed in, with her own tempo workout in the library.
        Workout tempo;
        tempo.name = "Tempo builder";
        tempo.blocks = {WorkoutBlock::steady(300, 0.55), WorkoutBlock::steady(600, 0.82, 90), WorkoutBlock::steady(300, 0.5)};
        tempoID = saveOwnWorkout(tempo);
        open();
    }

    // Virtual time in steps of at most two seconds, with the window settling after each.
    void ride(double seconds) { run(seconds, 2.0); }
    // A click as the rider's, with no further turn of the window than the click's own.
    void click(const char* name)
    {
        QQuickItem* item = main->visibleItem(name);
        ASSERT_NE(item, nullptr) << name;
        main->click(item);
    }
    RideExecutionModel* screen() const { return logic->rideLayer()->rideScreen(); }
    RideHUDModel* hud() const { return screen() ? screen()->hud() : nullptr; }
    RideStageModel* stage() const { return screen() ? screen()->stage() : nullptr; }
    bool paused() const { return model->activeRide().state() && model->activeRide().state()->isPaused; }
    // A key as the keyboard sends it to the window: its press with the text it types, its release.
    void press(Qt::Key key, char text = 0)
    {
        if (text)
            QTest::keyClick(main->window(), text);
        else
            QTest::keyClick(main->window(), key);
        main->settle();
    }

    // The tempo workout from its library card, through its preview, to the course step.
    void openCourseStep()
    {
        ASSERT_TRUE(shows("desktopLibraryView"));
        const std::string card = "workoutCard." + tempoID;
        click(card.c_str());
        ASSERT_TRUE(shows("workoutSheet"));
        click("sheetStart");
        ASSERT_TRUE(shows("courseStep"));
        ASSERT_FALSE(shows("workoutSheet"));
        ride(0.5);
    }
    // The course step's start: the ride begins on the demo trainer and its display shows.
    void startRide()
    {
        ASSERT_NO_FATAL_FAILURE(openCourseStep());
        click("startRide");
        ASSERT_TRUE(logic->rideLayer()->showingActiveRide());
        ride(4);
        ASSERT_EQ(model->activeRide().status(), ActiveRideController::Status::active);
        ASSERT_TRUE(shows("ride.hudLayer"));
        ASSERT_NE(hud(), nullptr);
    }

    std::string tempoID;
};

TEST_F(RideInputJourneyTest, TheDisplaysKeysActOnTheRide)
{
    ASSERT_NO_FATAL_FAILURE(startRide());

    // Space pauses and resumes, as the pause card says.
    press(Qt::Key_Space);
    ASSERT_TRUE(paused());
    EXPECT_EQ(main->text("pauseHint").toStdString(), "Press space to resume");
    press(Qt::Key_Space);
    EXPECT_FALSE(paused());

    // S pins the totals, N turns the world to night, M shows the map.
    press(Qt::Key_S);
    EXPECT_TRUE(hud()->totalsPinned());
    const bool night = hud()->worldNight();
    press(Qt::Key_N);
    EXPECT_NE(hud()->worldNight(), night);
    ASSERT_EQ(stage()->viewText().toStdString(), "world");
    press(Qt::Key_M);
    EXPECT_EQ(stage()->viewText().toStdString(), "map");
    press(Qt::Key_M);
    EXPECT_EQ(stage()->viewText().toStdString(), "world");

    // + and - step the target up and down.
    const QString level = main->text("ride.levelText");
    press(Qt::Key_Plus, '+');
    EXPECT_NE(main->text("ride.levelText"), level);
    press(Qt::Key_Minus, '-');
    EXPECT_EQ(main->text("ride.levelText"), level);

    // Tab steps onto the controls; the letter keys still act from there.
    press(Qt::Key_Tab);
    EXPECT_TRUE(hud()->keyboardNavigation());
    press(Qt::Key_S);
    EXPECT_FALSE(hud()->totalsPinned());

    // Escape puts the ride away behind the library; back on the ride, the keys act again.
    press(Qt::Key_Escape);
    EXPECT_FALSE(logic->rideLayer()->showingActiveRide());
    EXPECT_TRUE(shows("desktopLibraryView"));
    click("returnToRide");
    ASSERT_TRUE(logic->rideLayer()->showingActiveRide());
    press(Qt::Key_Space);
    EXPECT_TRUE(paused());
    press(Qt::Key_Space);
    EXPECT_FALSE(paused());
}

// Tab puts the keys on the first card; Space there still pauses and resumes the ride, as it does
// everywhere on the display, and opens no menu; the card's menu comes with Shift+F10.
TEST_F(RideInputJourneyTest, SpaceOnAFocusedCardPausesTheRideAndOpensNoMenu)
{
    ASSERT_NO_FATAL_FAILURE(startRide());
    press(Qt::Key_Tab);
    QQuickItem* card = main->window()->activeFocusItem();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->objectName().toStdString(), "cardMenuArea");
    auto* menu = card->property("menu").value<QObject*>();
    ASSERT_NE(menu, nullptr);

    press(Qt::Key_Space);
    EXPECT_TRUE(paused());
    EXPECT_FALSE(menu->property("opened").toBool());
    EXPECT_EQ(main->text("pauseHint").toStdString(), "Press space to resume");
    ride(2);
    press(Qt::Key_Space);
    EXPECT_FALSE(paused());
    EXPECT_FALSE(menu->property("opened").toBool());

    QTest::keyClick(main->window(), Qt::Key_F10, Qt::ShiftModifier);
    main->settle();
    EXPECT_TRUE(menu->property("opened").toBool());
    press(Qt::Key_Escape);
    EXPECT_FALSE(menu->property("opened").toBool());
    EXPECT_TRUE(logic->rideLayer()->showingActiveRide());
}

// The library beneath a ride is let go while the ride covers it and built again when the ride is
// put away, as the rider left it; back on the ride, it goes again.
TEST_F(RideInputJourneyTest, TheLibraryBeneathTheRideGoesAndComesBackAsTheRiderLeftIt)
{
    click("librarySearchInput");
    main->type("Tempo");
    ASSERT_EQ(main->text("librarySearchInput").toStdString(), "Tempo");
    ASSERT_NO_FATAL_FAILURE(startRide());
    EXPECT_EQ(main->item("desktopLibraryView"), nullptr);

    press(Qt::Key_Escape);
    ASSERT_FALSE(logic->rideLayer()->showingActiveRide());
    ASSERT_TRUE(shows("desktopLibraryView"));
    EXPECT_EQ(main->text("librarySearchInput").toStdString(), "Tempo");
    EXPECT_NE(main->visibleItem(("workoutCard." + tempoID).c_str()), nullptr);

    click("returnToRide");
    ride(1);
    ASSERT_TRUE(logic->rideLayer()->showingActiveRide());
    EXPECT_EQ(main->item("desktopLibraryView"), nullptr);
    EXPECT_EQ(model->activeRide().status(), ActiveRideController::Status::active);
}

// A click on a control acts once; the keys then go to the display again, not to that control
// (Space on a button that kept the keys would press it again).
TEST_F(RideInputJourneyTest, AClickedControlDoesNotKeepTheKeys)
{
    ASSERT_NO_FATAL_FAILURE(startRide());

    click("ride.pause");
    ASSERT_TRUE(paused());
    press(Qt::Key_Space);
    EXPECT_FALSE(paused()) << "after the pause button";

    click("ride.view");
    ASSERT_TRUE(hud()->viewPanelOpen());
    press(Qt::Key_Space);
    EXPECT_TRUE(paused()) << "after the view button";
    EXPECT_TRUE(hud()->viewPanelOpen());
    press(Qt::Key_Space);
    ASSERT_FALSE(paused());

    press(Qt::Key_Escape);
    EXPECT_FALSE(hud()->viewPanelOpen());
    EXPECT_TRUE(logic->rideLayer()->showingActiveRide());

    // A view picked in the panel closes it.
    click("ride.view");
    QList<QQuickItem*> options = main->items("viewOption");
    ASSERT_FALSE(options.isEmpty());
    main->click(options.back());
    ASSERT_FALSE(hud()->viewPanelOpen());
    press(Qt::Key_Space);
    EXPECT_TRUE(paused()) << "after a view option";
    press(Qt::Key_Space);
    ASSERT_FALSE(paused());

    const bool erg = hud()->controls().ergOn;
    click("ride.erg");
    ASSERT_NE(hud()->controls().ergOn, erg);
    press(Qt::Key_Space);
    EXPECT_TRUE(paused()) << "after the ERG pill";
    EXPECT_NE(hud()->controls().ergOn, erg);
    press(Qt::Key_Space);
    ASSERT_FALSE(paused());

    // Tab steps onto a control; a click beside the controls gives the keys back to the display.
    press(Qt::Key_Tab);
    ASSERT_TRUE(hud()->keyboardNavigation());
    QTest::mouseClick(main->window(), Qt::LeftButton, Qt::NoModifier, QPoint(main->window()->width() / 2, main->window()->height() / 3));
    main->settle();
    EXPECT_FALSE(hud()->keyboardNavigation());
    press(Qt::Key_Space);
    EXPECT_TRUE(paused()) << "after a click beside the controls";
    press(Qt::Key_Space);
    ASSERT_FALSE(paused());

    // A card's menu, opened with the secondary button and closed with Escape.
    QQuickItem* card = main->visibleItem("cardMenuArea");
    ASSERT_NE(card, nullptr);
    QObject* menu = card->property("menu").value<QObject*>();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(main->window(), Qt::RightButton, Qt::NoModifier, card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint());
    main->settle();
    ASSERT_TRUE(menu->property("opened").toBool());
    press(Qt::Key_Escape);
    ASSERT_FALSE(menu->property("opened").toBool());
    ASSERT_TRUE(logic->rideLayer()->showingActiveRide());
    press(Qt::Key_Space);
    EXPECT_TRUE(paused()) << "after the card menu";
    press(Qt::Key_Space);
    ASSERT_FALSE(paused());

    // "End ride", then "Keep riding": the ride goes on and takes its keys again.
    click("ride.end");
    ASSERT_TRUE(screen()->endPrompt());
    click("endRideChoice_keepRiding");
    ASSERT_FALSE(screen()->endPrompt());
    // The question held the ride; keeping on resumes it at the scheduler's next turn.
    ride(0.5);
    ASSERT_FALSE(paused());
    press(Qt::Key_Space);
    EXPECT_TRUE(paused()) << "after keep riding";
    press(Qt::Key_N);
    press(Qt::Key_S);
    EXPECT_TRUE(hud()->totalsPinned()) << "after keep riding";
}

// Tab steps onto a control; a click on another control then acts once, and the keys go back to
// the display, not to the control Tab reached (Space there would press that control).
TEST_F(RideInputJourneyTest, AClickAfterTabGivesTheKeysBackToTheDisplay)
{
    ASSERT_NO_FATAL_FAILURE(startRide());

    for (const char* control : {"ride.erg", "ride.plus", "ride.minus", "ride.pause", "ride.view"}) {
        SCOPED_TRACE(control);
        press(Qt::Key_Tab);
        ASSERT_TRUE(hud()->keyboardNavigation());
        const bool wasPaused = paused();
        const bool erg = hud()->controls().ergOn;
        const QString level = main->text("ride.levelText");
        click(control);
        main->settle();
        EXPECT_FALSE(hud()->keyboardNavigation());
        const bool clickPaused = paused();
        EXPECT_EQ(clickPaused, wasPaused != (std::string(control) == "ride.pause"));
        const bool clickErg = hud()->controls().ergOn;
        EXPECT_EQ(clickErg, erg != (std::string(control) == "ride.erg"));
        const QString clickLevel = main->text("ride.levelText");

        press(Qt::Key_Space);
        EXPECT_NE(paused(), clickPaused);
        EXPECT_EQ(hud()->controls().ergOn, clickErg);
        EXPECT_EQ(main->text("ride.levelText"), clickLevel);
        press(Qt::Key_S);
        EXPECT_TRUE(hud()->totalsPinned());
        press(Qt::Key_S);
        EXPECT_FALSE(hud()->totalsPinned());
        if (paused())
            press(Qt::Key_Space);
        ASSERT_FALSE(paused());
        if (hud()->viewPanelOpen())
            press(Qt::Key_Escape);
        ASSERT_FALSE(hud()->viewPanelOpen());
        ASSERT_TRUE(logic->rideLayer()->showingActiveRide());
    }
}

// On the rider's own course the camera cycles through all four; M is no key there without the
// 3D world, so the map stays.
TEST_F(RideInputJourneyTest, OnTheRidersOwnCourseCMovesTheCamera)
{
    ASSERT_NO_FATAL_FAILURE(openCourseStep());
    auto* step = main->item("courseStep")->property("logic").value<QObject*>();
    ASSERT_NE(step, nullptr);
    const QUrl gpx = QUrl::fromLocalFile(QString::fromStdString(testDataDir() + "/gpx/gpsbabel-loop-track11.gpx"));
    bool imported = false;
    ASSERT_TRUE(QMetaObject::invokeMethod(step, "importFile", Q_RETURN_ARG(bool, imported), Q_ARG(QUrl, gpx)));
    ASSERT_TRUE(imported);
    main->settle();
    click("startRide");
    ride(4);
    ASSERT_EQ(model->activeRide().status(), ActiveRideController::Status::active);
    ASSERT_TRUE(model->activeRide().session()->routeID.value_or("").starts_with("gpx-"));
    ASSERT_TRUE(shows("ride.hudLayer"));

    std::vector<int> cameras {stage()->cameraIndex()};
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_C);
        cameras.push_back(stage()->cameraIndex());
    }
    EXPECT_EQ(cameras, (std::vector<int> {0, 1, 2, 3, 0}));

    ASSERT_EQ(stage()->viewText().toStdString(), "map");
    press(Qt::Key_M);
    EXPECT_EQ(stage()->viewText().toStdString(), "map");
}

// The library's workout cards under the course step.
QList<QQuickItem*> libraryCards(ShellWindow& main)
{
    QList<QQuickItem*> found;
    std::function<void(QQuickItem*)> collect = [&found, &collect](QQuickItem* under) {
        for (auto* child : under->childItems()) {
            if (child->objectName().startsWith(QStringLiteral("workoutCard.")) && child->isVisible())
                found << child;
            collect(child);
        }
    };
    if (QQuickItem* library = main.item("desktopLibraryView"))
        collect(library);
    return found;
}

// The course cards whose centre stands over one of the library's workout cards; only those
// open to ride, or also the coming-soon ones.
std::vector<std::string> courseCardsOverTheLibrary(ShellWindow& main, bool comingSoonToo)
{
    const QList<QQuickItem*> beneath = libraryCards(main);
    std::vector<std::string> found;
    for (const char* id : {"mount-lemmon", "ec-slovenia-2026-mozjanca", "ostrel-crit-drovna"}) {
        QQuickItem* card = main.visibleItem(("courseCard_" + std::string(id)).c_str());
        if (!card || (!comingSoonToo && !card->property("open").toBool()))
            continue;
        const QPointF centre = card->mapToScene(QPointF(card->width() / 2, card->height() / 2));
        for (auto* under : beneath) {
            if (under->contains(under->mapFromScene(centre))) {
                found.push_back(id);
                break;
            }
        }
    }
    return found;
}

// The course step stands over the library: a click on a course card chooses that course and
// nothing of the library beneath, whose workout card there would open its preview.
TEST_F(RideInputJourneyTest, AClickOnTheCourseStepReachesNothingBeneathIt)
{
    ASSERT_NO_FATAL_FAILURE(openCourseStep());
    const auto courses = courseCardsOverTheLibrary(*main, true);
    ASSERT_FALSE(courses.empty()) << "no course card stands over a library card";
    auto* step = main->item("courseStep")->property("logic").value<QObject*>();
    ASSERT_NE(step, nullptr);

    for (const auto& course : courses) {
        click(("courseCard_" + course).c_str());
        ride(0.5);
        EXPECT_FALSE(shows("workoutSheet")) << "the library's preview opened under " << course;
        EXPECT_TRUE(shows("courseStep"));
        // A coming-soon course takes no click, and lets none through either.
        if (main->visibleItem(("courseCard_" + course).c_str())->property("open").toBool())
            EXPECT_EQ(step->property("focusedID").toString().toStdString(), course);
    }
}

// A dialog of the home's modal centre stands over the library: neither a click on its backdrop
// nor one on a row of its list reaches the workout cards beneath.
TEST_F(RideInputJourneyTest, AClickOnADialogReachesNothingBeneathIt)
{
    const QList<QQuickItem*> beneath = libraryCards(*main);
    ASSERT_FALSE(beneath.isEmpty());
    QQmlComponent dialog(qmlEngine(main->item("homeView")));
    // A sheet's list of rows that answer taps, as the pickers and sheets of the home have.
    dialog.setData("import QtQuick\n"
                   "Rectangle { objectName: \"testDialog\"; width: 1200; height: 500; color: \"white\"\n"
                   "  property int taps: 0\n"
                   "  ListView { id: rows; anchors.fill: parent; model: 10\n"
                   "    delegate: Rectangle { width: rows.width; height: 50; TapHandler { onTapped: rows.parent.taps++ } } } }",
                   QUrl());
    ASSERT_TRUE(dialog.isReady()) << dialog.errorString().toStdString();
    const QString token = DeskModalCenter::newToken();
    logic->modal()->show(&dialog, token);
    main->settle();
    QQuickItem* shown = main->visibleItem("testDialog");
    ASSERT_NE(shown, nullptr);

    // One point on the dialog and one on the backdrop beside it, each over a workout card.
    std::optional<QPointF> onDialog;
    std::optional<QPointF> onBackdrop;
    for (auto* card : beneath) {
        for (double fx : {0.2, 0.5, 0.8}) {
            for (double fy : {0.2, 0.5, 0.8}) {
                const QPointF at = card->mapToScene(QPointF(card->width() * fx, card->height() * fy));
                if (at.x() < 0 || at.y() < 0 || at.x() >= main->window()->width() || at.y() >= main->window()->height())
                    continue;
                auto& slot = shown->contains(shown->mapFromScene(at)) ? onDialog : onBackdrop;
                if (!slot)
                    slot = at;
            }
        }
    }
    ASSERT_TRUE(onDialog && onBackdrop);
    for (const QPointF& at : {*onDialog, *onBackdrop}) {
        QTest::mouseClick(main->window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        ride(0.5);
        EXPECT_FALSE(shows("workoutSheet")) << "a click at " << at.x() << "," << at.y() << " opened the card beneath";
    }
    EXPECT_EQ(shown->property("taps").toInt(), 1) << "the dialog's own row takes its click";
    logic->modal()->hide(token);
    main->settle();
}

// "Start ride" starts the ride at its first click, also after a course was chosen.
TEST_F(RideInputJourneyTest, StartRideStartsAtTheFirstClick)
{
    ASSERT_NO_FATAL_FAILURE(openCourseStep());
    const auto courses = courseCardsOverTheLibrary(*main, false);
    ASSERT_FALSE(courses.empty());
    click(("courseCard_" + courses.front()).c_str());
    ride(0.5);

    click("startRide");
    EXPECT_TRUE(logic->rideLayer()->showingActiveRide());
    EXPECT_FALSE(shows("courseStep"));
    ride(4);
    EXPECT_EQ(model->activeRide().status(), ActiveRideController::Status::active);
    EXPECT_EQ(model->activeRide().session() ? model->activeRide().session()->routeID : std::nullopt, std::optional(courses.front()));
}

} // namespace
} // namespace tarvik::testing
