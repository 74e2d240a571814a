/*
 * Checks the tray menu and title through a real coordinator on virtual time, with an in-memory
 * store for the settings. A test changes the ride or triggers an entry, lets the poll and the
 * waiting events run, and then reads the entries' texts again. Entries are found by their exact
 * text, so a changed wording fails here.
 */
#include "OverlayFixture.h"
#include "RideMenuBarExtra.h"
#include "RideOverlayCoordinator.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "Overlay/testing/RideMenuBarExtraInternals.h"

#include <QAction>
#include <QMenu>
#include <QQuickView>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Separators are left out, so expected lists hold only entries with a text, in menu order.
QStringList titles(QMenu* menu)
{
    QStringList all;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            all << action->text();
    }
    return all;
}

// Null when no entry has exactly this text. Look an entry up again after each change, since its
// text can carry a value: "Size  100%" becomes "Size  120%".
QAction* action(QMenu* menu, const QString& text)
{
    for (QAction* candidate : menu->actions()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

// The coordinator asks for the ride through a lambda that reads the member, so a test changes it
// in place and calls settle(). The lambda holds this object's address, so a Tray must stay where
// it was made.
struct Tray {
    Tray()
    {
        testing::overlayApplication();
        RideOverlayCoordinator::Seams seams;
        // With the app in front the panel stays hidden, so what shows it in these tests is the
        // open menu.
        seams.isAppActive = [] { return true; };
        seams.normalWindow = false;
        overlay = std::make_unique<RideOverlayCoordinator>(store, scheduler, seams);
        extra = std::make_unique<RideMenuBarExtra>(overlay.get());
        overlay->start([this] { return ride; });
        settle();
    }
    void settle()
    {
        // One poll interval: the coordinator takes the changed ride, and then the waiting events
        // are delivered.
        scheduler.advance(0.25);
        QCoreApplication::processEvents();
    }
    QMenu* menu() const { return extra->menu(); }

    // Members go in reverse order, so the tray item is destroyed before the coordinator it points
    // to, and the coordinator before the ride, store and scheduler it uses.
    ManualScheduler scheduler;
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    std::optional<RideOverlaySnapshot> ride;
    std::unique_ptr<RideOverlayCoordinator> overlay;
    std::unique_ptr<RideMenuBarExtra> extra;
};

// Built without a coordinator, the menu has just the entries that need none. It exists even though
// show() reports failure.
TEST(RideMenuBarExtra, ADesktopWithoutATrayGetsNoItemAndNoError)
{
    testing::overlayApplication();
    RideMenuBarExtra extra;
    EXPECT_FALSE(extra.show());
    EXPECT_FALSE(RideMenuBarExtraInternals::isShown(extra));
    EXPECT_EQ(extra.title(), QStringLiteral("tarvik"));
    ASSERT_NE(extra.menu(), nullptr);
    EXPECT_EQ(titles(extra.menu()), (QStringList {"Open tarvik", "Submit Feedback…", "Quit tarvik"}));
    EXPECT_EQ(RideMenuBarExtra::mark().availableSizes().value(0), QSize(36, 36));
}

TEST(RideMenuBarExtra, WithoutARideItOffersTheSettingsAndOpensTheApp)
{
    Tray tray;
    EXPECT_EQ(tray.extra->title(), "tarvik");
    EXPECT_EQ(titles(tray.menu()), (QStringList {"tarvik", "No ride in progress", "Corner", "Notch", "Off", "Display",
                                                 "Open tarvik", "Submit Feedback…", "Quit tarvik"}));
    EXPECT_TRUE(action(tray.menu(), "Notch")->isChecked()) << "the top bar is the first layout";
    EXPECT_EQ(action(tray.menu(), "Quit tarvik")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
}

TEST(RideMenuBarExtra, DuringARideItsTitleAndHeaderFollowTheRide)
{
    Tray tray;
    tray.ride = testing::sampleRide();
    tray.settle();
    EXPECT_EQ(tray.extra->title(), "Riding at 212 W");
    const QStringList during = titles(tray.menu());
    // The time left is the whole ride's, not the step's: 1200 - 430 = 770 s, or 12:50, while the
    // step has 470 s to go.
    EXPECT_EQ(during.mid(0, 5), (QStringList {"Ride in progress", QString::fromUtf8("Sweet spot 2 × 10  ·  12:50 left"),
                                              "Power  212 W", "Heart rate  141 bpm", "Cadence  90 rpm"}));
    EXPECT_TRUE(during.contains("Back to ride"));
    EXPECT_FALSE(during.contains("Open tarvik"));

    tray.ride->power = 230;
    // A missing reading keeps its line, with a dash for the number.
    tray.ride->heartRate.reset();
    tray.settle();
    EXPECT_EQ(tray.extra->title(), "Riding at 230 W");
    EXPECT_TRUE(titles(tray.menu()).contains(QString::fromUtf8("Heart rate  \u2014 bpm")));

    tray.ride->paused = true;
    tray.settle();
    // The pause takes the title's place although a power reading is still there.
    EXPECT_EQ(tray.extra->title(), "Ride paused");
    tray.ride.reset();
    tray.settle();
    EXPECT_EQ(tray.extra->title(), "tarvik");
    EXPECT_TRUE(titles(tray.menu()).contains("No ride in progress"));
}

TEST(RideMenuBarExtra, TheCornerLayoutBringsItsSettings)
{
    Tray tray;
    action(tray.menu(), "Corner")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(tray.overlay->mode(), OverlayMode::corner);
    // This is the rider's setting, not whether a panel is on screen: there is no ride here, yet it
    // is true.
    EXPECT_TRUE(tray.overlay->visible());
    const QStringList corner = titles(tray.menu());
    for (const char* wanted : {"Style", "Click-through", "Size  100%", "Opacity  100%", "Reset position", "Display"})
        EXPECT_TRUE(corner.contains(wanted)) << wanted;

    QMenu* sizes = action(tray.menu(), "Size  100%")->menu();
    ASSERT_NE(sizes, nullptr);
    // The ends of the choice of sizes; a percentage becomes a factor, so 120% sets a scale of 1.2.
    EXPECT_EQ(titles(sizes).front(), "60%");
    EXPECT_EQ(titles(sizes).back(), "140%");
    action(sizes, "120%")->trigger();
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(tray.overlay->scale(), 1.2);
    EXPECT_TRUE(titles(tray.menu()).contains("Size  120%"));

    action(tray.menu(), "Click-through")->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(tray.overlay->locked());

    action(tray.menu(), "Off")->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(tray.overlay->visible());
    EXPECT_EQ(tray.overlay->mode(), OverlayMode::corner) << "off keeps the layout for next time";
    EXPECT_FALSE(titles(tray.menu()).contains("Style"));
    EXPECT_TRUE(titles(tray.menu()).contains("Display")) << "with two displays, in every layout";
}

TEST(RideMenuBarExtra, TheOpenMenuShowsTheOverlayOverTheApp)
{
    Tray tray;
    tray.ride = testing::sampleRide();
    tray.settle();
    // The panel can still be null at this point, which counts as not shown.
    ASSERT_FALSE(tray.overlay->panel() && tray.overlay->panel()->isVisible());
    // Emitting the menu's own signals stands in for opening and closing it, so no popup is needed.
    // The panel follows at once, without a poll.
    emit tray.menu()->aboutToShow();
    EXPECT_TRUE(tray.overlay->isMenuOpen());
    EXPECT_TRUE(tray.overlay->panel()->isVisible());
    emit tray.menu()->aboutToHide();
    EXPECT_FALSE(tray.overlay->panel()->isVisible());
}

TEST(RideMenuBarExtra, BackToRideOpensTheMainWindow)
{
    Tray tray;
    tray.ride = testing::sampleRide();
    tray.settle();
    // The tray item only asks for the window by signal; opening it is left to whoever is
    // connected.
    QSignalSpy opened(tray.extra.get(), &RideMenuBarExtra::openMainRequested);
    action(tray.menu(), "Back to ride")->trigger();
    EXPECT_EQ(opened.count(), 1);
}

} // namespace
} // namespace tarvik
