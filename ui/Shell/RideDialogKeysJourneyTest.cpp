// The ride's keys after each dialog the ride screen raises, over the real home, offscreen and in
// virtual time, with the demo trainer and the local backend: whichever way the dialog closes (its
// button, Escape, a click beside it), Space, M and N act on the ride again, Tab steps onto the
// ride's controls and Escape puts the ride away. Every key and click goes through the window, as
// the rider's do.

#include "Home/DesktopHomeLogic.h"
#include "Home/HomeRideLayer.h"
#include "JourneyFixture.h"
#include "MainWindowQuit.h"

#include "Controller/DesktopControllerNavigator.h"
#include "Controller/testing/DesktopControllerNavigatorInternals.h"
#include "account/client/DesktopLinkOpener.h"
#include "testing/ManualScheduler.h"
#include "app/DesktopAppDelegate.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/hud/live/RideHUDModel.h"
#include "ride/hud/live/RideStageModel.h"
#include "ride/start/RideExecutionModel.h"

#include <QQuickWindow>
#include <QTest>

namespace tarvik::testing {
namespace {

class RideDialogKeysJourney : public ::testing::Test, protected SignedInRiderApp {
protected:
    RideDialogKeysJourney() : SignedInRiderApp({.folder = "ride-dialog-keys-"}) {}
    void SetUp() override
    {
        rememberDemoTrainer();
        DesktopAppDelegate::Seams seams;
        seams.terminate = [this] { ++terminations; };
        seams.confirmQuitWithoutShell = [] { return true; };
        seams.clock = accounts.scheduler;
        delegate = std::make_unique<DesktopAppDelegate>(seams);
        appDelegate = delegate.get();
        delegate->setAccounts(&makeAccounts());
        signIn();
        quitOnClose = std::make_unique<MainWindowQuit>(*delegate, main->window());
    }
    void TearDown() override
    {
        DesktopLinkOpener::shared().resetOpener();
        DesktopLinkOpener::shared().dismiss();
        quitOnClose.reset();
        main.reset();
        delegate.reset();
    }

    void ride(double seconds) { run(seconds, 2.0); }
    RideExecutionModel* screen() const { return logic->rideLayer()->rideScreen(); }
    RideHUDModel* hud() const { return screen() ? screen()->hud() : nullptr; }
    RideStageModel* stage() const { return screen() ? screen()->stage() : nullptr; }
    bool paused() const { return model->activeRide().state() && model->activeRide().state()->isPaused; }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(main->window(), key, modifiers);
        main->settle();
    }
    void clickAt(QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(main->window(), button, Qt::NoModifier, at.toPoint());
        main->settle();
    }
    static QPointF centreOf(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); }
    // A point of the world clear of the display's cards and controls.
    QPointF world() const { return QPointF(main->window()->width() / 2.0, main->window()->height() / 3.0); }

    // A free ride from the library's Today row, on the demo trainer.
    void startRide()
    {
        click("startFreeRide");
        ASSERT_TRUE(shows("courseStep"));
        ride(0.5);
        click("startRide");
        ASSERT_TRUE(logic->rideLayer()->showingActiveRide());
        ride(5);
        ASSERT_EQ(model->activeRide().status(), ActiveRideController::Status::active);
        ASSERT_TRUE(shows("ride.hudLayer"));
        ASSERT_NE(hud(), nullptr);
    }

    // The ride's own keys act: Space pauses and resumes, M shows the map and the world again, N
    // turns the light and back.
    void expectKeysAct()
    {
        ride(0.5);
        ASSERT_TRUE(logic->rideLayer()->showingActiveRide());
        ASSERT_FALSE(paused());
        press(Qt::Key_Space);
        EXPECT_TRUE(paused()) << "Space";
        press(Qt::Key_Space);
        EXPECT_FALSE(paused()) << "Space again";
        ASSERT_EQ(stage()->viewText().toStdString(), "world");
        press(Qt::Key_M);
        EXPECT_EQ(stage()->viewText().toStdString(), "map") << "M";
        press(Qt::Key_M);
        EXPECT_EQ(stage()->viewText().toStdString(), "world") << "M again";
        const bool night = hud()->worldNight();
        press(Qt::Key_N);
        EXPECT_NE(hud()->worldNight(), night) << "N";
        press(Qt::Key_N);
        EXPECT_EQ(hud()->worldNight(), night) << "N again";
    }

    // Ctrl+Q asks "Done for today?" over the ride.
    void askQuit()
    {
        press(Qt::Key_Q, Qt::ControlModifier);
        ASSERT_TRUE(shows("quitDialog"));
    }
    // The display's "End ride" asks how the ride ends.
    void askEnd()
    {
        click("ride.end");
        ASSERT_TRUE(screen()->endPrompt());
    }

    std::unique_ptr<DesktopAppDelegate> delegate;
    std::unique_ptr<MainWindowQuit> quitOnClose;
    int terminations = 0;
};

// The ride over the home is the controller's layer: however far a rider on the bike pushes the
// trainer's buttons, the ring moves among the ride's controls only, never the home's tabs and
// cards beneath.
TEST_F(RideDialogKeysJourney, TheControllerReachesOnlyTheRideOverTheHome)
{
    ASSERT_NO_FATAL_FAILURE(startRide());
    QQuickItem* layer = main->visibleItem("rideLayer");
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(main->item("tabLibrary"), nullptr);
    ASSERT_TRUE(main->item("tabLibrary")->isVisible()) << "the home's tabs are there beneath";
    auto navigatorClock = std::make_shared<ManualScheduler>();
    QQuickWindow* window = main->window();
    DesktopControllerNavigator navigator(navigatorClock, [window] { return window; });
    int reached = 0;
    const ControllerNavigation pushes[] = {ControllerNavigation::right, ControllerNavigation::up, ControllerNavigation::left};
    for (int i = 0; i < 12; ++i) {
        navigator.receive(pushes[i % 3]);
        navigatorClock->runDue();
        navigatorClock->advance(0.05);
        main->settle();
        QQuickItem* item = DesktopControllerNavigatorInternals::focusedItem(navigator);
        if (!item)
            continue;
        ++reached;
        EXPECT_TRUE(layer->isAncestorOf(item)) << item->objectName().toStdString();
    }
    EXPECT_GT(reached, 0) << "the ride has controls to reach";
    navigator.hide();
}

TEST_F(RideDialogKeysJourney, TheRideTakesItsKeysBackWhicheverWayTheQuitQuestionCloses)
{
    ASSERT_NO_FATAL_FAILURE(startRide());
    // Tab steps onto the display's first item; a click on the world gives the keys back.
    press(Qt::Key_Tab);
    ASSERT_TRUE(hud()->keyboardNavigation());
    QQuickItem* first = main->window()->activeFocusItem();
    clickAt(world());
    ASSERT_FALSE(hud()->keyboardNavigation());

    ASSERT_NO_FATAL_FAILURE(askQuit());
    click("quitKeepRiding");
    ASSERT_FALSE(shows("quitDialog"));
    {
        SCOPED_TRACE("after \"Keep riding\"");
        expectKeysAct();
    }

    ASSERT_NO_FATAL_FAILURE(askQuit());
    press(Qt::Key_Escape);
    ASSERT_FALSE(shows("quitDialog"));
    {
        SCOPED_TRACE("after Escape");
        expectKeysAct();
    }

    ASSERT_NO_FATAL_FAILURE(askQuit());
    clickAt(QPointF(40, main->window()->height() / 2.0));
    ASSERT_FALSE(shows("quitDialog"));
    {
        SCOPED_TRACE("after a click on the dimmed cover");
        expectKeysAct();
    }

    // Tab steps onto the display's first item again, as before the question; a click on the world
    // gives the keys back to the display.
    ASSERT_NO_FATAL_FAILURE(askQuit());
    click("quitKeepRiding");
    press(Qt::Key_Tab);
    EXPECT_TRUE(hud()->keyboardNavigation());
    EXPECT_EQ(main->window()->activeFocusItem(), first);
    clickAt(world());
    EXPECT_FALSE(hud()->keyboardNavigation());
    {
        SCOPED_TRACE("after Tab and a click on the world");
        expectKeysAct();
    }

    // Escape puts the ride away behind the library.
    press(Qt::Key_Escape);
    EXPECT_FALSE(logic->rideLayer()->showingActiveRide());
    EXPECT_EQ(terminations, 0);
}

TEST_F(RideDialogKeysJourney, TheRideTakesItsKeysBackWhicheverWayTheEndQuestionCloses)
{
    ASSERT_NO_FATAL_FAILURE(startRide());

    ASSERT_NO_FATAL_FAILURE(askEnd());
    click("endRideChoice_keepRiding");
    ASSERT_FALSE(screen()->endPrompt());
    {
        SCOPED_TRACE("after \"Keep riding\"");
        expectKeysAct();
    }

    ASSERT_NO_FATAL_FAILURE(askEnd());
    press(Qt::Key_Escape);
    ASSERT_FALSE(screen()->endPrompt());
    {
        SCOPED_TRACE("after Escape");
        expectKeysAct();
    }

    ASSERT_NO_FATAL_FAILURE(askEnd());
    clickAt(QPointF(40, main->window()->height() / 2.0));
    ASSERT_FALSE(screen()->endPrompt());
    {
        SCOPED_TRACE("after a click on the dimmed stage");
        expectKeysAct();
    }

    // The quit question over the end question: both closed, the keys are the ride's.
    ASSERT_NO_FATAL_FAILURE(askEnd());
    ASSERT_NO_FATAL_FAILURE(askQuit());
    click("quitKeepRiding");
    ASSERT_FALSE(shows("quitDialog"));
    ASSERT_TRUE(screen()->endPrompt());
    click("endRideChoice_keepRiding");
    {
        SCOPED_TRACE("after the quit question over the end question");
        expectKeysAct();
    }
}

// The card and preset menus, the view panel and the window's own menus.
TEST_F(RideDialogKeysJourney, TheRideTakesItsKeysBackAfterItsMenusAndPanels)
{
    ASSERT_NO_FATAL_FAILURE(startRide());

    QQuickItem* card = main->visibleItem("cardMenuArea");
    ASSERT_NE(card, nullptr);
    auto* cardMenu = card->property("menu").value<QObject*>();
    ASSERT_NE(cardMenu, nullptr);
    clickAt(centreOf(card), Qt::RightButton);
    ASSERT_TRUE(cardMenu->property("opened").toBool());
    press(Qt::Key_Escape);
    ASSERT_FALSE(cardMenu->property("opened").toBool());
    {
        SCOPED_TRACE("after a card's menu closed with Escape");
        expectKeysAct();
    }
    clickAt(centreOf(card), Qt::RightButton);
    ASSERT_TRUE(cardMenu->property("opened").toBool());
    clickAt(world());
    ASSERT_FALSE(cardMenu->property("opened").toBool());
    {
        SCOPED_TRACE("after a card's menu closed with a click beside it");
        expectKeysAct();
    }

    click("ride.view");
    ASSERT_TRUE(hud()->viewPanelOpen());
    press(Qt::Key_Escape);
    ASSERT_FALSE(hud()->viewPanelOpen());
    {
        SCOPED_TRACE("after the view panel");
        expectKeysAct();
    }

    // The menu bar's View menu, opened on its title and closed with Escape.
    auto* bar = main->window()->property("menuBar").value<QQuickItem*>();
    ASSERT_NE(bar, nullptr);
    QQuickItem* view = nullptr;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* under) {
        for (auto* child : under->childItems()) {
            if (child->inherits("QQuickMenuBarItem") && child->property("text").toString() == QStringLiteral("View"))
                view = child;
            walk(child);
        }
    };
    walk(bar);
    ASSERT_NE(view, nullptr);
    main->click(view);
    auto* viewMenu = view->property("menu").value<QObject*>();
    ASSERT_TRUE(viewMenu && viewMenu->property("opened").toBool());
    press(Qt::Key_Escape);
    ASSERT_FALSE(viewMenu->property("opened").toBool());
    {
        SCOPED_TRACE("after the window's View menu");
        expectKeysAct();
    }
}

// A link the desktop could not open (Help's page, a share) shows its address over the ride;
// closed with its button or Escape, the keys are the ride's again.
TEST_F(RideDialogKeysJourney, TheRideTakesItsKeysBackAfterAnUnopenedLink)
{
    DesktopLinkOpener::shared().setOpener([](const QUrl&) { return false; });
    ASSERT_NO_FATAL_FAILURE(startRide());

    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "closed with Escape" : "closed with its button");
        DesktopLinkOpener::shared().open(QUrl(QStringLiteral("https://tarvik.app/help/")));
        main->settle();
        ASSERT_NE(main->visibleItem("unopenedLink"), nullptr);
        if (escape)
            press(Qt::Key_Escape);
        else
            click("unopenedLinkClose");
        ASSERT_EQ(main->visibleItem("unopenedLink"), nullptr);
        expectKeysAct();
    }
}

// Without a ride the closed question takes no key either: Return after "Cancel" quits nothing,
// and the keys are the search field's again, where the rider was typing.
TEST_F(RideDialogKeysJourney, AClosedQuitQuestionTakesNoKey)
{
    click("librarySearchInput");
    main->type("Tem");
    ASSERT_EQ(main->text("librarySearchInput").toStdString(), "Tem");
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "closed with Escape" : "closed with \"Cancel\"");
        ASSERT_NO_FATAL_FAILURE(askQuit());
        EXPECT_EQ(main->text("quitKeepRidingTitle").toStdString(), "Cancel");
        if (escape)
            press(Qt::Key_Escape);
        else
            click("quitKeepRiding");
        ASSERT_FALSE(shows("quitDialog"));
        press(Qt::Key_Return);
        press(Qt::Key_Space);
        EXPECT_EQ(terminations, 0);
        EXPECT_FALSE(shows("quitDialog"));
    }
    main->type("po");
    EXPECT_EQ(main->text("librarySearchInput").toStdString(), "Tem  po");
}

} // namespace
} // namespace tarvik::testing
