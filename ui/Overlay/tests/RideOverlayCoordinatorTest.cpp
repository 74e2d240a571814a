/*
 * Runs the coordinator against a scheduler that moves only when told to, so polls, announcements
 * and redraw delays come out the same each time. A test sets the ride, the app's focus or the
 * pointer in the rig, advances a quarter of a second for the next poll, and looks at the state,
 * the panel's window or the stored settings. Setters of the coordinator act at once and need no
 * advance. The pixel values expected assume a first display 1920 wide with a second, named "side",
 * to its right.
 */
#include "OverlayFixture.h"
#include "RideOverlayCoordinator.h"
#include "RideOverlayFaceValues.h"

#include "Shell/DeskNotifications.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"

#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// A coordinator on virtual time over a ride the test holds, with the app's focus and the
// pointer in the test's hands.
struct Rig {
    // The seams hold this object's address and read its members at each call, so a test steers the
    // coordinator by plain assignment.
    Rig(bool normalWindow = false)
    {
        testing::overlayApplication();
        RideOverlayCoordinator::Seams seams;
        seams.isAppActive = [this] { return appActive; };
        seams.pointer = [this] { return pointer; };
        seams.normalWindow = normalWindow;
        overlay = std::make_unique<RideOverlayCoordinator>(store, scheduler, seams);
    }
    // Starting polls once at once, so the ride is known before time advances. The panel stays
    // hidden as long as the app counts as active.
    void ride()
    {
        overlay->start([this] { return current; });
    }
    // The panel may be null before it is first needed, which counts as not shown.
    bool shown() const { return overlay->panel() && overlay->panel()->isVisible(); }
    // The app leaves the front: the activation notification redraws.
    void leaveApp()
    {
        appActive = false;
        overlay->render();
    }

    // The coordinator is declared last and so destroyed first, while the scheduler, the store and
    // the values its lambdas read still exist.
    ManualScheduler scheduler;
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    bool appActive = true;
    // Off every display, so no test hovers over the panel by accident.
    QPointF pointer {-500, -500};
    std::optional<RideOverlaySnapshot> current = testing::sampleRide();
    std::unique_ptr<RideOverlayCoordinator> overlay;
};

TEST(RideOverlayCoordinator, ShowsOnlyWhileARideRunsAndTheAppIsNotInFront)
{
    Rig rig;
    rig.ride();
    rig.scheduler.advance(0.25);
    EXPECT_FALSE(rig.shown()) << "the rider looks at the app itself";
    rig.leaveApp();
    EXPECT_TRUE(rig.shown());
    // An empty ride from the provider means that it ended; polling goes on, so a later ride brings
    // the panel back without a new start.
    rig.current.reset();
    rig.scheduler.advance(0.25);
    EXPECT_FALSE(rig.shown()) << "the overlay goes with the ride";
    rig.current = testing::sampleRide();
    rig.scheduler.advance(0.25);
    EXPECT_TRUE(rig.shown());
    rig.overlay->setVisible(false);
    // Takes effect without a poll, and the choice is stored in the same call.
    EXPECT_FALSE(rig.shown());
    EXPECT_EQ(rig.store->read("overlay.visible"), "false");
}

TEST(RideOverlayCoordinator, TheOpenTrayMenuShowsItOverTheApp)
{
    Rig rig;
    rig.ride();
    ASSERT_FALSE(rig.shown());
    rig.overlay->setIsMenuOpen(true);
    EXPECT_TRUE(rig.shown());
    rig.overlay->setIsMenuOpen(false);
    EXPECT_FALSE(rig.shown());
}

// The spy is attached after the start, so the first drawing is not counted and the four equal
// snapshots that follow must give none.
TEST(RideOverlayCoordinator, PollsFourTimesASecondAndRedrawsOnlyOnAChange)
{
    Rig rig;
    int polls = 0;
    rig.overlay->start([&] {
        ++polls;
        return rig.current;
    });
    QSignalSpy redraws(rig.overlay.get(), &RideOverlayCoordinator::stateChanged);
    rig.scheduler.advance(1.0);
    EXPECT_EQ(polls, 5); // at once, then every 0.25 s
    EXPECT_EQ(redraws.count(), 0);
    // Changing one reading makes the next snapshot differ from the last, which is one redraw.
    rig.current->power = 230;
    rig.scheduler.advance(0.25);
    EXPECT_EQ(redraws.count(), 1);
    EXPECT_EQ(rig.overlay->state().snapshot->power, 230);
}

// The trainer's samples and the ride's seconds come at their own moments; the panel rolls its
// numbers once a second: a change of readings alone waits for the next second's redraw (at most
// a second after the last), while the state, and so the tray, has it at once.
TEST(RideOverlayCoordinator, ThePanelTakesTheReadingsAloneOnceASecond)
{
    Rig rig;
    rig.ride();
    rig.leaveApp();
    ASSERT_TRUE(rig.shown());
    // The panel's texts are read from the face set on the QML root, because the coordinator's
    // state can be ahead of what the panel shows.
    QQuickItem* root = rig.overlay->panel()->rootObject();
    const auto shownPower = [root] { return root->property("face").value<RideOverlayFaceValues>().power; };
    const auto shownClock = [root] { return root->property("face").value<RideOverlayFaceValues>().clock; };
    EXPECT_EQ(shownPower(), "212");

    // A sample a quarter of a second after the redraw: the state has it, the panel not yet.
    rig.current->power = 230;
    rig.scheduler.advance(0.25);
    EXPECT_EQ(rig.overlay->state().snapshot->power, 230);
    EXPECT_EQ(shownPower(), "212");
    // The ride's next second brings it along with the clock.
    rig.current->elapsed += 1;
    // The step's 470 s become 469, which reads 7:49. The held 230 W goes out with this redraw,
    // half a second after the start.
    rig.current->remaining -= 1;
    rig.scheduler.advance(0.25);
    EXPECT_EQ(shownPower(), "230");
    EXPECT_EQ(shownClock(), "7:49");

    // Without a new second (a paused clock), held readings show a second after the last redraw.
    rig.current->power = 240;
    // The last redraw was at 0.5 s. At 1.0 s the new value is still held; at 1.5 s the full second
    // has passed and 240 appears.
    rig.scheduler.advance(0.5);
    EXPECT_EQ(shownPower(), "230");
    rig.scheduler.advance(0.5);
    EXPECT_EQ(shownPower(), "240");

    // Anything else than the readings shows at the next poll.
    rig.scheduler.advance(0.25);
    // Only half a second after the last redraw, but a lost trainer is more than a reading, so it
    // does not wait.
    rig.current->disconnected = true;
    rig.current->power.reset();
    rig.scheduler.advance(0.25);
    EXPECT_EQ(shownPower(), QString::fromUtf8("\u2014"));
}

TEST(RideOverlayCoordinator, APauseIsAnnouncedForFiveSecondsOfVirtualTime)
{
    Rig rig;
    rig.ride();
    rig.current->paused = true;
    rig.scheduler.advance(0.25);
    EXPECT_EQ(rig.overlay->state().announcement, "Ride paused");
    // The announcement began at the poll just before. This brings it to 4.75 s, still showing; the
    // next quarter completes the five seconds and clears it, though the ride stays paused.
    rig.scheduler.advance(4.75);
    EXPECT_EQ(rig.overlay->state().announcement, "Ride paused");
    rig.scheduler.advance(0.25);
    EXPECT_FALSE(rig.overlay->state().announcement);
}

TEST(RideOverlayCoordinator, StopHidesAndClearsAndAStartWhileRunningIsIgnored)
{
    Rig rig;
    rig.ride();
    rig.leaveApp();
    ASSERT_TRUE(rig.shown());
    bool otherAsked = false;
    // The second provider must never be asked: the running one stays until stop().
    rig.overlay->start([&] {
        otherAsked = true;
        return std::optional<RideOverlaySnapshot>();
    });
    rig.scheduler.advance(0.5);
    EXPECT_FALSE(otherAsked);
    rig.overlay->stop();
    EXPECT_FALSE(rig.shown());
    EXPECT_FALSE(rig.overlay->state().snapshot);
    // No timer may stay behind, or a stopped coordinator would go on asking the provider. A second
    // stop changes nothing.
    EXPECT_EQ(rig.scheduler.pendingCount(), 0u);
    rig.overlay->stop();
    EXPECT_FALSE(rig.shown());
}

TEST(RideOverlayCoordinator, TheCardStartsTopRightAndKeepsWhereTheRiderPutItPerMode)
{
    Rig rig;
    rig.overlay->setMode(OverlayMode::corner);
    rig.ride();
    rig.leaveApp();
    ASSERT_TRUE(rig.shown());
    QQuickView* panel = rig.overlay->panel();
    // The window ends 12 short of the right edge of a display 1920 wide, and 8 below the top: x is
    // 1908 - 404 = 1504.
    EXPECT_EQ(panel->geometry(), QRect(1908 - 404, 8, 404, 258));
    EXPECT_EQ(rig.store->read("overlay.screen"), "desktop");

    panel->setPosition(100, 600); // the rider drags it
    QCoreApplication::processEvents();
    // The position is stored relative to that inset, not to the desktop: 100 - 12 = 88 and 600 - 8
    // = 592. The key holds both display and mode, which is why the bar does not inherit the card's
    // place.
    EXPECT_EQ(rig.store->read("overlay.position.desktop.corner"), "[88,592]");
    rig.overlay->setMode(OverlayMode::top);
    EXPECT_NE(panel->position(), QPoint(100, 600));
    rig.overlay->setMode(OverlayMode::corner);
    EXPECT_EQ(panel->position(), QPoint(100, 600));

    rig.overlay->resetPosition();
    // Back to the starting place, not to the last one saved.
    EXPECT_EQ(panel->position(), QPoint(1908 - 404, 8));
}

TEST(RideOverlayCoordinator, ASizeChangeKeepsTheCornerNearestTheDisplaysCorner)
{
    Rig rig;
    rig.overlay->setMode(OverlayMode::corner);
    rig.ride();
    rig.leaveApp();
    QQuickView* panel = rig.overlay->panel();
    const QRect topRight = panel->geometry();
    // Near the top right, the top and right edges stay and the card grows to the left and down.
    // The width is 404 × 1.2 = 484.8, rounded to 485.
    rig.overlay->setScale(1.2);
    EXPECT_EQ(rig.store->read("overlay.scale"), "1.2");
    EXPECT_EQ(panel->geometry().right(), topRight.right());
    EXPECT_EQ(panel->geometry().top(), topRight.top());
    EXPECT_EQ(panel->width(), 485);

    // Now the lower left is nearest, so the left and bottom edges must stay while the style
    // changes the size.
    panel->setPosition(20, 700);
    rig.overlay->setCornerStyle(OverlayCornerStyle::compact);
    EXPECT_EQ(panel->geometry().left(), 20);
    // The height before the change is 258 × 1.2 = 309.6, rounded to 310. QRect's bottom is the
    // last row inside, hence the - 1.
    EXPECT_EQ(panel->geometry().bottom(), 700 + 310 - 1);
    EXPECT_EQ(rig.store->read("overlay.corner.style"), "compact");
}

TEST(RideOverlayCoordinator, TheTopBarHangsFromTheMiddleOfTheTopEdgeAndGrows)
{
    Rig rig;
    rig.ride();
    rig.leaveApp();
    QQuickView* panel = rig.overlay->panel();
    ASSERT_TRUE(rig.shown());
    // The middle of the display is at 960, but the window is not centred on it by its width: 164
    // of the 344 lie to the left and 180 to the right.
    EXPECT_EQ(panel->geometry(), QRect(960 - 164, 0, 344, 28));

    rig.current->paused = true; // an announcement grows the bar for its five seconds
    rig.scheduler.advance(0.25);
    EXPECT_EQ(panel->height(), 68);
    // The ride is still paused here; the bar shrinks because the announcement has run out.
    rig.scheduler.advance(5.0);
    EXPECT_EQ(panel->height(), 28);

    rig.pointer = QPointF(960, 10); // resting on the middle: the detail
    rig.scheduler.advance(0.25);
    EXPECT_TRUE(rig.overlay->hovering());
    EXPECT_EQ(panel->height(), 98);
    // Below the resting bar's 28 but within the grown 98. Hovering is judged by the bar's present
    // size, otherwise it would close under the pointer.
    rig.pointer = QPointF(820, 60); // still over the grown bar
    rig.scheduler.advance(0.25);
    EXPECT_TRUE(rig.overlay->hovering());
    rig.pointer = QPointF(400, 400);
    rig.scheduler.advance(0.25);
    EXPECT_FALSE(rig.overlay->hovering());
    EXPECT_EQ(panel->height(), 28);

    // The same x as before, but now the bar is at rest, and there only its middle opens the
    // detail. What a point means depends on the state the bar is already in.
    rig.pointer = QPointF(820, 10); // over a side of the bar: it steps aside, fading its view
    rig.scheduler.advance(0.25);
    EXPECT_TRUE(rig.overlay->steppingAside());
    EXPECT_TRUE(panel->rootObject()->property("steppedAside").toBool());
    // The fading is done by the QML root through its property; the window's own opacity must stay
    // untouched.
    EXPECT_EQ(panel->opacity(), 1.0);
    rig.pointer = QPointF(400, 400);
    rig.scheduler.advance(0.25);
    EXPECT_FALSE(panel->rootObject()->property("steppedAside").toBool());
}

TEST(RideOverlayCoordinator, TheWindowIsAFramelessToolAboveOthersThatTakesNoFocus)
{
    Rig rig;
    rig.overlay->setMode(OverlayMode::corner);
    rig.ride();
    rig.leaveApp();
    // Read anew at each call, since the lock and the mode change the flags of the window.
    const auto flags = [&] { return rig.overlay->panel()->flags(); };
    for (auto flag : {Qt::Tool, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::WindowDoesNotAcceptFocus})
        EXPECT_TRUE(flags().testFlag(flag)) << flag;
    EXPECT_FALSE(flags().testFlag(Qt::WindowTransparentForInput));
    rig.overlay->setLocked(true);
    EXPECT_TRUE(flags().testFlag(Qt::WindowTransparentForInput)) << "click-through";
    rig.overlay->setLocked(false);
    // The card was unlocked just before, so the bar lets clicks through by its mode alone.
    rig.overlay->setMode(OverlayMode::top);
    EXPECT_TRUE(flags().testFlag(Qt::WindowTransparentForInput)) << "the bar never takes the mouse";
    EXPECT_TRUE(rig.shown());
    // The value is kept although the bar does not use it. Back in the corner it applies, raised
    // from 0.3 to the lower limit of 0.65.
    rig.overlay->setOpacity(0.3);
    EXPECT_EQ(rig.overlay->panel()->opacity(), 1.0) << "the bar ignores the card's opacity";
    rig.overlay->setMode(OverlayMode::corner);
    EXPECT_DOUBLE_EQ(rig.overlay->panel()->opacity(), 0.65);
}

TEST(RideOverlayCoordinator, OnWaylandItIsAnOrdinaryWindow)
{
    // The ordinary window is chosen by this seam alone, so the test needs no Wayland session.
    Rig rig(true);
    rig.ride();
    rig.leaveApp();
    ASSERT_TRUE(rig.shown());
    const auto flags = rig.overlay->panel()->flags();
    // The whole type is compared, because Qt::Tool contains the bit of Qt::Window and testing that
    // flag alone would pass for both.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
    EXPECT_FALSE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(rig.overlay->normalWindow());
}

TEST(RideOverlayCoordinator, ADisplayIsChosenByItsNameAndAnUnknownOneChangesNothing)
{
    Rig rig;
    rig.overlay->setMode(OverlayMode::corner);
    rig.ride();
    rig.leaveApp();
    ASSERT_EQ(rig.overlay->screens().size(), 2);
    EXPECT_EQ(RideOverlayCoordinator::screenTitle(rig.overlay->screens()[1]), QString::fromUtf8("side · 1280 × 1024"));
    rig.overlay->chooseDisplay(QStringLiteral("side"));
    EXPECT_EQ(rig.overlay->selectedScreen(), QStringLiteral("side"));
    EXPECT_EQ(rig.store->read("overlay.screen"), "side");
    // The same place on the second display, which begins at x = 1920 and is 1280 wide: 12 from its
    // right edge and 8 from its top.
    EXPECT_EQ(rig.overlay->panel()->geometry(), QRect(1920 + 1268 - 404, 8, 404, 258));
    // A name that matches no display leaves the choice as it was.
    rig.overlay->chooseDisplay(QStringLiteral("unplugged"));
    EXPECT_EQ(rig.overlay->selectedScreen(), QStringLiteral("side"));
}

TEST(RideOverlayCoordinator, ReturningToTheRideTellsTheHomePage)
{
    Rig rig;
    // The request goes through the object shared by the whole process, so the spy is attached
    // right before the call and counts from there.
    QSignalSpy asked(&DeskNotifications::shared(), &DeskNotifications::returnToVelmoraRide);
    rig.overlay->returnToRide();
    EXPECT_EQ(asked.count(), 1);
}

TEST(RideOverlayCoordinator, SettingsAreReadOnceAtTheStart)
{
    testing::overlayApplication();
    ManualScheduler scheduler;
    auto store = std::make_shared<InMemoryKeyValueStore>();
    // Written before the coordinator is built, because its constructor reads them.
    store->write("overlay.mode", "corner");
    store->write("overlay.opacity", "0.1");
    store->write("overlay.locked", "true");
    RideOverlayCoordinator overlay(store, scheduler);
    EXPECT_EQ(overlay.mode(), OverlayMode::corner);
    // The stored 0.1 is raised to the same lower limit as a value set by the rider.
    EXPECT_EQ(overlay.opacity(), 0.65);
    EXPECT_TRUE(overlay.locked());
    // Nothing is stored for this one, so the default holds: visible.
    EXPECT_TRUE(overlay.visible());
}

// Answered from the present focus and setting at each call, without a ride, a poll or a redraw.
// With the app away, the overlay's setting decides between "hud" and "hidden".
TEST(RideOverlayCoordinator, RidePresenceHearsWhereTheRiderLooks)
{
    Rig rig;
    EXPECT_EQ(rig.overlay->focus(), "app");
    rig.appActive = false;
    EXPECT_EQ(rig.overlay->focus(), "hud");
    rig.overlay->setVisible(false);
    EXPECT_EQ(rig.overlay->focus(), "hidden");
}

} // namespace
} // namespace tarvik
