#include "ManualAnimationClock.h"
#include "OverlayFixture.h"
#include "RideOverlayCoordinator.h"

#include "Appearance.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"

#include <QColor>
#include <QPainter>
#include <QQuickItem>
#include <QQuickView>

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvik {
namespace {

// The panel as the rider sees it over another window: a coordinator with a ride and the app in
// the background, in the given appearance (the overlay itself is always dark).
struct Panel {
    explicit Panel(OverlayMode mode, OverlayCornerStyle style = OverlayCornerStyle::normal, bool dark = false,
                   bool motion = false)
    {
        testing::overlayApplication();
        appearance = std::make_unique<Appearance>(std::make_shared<InMemoryKeyValueStore>());
        appearance->setReduceMotion(!motion);
        appearance->setChoice(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        Appearance::install(appearance.get());
        RideOverlayCoordinator::Seams seams;
        seams.isAppActive = [] { return false; };
        seams.pointer = [this] { return pointer; };
        seams.normalWindow = false;
        overlay = std::make_unique<RideOverlayCoordinator>(store, scheduler, seams);
        overlay->setMode(mode);
        overlay->setCornerStyle(style);
        overlay->start([this] { return ride; });
    }
    ~Panel() { Appearance::install(nullptr); }

    void redraw()
    {
        scheduler.advance(0.25);
        QCoreApplication::processEvents();
    }
    QQuickItem* item(const char* name) const
    {
        QQuickItem* root = overlay->panel()->rootObject();
        if (root->objectName() == QLatin1String(name))
            return root;
        for (QQuickItem* found : root->findChildren<QQuickItem*>(QLatin1String(name))) {
            if (found->isVisible())
                return found;
        }
        return nullptr;
    }
    QString text(const char* name) const
    {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<%1 not shown>").arg(QLatin1String(name));
    }
    bool shows(const char* name) const { return item(name) != nullptr; }
    // Over a desktop of the appearance's colour, as the rider sees it above another window.
    QImage grab()
    {
        QCoreApplication::processEvents();
        overlay->panel()->grabWindow(); // a first frame places what the positioners lay out
        QCoreApplication::processEvents();
        const QImage panel = overlay->panel()->grabWindow();
        QImage desktop(panel.size(), QImage::Format_ARGB32_Premultiplied);
        desktop.fill(appearance->dark() ? QColor(0x2b, 0x2d, 0x31) : QColor(0xf2, 0xf2, 0xf5));
        QPainter painter(&desktop);
        painter.drawImage(0, 0, panel);
        painter.end();
        return desktop;
    }

    ManualScheduler scheduler;
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    std::unique_ptr<Appearance> appearance;
    QPointF pointer {-500, -500};
    std::optional<RideOverlaySnapshot> ride = testing::sampleRide();
    std::unique_ptr<RideOverlayCoordinator> overlay;
};

TEST(RideOverlayView, TheNormalCardShowsPowerTheStepAndWhatComesNext)
{
    Panel panel(OverlayMode::corner);
    ASSERT_TRUE(panel.overlay->panel()->isVisible());
    EXPECT_TRUE(panel.shows("overlayNormal"));
    EXPECT_EQ(panel.text("overlayPower"), "212");
    EXPECT_EQ(panel.text("overlayTarget"), "200");
    EXPECT_EQ(panel.item("overlayHeartRate")->property("value").toString(), "141");
    EXPECT_EQ(panel.item("overlayCadence")->property("value").toString(), "90");
    EXPECT_EQ(panel.text("overlayInterval"), "Threshold");
    EXPECT_EQ(panel.text("overlayPercent"), "100% FTP");
    EXPECT_EQ(panel.text("overlayClock"), "7:50");
    EXPECT_EQ(panel.text("overlayNextTarget"), "120 W");
    EXPECT_EQ(panel.text("overlayElapsed"), "7:10");
    EXPECT_EQ(panel.text("overlayLeft"), QString::fromUtf8("\u221212:50"));
    EXPECT_FALSE(panel.shows("overlayMessage"));
    EXPECT_FALSE(panel.shows("overlayFinal"));
    testing::keepImage(panel.grab(), QStringLiteral("overlay-corner-normal-light"));
}

TEST(RideOverlayView, APausedRideWithoutTrainerSaysSoAndShowsDashes)
{
    Panel panel(OverlayMode::corner, OverlayCornerStyle::normal, true);
    panel.ride->paused = true;
    panel.ride->disconnected = true;
    panel.ride->power.reset();
    panel.ride->heartRate.reset();
    panel.ride->cadence.reset();
    panel.redraw();
    EXPECT_EQ(panel.text("overlayPower"), QString::fromUtf8("\u2014"));
    EXPECT_FALSE(panel.shows("overlayTarget")) << "no target without power";
    EXPECT_EQ(panel.item("overlayHeartRate")->property("value").toString(), QString::fromUtf8("\u2014"));
    EXPECT_EQ(panel.text("overlayMessageText"), "Trainer disconnected");
    EXPECT_FALSE(panel.shows("overlayNext"));
    testing::keepImage(panel.grab(), QStringLiteral("overlay-corner-disconnected-dark"));
}

// Beside a long step name the normal card's clock shrinks, down to 0.7 of its size, and stays 8
// points clear of the name, which is then cut short; beside a short one it keeps its 32 points.
TEST(RideOverlayView, TheClockShrinksBesideALongStepName)
{
    struct Case {
        const char* name;
        std::string interval;
        double lowest, highest; // the clock's size
        bool cut;
    };
    for (const Case& c : {Case {"short", "Threshold", 32, 32, false},
                          Case {"long", "Sweet spot over-unders x2", 32 * 0.7, 31.9, false},
                          Case {"very long", "Sweet spot over-unders with sprints and a very long cool-down", 32 * 0.7, 32 * 0.7, true}}) {
        SCOPED_TRACE(c.name);
        Panel panel(OverlayMode::corner);
        panel.ride->interval = c.interval;
        panel.redraw();
        testing::keepImage(panel.grab(), QStringLiteral("overlay-step-name-%1").arg(QString::fromLatin1(c.name).replace(' ', '-')));
        QQuickItem* clock = panel.item("overlayClock");
        QQuickItem* name = panel.item("overlayInterval");
        ASSERT_TRUE(clock && name);
        const double size = clock->property("size").toDouble();
        EXPECT_GE(size, c.lowest - 1e-6);
        EXPECT_LE(size, c.highest + 1e-6);
        EXPECT_EQ(name->property("truncated").toBool(), c.cut);
        const double nameEnd = name->mapToScene(QPointF(name->width(), 0)).x();
        // The step count stands after the name, then 8 points before the clock.
        EXPECT_LE(nameEnd, clock->mapToScene(QPointF(0, 0)).x() - 8 + 0.5);
    }
}

TEST(RideOverlayView, TheLastStepEndsWithTheFinalInterval)
{
    Panel panel(OverlayMode::corner);
    panel.ride->next.reset();
    panel.redraw();
    EXPECT_TRUE(panel.shows("overlayFinal"));
    EXPECT_FALSE(panel.shows("overlayNext"));
}

TEST(RideOverlayView, TheCompactCardShowsTheNextStepOnlyInItsLastFifteenSeconds)
{
    for (const bool dark : {false, true}) {
        Panel panel(OverlayMode::corner, OverlayCornerStyle::compact, dark);
        EXPECT_EQ(panel.overlay->panel()->size(), QSize(404, 200));
        EXPECT_TRUE(panel.shows("overlayCompact"));
        EXPECT_EQ(panel.text("overlayRideLeft"), "12:50 left");
        EXPECT_FALSE(panel.shows("overlayNext"));
        testing::keepImage(panel.grab(), dark ? QStringLiteral("overlay-corner-compact-dark")
                                              : QStringLiteral("overlay-corner-compact-light"));
        panel.ride->remaining = 15;
        panel.redraw();
        EXPECT_TRUE(panel.shows("overlayNext"));
        EXPECT_EQ(panel.text("overlayNextTarget"), "120 W");
        EXPECT_FALSE(panel.shows("overlayRideLeft"));
        panel.ride->remaining = 15.5;
        panel.redraw();
        EXPECT_TRUE(panel.shows("overlayRideLeft"));
    }
}

TEST(RideOverlayView, AFreeRideCountsUpWithoutStepsOrProgress)
{
    Panel panel(OverlayMode::corner);
    panel.ride->openEnded = true;
    panel.ride->profile.clear();
    panel.ride->next.reset();
    panel.ride->total = 1800;
    panel.redraw();
    EXPECT_EQ(panel.text("overlayInterval"), "Free ride");
    EXPECT_EQ(panel.text("overlayClock"), "7:10");
    EXPECT_FALSE(panel.shows("overlayStepCount"));
    EXPECT_FALSE(panel.shows("overlayProgress"));
    EXPECT_FALSE(panel.shows("overlayLeft"));
}

// A free ride as it comes from the ride: one free step without a zone, no next step. Its card
// names it "Free ride" on a grey block with a dash; the normal card still ends on "Final
// interval", the compact footer after the cadence.
TEST(RideOverlayView, AFreeRidesCardShowsNoZoneAndNoSteps)
{
    for (const auto style : {OverlayCornerStyle::normal, OverlayCornerStyle::compact}) {
        for (const bool dark : {false, true}) {
            Panel panel(OverlayMode::corner, style, dark);
            panel.ride->openEnded = true;
            panel.ride->interval = "";
            panel.ride->zone.reset();
            panel.ride->target.reset();
            panel.ride->targetPercent.reset();
            panel.ride->profile.clear();
            panel.ride->next.reset();
            panel.ride->stepIndex = 1;
            panel.ride->stepCount = 1;
            panel.ride->total = 1800;
            panel.redraw();
            EXPECT_EQ(panel.text("overlayInterval"), "Free ride");
            QQuickItem* zone = panel.item("overlayZone");
            ASSERT_NE(zone, nullptr);
            EXPECT_EQ(zone->property("label").toString(), QString::fromUtf8("\u2014"));
            EXPECT_EQ(zone->property("color").value<QColor>(), QColor(0x8e, 0x8e, 0x93));
            EXPECT_FALSE(panel.shows("overlayPercent"));
            EXPECT_FALSE(panel.shows("overlayStepCount"));
            if (style == OverlayCornerStyle::normal) {
                EXPECT_TRUE(panel.shows("overlayFinal"));
                EXPECT_FALSE(panel.shows("overlayNext"));
            } else {
                EXPECT_FALSE(panel.shows("overlayNext"));
                EXPECT_FALSE(panel.shows("overlayRideLeft"));
            }
            const QImage image = panel.grab();
            // The dash on the grey block is drawn: white ink in the block's middle.
            const QRect block = zone->mapRectToScene(zone->boundingRect()).toAlignedRect();
            int white = 0;
            for (int y = block.top(); y <= block.bottom(); ++y) {
                for (int x = block.left(); x <= block.right(); ++x)
                    white += QColor(image.pixel(x, y)).lightness() > 230 ? 1 : 0;
            }
            EXPECT_GT(white, 3) << "the zone block shows its dash";
            testing::keepImage(image, QStringLiteral("overlay-free-ride-%1-%2")
                                          .arg(style == OverlayCornerStyle::normal ? "normal" : "compact",
                                               dark ? "dark" : "light"));
        }
    }
}

TEST(RideOverlayView, TheTopBarShowsFourReadingsAndItsDetailOnHover)
{
    for (const bool dark : {false, true}) {
        Panel panel(OverlayMode::top, OverlayCornerStyle::normal, dark);
        ASSERT_TRUE(panel.shows("rideNotchView"));
        EXPECT_EQ(panel.item("notchHeartRate")->property("value").toString(), "141");
        EXPECT_EQ(panel.item("notchCadence")->property("value").toString(), "90");
        EXPECT_EQ(panel.text("notchClock"), "7:50");
        EXPECT_EQ(panel.item("notchPower")->property("value").toString(), "212");
        EXPECT_FALSE(panel.shows("notchDetail"));
        panel.pointer = QPointF(960, 10);
        panel.redraw();
        EXPECT_TRUE(panel.shows("notchDetail"));
        EXPECT_EQ(panel.overlay->panel()->height(), 98);
        testing::keepImage(panel.grab(), dark ? QStringLiteral("overlay-top-expanded-dark")
                                              : QStringLiteral("overlay-top-expanded-light"));
    }
}

// Heart rate and cadence stand centred in the bar's left side, the step time and power in its
// right side, with the 24-point gap between the sides over the middle of the top edge.
TEST(RideOverlayView, TheTopBarsReadingsStandTwoASideOfTheGap)
{
    Panel panel(OverlayMode::top);
    panel.grab();
    const auto box = [&](const char* name) {
        QQuickItem* item = panel.item(name);
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    };
    const QRectF heart = box("notchHeartRate"), cadence = box("notchCadence"), step = box("notchStepTime"),
                 power = box("notchPower");
    ASSERT_FALSE(heart.isEmpty() || cadence.isEmpty() || step.isEmpty() || power.isEmpty());
    // The left side is 144 points from the shoulder, the gap 24, the right side 160.
    EXPECT_NEAR((heart.left() + cadence.right()) / 2, 8 + 144 / 2.0, 1.0);
    EXPECT_NEAR((step.left() + power.right()) / 2, 8 + 144 + 24 + 160 / 2.0, 1.0);
    EXPECT_NEAR(cadence.left() - heart.right(), 12, 0.5);
    EXPECT_NEAR(power.left() - step.right(), 12, 0.5);
    EXPECT_LE(cadence.right(), 8 + 144);
    EXPECT_GE(step.left(), 8 + 144 + 24) << "nothing stands in the gap";
    // The gap's middle is where the panel was placed over the display's middle.
    EXPECT_DOUBLE_EQ(panel.overlay->panel()->x() + 8 + 144 + 12, 960);
}

// With motion, the bar fades out over 0.15 s when the pointer crosses a side and back in when it
// leaves; resting on the middle grows the bar at once and fades the detail in.
TEST(RideOverlayView, TheBarFadesAsThePointerCrossesItAndTheDetailFadesIn)
{
    Panel panel(OverlayMode::top, OverlayCornerStyle::normal, false, true);
    testing::ManualAnimationClock frames;
    QQuickItem* root = panel.overlay->panel()->rootObject();
    const auto step = [&](int ms) {
        QCoreApplication::processEvents();
        frames.step(ms);
        QCoreApplication::processEvents();
    };
    ASSERT_DOUBLE_EQ(root->opacity(), 1);
    panel.pointer = QPointF(820, 10);
    panel.redraw();
    ASSERT_TRUE(panel.overlay->steppingAside());
    step(64);
    EXPECT_GT(root->opacity(), 0);
    EXPECT_LT(root->opacity(), 1) << "fading out";
    step(200);
    EXPECT_DOUBLE_EQ(root->opacity(), 0);
    panel.pointer = QPointF(400, 400);
    panel.redraw();
    step(64);
    EXPECT_GT(root->opacity(), 0);
    EXPECT_LT(root->opacity(), 1) << "fading back";
    step(200);
    EXPECT_DOUBLE_EQ(root->opacity(), 1);

    panel.pointer = QPointF(960, 10);
    panel.redraw();
    EXPECT_EQ(panel.overlay->panel()->height(), 98) << "grown at once";
    auto* detail = root->findChild<QQuickItem*>(QStringLiteral("notchDetail"));
    ASSERT_TRUE(detail);
    step(64);
    EXPECT_GT(detail->opacity(), 0);
    EXPECT_LT(detail->opacity(), 1) << "the detail fades in";
    step(200);
    EXPECT_DOUBLE_EQ(detail->opacity(), 1);
    testing::keepImage(panel.grab(), QStringLiteral("overlay-top-detail"));
}

TEST(RideOverlayView, TheTopBarsAnnouncementRowShowsWhileItLasts)
{
    Panel panel(OverlayMode::top);
    panel.ride->paused = true;
    panel.redraw();
    EXPECT_EQ(panel.text("notchText"), "Ride paused");
    EXPECT_EQ(panel.overlay->panel()->height(), 68);
    testing::keepImage(panel.grab(), QStringLiteral("overlay-top-announcement"));
}

TEST(RideOverlayView, ALargerSizeScalesTheCardFromItsTopLeft)
{
    Panel panel(OverlayMode::corner);
    panel.overlay->setScale(1.4);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.overlay->panel()->size(), QSize(566, 361));
    EXPECT_DOUBLE_EQ(panel.item("rideOverlayView")->property("zoom").toDouble(), 1.4);
    EXPECT_EQ(panel.text("overlayPower"), "212");
}

// The band the digits of every ride number on the panel stand in, in the panel's pixels: no
// taller than the digits with a little room above and below.
QList<QRect> digitBands(QQuickItem* root)
{
    QList<QRect> bands;
    for (QQuickItem* band : root->findChildren<QQuickItem*>(QStringLiteral("numeralWindow"))) {
        if (!band->isVisible())
            continue;
        const double line = band->parentItem()->height();
        EXPECT_LT(band->height(), 0.85 * line) << "a band of " << band->height() << " in a line of " << line;
        bands.append(band->mapRectToScene(band->boundingRect()).toAlignedRect());
    }
    return bands;
}

// The pixels of two grabs that differ outside every one of the boxes.
int changedOutside(const QImage& a, const QImage& b, const QList<QRect>& boxes)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            const bool inside = std::any_of(boxes.begin(), boxes.end(), [&](const QRect& r) { return r.contains(x, y); });
            if (!inside)
                ++count;
        }
    }
    return count;
}

// A number rolling in or out shows only where digits stand, never over the line's leading above
// or below, where it would cross the readings next to it (the sensors overlap their line boxes).
TEST(RideOverlayView, RollingNumbersShowOnlyInTheirDigitsBand)
{
    struct Case {
        const char* name;
        OverlayMode mode;
        OverlayCornerStyle style;
    };
    const Case cases[] = {
        {"normal card", OverlayMode::corner, OverlayCornerStyle::normal},
        {"compact card", OverlayMode::corner, OverlayCornerStyle::compact},
        {"top bar", OverlayMode::top, OverlayCornerStyle::normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel panel(c.mode, c.style, true, true);
        panel.grab();
        testing::ManualAnimationClock clock;
        // Every reading changes in the next second: the numbers roll.
        panel.ride->power = 187;
        panel.ride->heartRate = 152;
        panel.ride->cadence = 84;
        panel.ride->remaining = 469;
        panel.ride->elapsed = 431;
        panel.ride->ridden = 431;
        panel.redraw();
        QQuickItem* shownClock = panel.item(c.mode == OverlayMode::top ? "notchClock" : "overlayClock");
        ASSERT_NE(shownClock, nullptr);
        EXPECT_TRUE(shownClock->clip()) << "the clock rolls inside its box";
        QCoreApplication::processEvents();
        clock.step(120);
        const QImage rolling = panel.grab();
        const QList<QRect> bands = digitBands(panel.overlay->panel()->rootObject());
        testing::keepImage(rolling, QStringLiteral("overlay-rolling-%1").arg(QString::fromLatin1(c.name).replace(' ', '-')));
        clock.step(3000);
        const QImage settled = panel.grab();
        EXPECT_NE(rolling, settled) << "the numbers are still rolling at 120 ms";
        EXPECT_EQ(changedOutside(rolling, settled, bands), 0) << "a rolling number shows outside its digits' band";
    }
}

} // namespace
} // namespace tarvik
