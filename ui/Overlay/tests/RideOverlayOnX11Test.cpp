#include "OverlayFixture.h"
#include "RideOverlayCoordinator.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/ManualScheduler.h"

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

} // namespace
} // namespace tarvik
