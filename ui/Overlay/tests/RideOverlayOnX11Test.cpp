#include "OverlayFixture.h"
#include "RideOverlayCoordinator.h"
#include "WindowFrameTurns.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// What the X server holds of a window, through xprop.
QString xprop(QWindow* window, const QString& property)
{
    QProcess process;
    process.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()), property});
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Run by its own test under a private X server (QT_QPA_PLATFORM=xcb); skipped elsewhere.
TEST(RideOverlayOnX11, TheCardIsAnUtilityWindowAboveOthersThatTheAppPlaces)
{
    testing::overlayApplication();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    ManualScheduler scheduler;
    auto store = std::make_shared<InMemoryKeyValueStore>();
    RideOverlayCoordinator::Seams seams;
    seams.isAppActive = [] { return false; };
    RideOverlayCoordinator overlay(store, scheduler, seams);
    EXPECT_FALSE(overlay.normalWindow());
    overlay.setMode(OverlayMode::corner);
    overlay.start([] { return std::optional(testing::sampleRide()); });
    QQuickView* panel = overlay.panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));

    const auto flags = panel->flags();
    EXPECT_TRUE(flags.testFlag(Qt::Tool));
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(xprop(panel, QStringLiteral("_NET_WM_WINDOW_TYPE")).contains(QLatin1String("_NET_WM_WINDOW_TYPE_UTILITY")));
    EXPECT_TRUE(xprop(panel, QStringLiteral("_NET_WM_STATE")).contains(QLatin1String("_NET_WM_STATE_ABOVE")));
    EXPECT_TRUE(xprop(panel, QStringLiteral("WM_HINTS")).contains(QLatin1String("False"))) << "takes no input focus";
    const QRect area = panel->screen()->availableGeometry();
    EXPECT_EQ(panel->geometry(), QRect(area.right() + 1 - 12 - 404, area.top() + 8, 404, 258));

    overlay.setLocked(true);
    EXPECT_TRUE(panel->flags().testFlag(Qt::WindowTransparentForInput));
    overlay.setMode(OverlayMode::top);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    EXPECT_TRUE(panel->flags().testFlag(Qt::BypassWindowManagerHint));
    EXPECT_EQ(panel->y(), panel->screen()->geometry().top());
}

// The card goes and comes back with every ride and every switch to the app; its window and its
// renderer are made once and kept. Run once more with the OpenGL renderer of the X server.
TEST(RideOverlayOnX11, TheCardShownAndHiddenManyTimesKeepsItsOneWindow)
{
    testing::overlayApplication();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    // The app's own window renders beside the card, as the ride screen does.
    QQuickView app;
    app.setSource(QUrl(QStringLiteral("data:text/plain,")));
    app.resize(320, 200);
    app.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app));

    ManualScheduler scheduler;
    auto store = std::make_shared<InMemoryKeyValueStore>();
    RideOverlayCoordinator::Seams seams;
    bool appActive = false;
    seams.isAppActive = [&appActive] { return appActive; };
    RideOverlayCoordinator overlay(store, scheduler, seams);
    overlay.setMode(OverlayMode::corner);
    RideOverlaySnapshot ride = testing::sampleRide();
    overlay.start([&ride] { return std::optional(ride); });
    QQuickView* const panel = overlay.panel();
    ASSERT_NE(panel, nullptr);
    const WId window = panel->winId();
    // Each window renders on a thread of its own: the two take turns in the OpenGL driver.
    EXPECT_TRUE(WindowFrameTurns::joined(panel));
    EXPECT_TRUE(WindowFrameTurns::joined(&app));
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        ride.elapsed += 1;
        ride.remaining -= 1;
        ride.power = 200 + round % 20;
        scheduler.advance(0.25);
        QCoreApplication::processEvents();
        switch (round % 3) {
        case 0: // the ride ends and the next one starts
            overlay.stop();
            EXPECT_FALSE(panel->isVisible());
            overlay.start([&ride] { return std::optional(ride); });
            break;
        case 1: // the rider looks at the app and away again
            appActive = true;
            overlay.render();
            EXPECT_FALSE(panel->isVisible());
            QCoreApplication::processEvents();
            appActive = false;
            overlay.render();
            break;
        default: // the rider switches the card's kind, which maps the window anew
            overlay.setMode(round % 2 ? OverlayMode::top : OverlayMode::corner);
            break;
        }
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(overlay.panel(), panel);
        EXPECT_EQ(panel->winId(), window);
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    EXPECT_FALSE(panel->grabWindow().isNull());
}

} // namespace
} // namespace tarvik
