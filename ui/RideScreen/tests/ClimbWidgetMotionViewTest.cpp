// The climb panel over the course card on virtual time: its facts and live readings fading
// instead of switching, its coming and going, and the map column's spring as it does.

#include "ManualAnimationClock.h"
#include "RideScreenFixture.h"
#include "design/MotionCurve.h"
#include "ride/hud/live/RideHUDClimbCard.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tarvik::testing {
namespace {

RideHUDClimbCard climbCard(const char* stage)
{
    RideHUDClimbCard card;
    card.present = true;
    card.stage = QString::fromLatin1(stage);
    card.title = QStringLiteral("Drovna");
    card.category = 3;
    card.categoryLabel = QStringLiteral("Category 3");
    card.status = card.stage == "on" ? QStringLiteral("1:12") : QStringLiteral("in 400 m");
    card.strip = {0, 10, 25, 40};
    if (card.stage == "ahead") {
        for (const char* label : {"LENGTH", "GAIN", "AVG", "MAX"})
            card.details.append({QStringLiteral("1.2"), QStringLiteral("km"), QString::fromLatin1(label), {}, {}});
    } else {
        card.readings = {{QStringLiteral("1:12"), {}, {}, QStringLiteral("stopwatch"), {}},
                         {QStringLiteral("800"), QStringLiteral("m"), {}, QStringLiteral("flag.checkered"), {}}};
    }
    return card;
}

// The widget alone over the course card's colour, its card a property of the root.
QQuickItem* loadWidget(RideView& view)
{
    return view.loadRide(QStringLiteral(R"(Rectangle {
        width: 340; height: 260; color: "#203040"
        property rideHUDClimbCard card
        // Keeps the animation timer running: one that stops and starts again counts the idle
        // time as its first step on the test's clock.
        Item { NumberAnimation on opacity { from: 0; to: 1; duration: 1000; loops: Animation.Infinite } }
        DeskClimbWidget { objectName: "widget"; x: 20; y: 20; width: 300; card: parent.card }
    })"),
                         {340, 260});
}

// Reaching a climb's foot, the four facts fade out in 0.18 s and the live readings fade in once
// the badge has settled; leaving it, the readings fade out in 0.18 s. Under reduce motion the
// change is there at once.
TEST(ClimbWidgetMotion, TheFactsAndTheLiveReadingsFadeInsteadOfSwitching)
{
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduce motion" : "motion");
        RideView view(reduceMotion);
        QQuickItem* root = loadWidget(view);
        ASSERT_TRUE(root);
        root->setProperty("card", QVariant::fromValue(climbCard("ahead")));
        view.settle();
        ManualAnimationClock frames;
        frames.step(2000);
        view.settle();
        QQuickItem* facts = view.find("climbDetails");
        QQuickItem* live = view.find("climbReadings");
        QQuickItem* badge = view.find("climbBadge");
        ASSERT_TRUE(facts && live && badge);
        const double headerY = badge->y();
        EXPECT_TRUE(facts->isVisible());
        EXPECT_FALSE(live->isVisible());
        root->setProperty("card", QVariant::fromValue(climbCard("on")));
        view.settle();
        frames.step(96);
        view.settle();
        if (reduceMotion) {
            EXPECT_FALSE(facts->isVisible());
            EXPECT_TRUE(live->isVisible());
            EXPECT_DOUBLE_EQ(live->opacity(), 1);
            continue;
        }
        EXPECT_TRUE(facts->isVisible()) << "the facts fade";
        EXPECT_GT(facts->opacity(), 0.05);
        EXPECT_LT(facts->opacity(), 0.95);
        EXPECT_EQ(KitView::items(facts, "climbDetail").size(), 4) << "with what they showed";
        EXPECT_LT(live->opacity(), 0.05) << "the readings wait for the badge";
        const double profileCorner = view.find("climbProfile")->mapToItem(badge->parentItem(), QPointF(6, 6)).y();
        EXPECT_GT(badge->y(), headerY + 0.5) << "the badge glides on its spring";
        EXPECT_LT(badge->y(), profileCorner - 0.5);
        frames.step(160);
        view.settle();
        EXPECT_FALSE(facts->isVisible());
        frames.step(1000);
        view.settle();
        EXPECT_NEAR(live->opacity(), 1, 0.01);
        EXPECT_NEAR(badge->y(), profileCorner, 0.5) << "over the profile's corner";
        view.keepPicture(QStringLiteral("climb-widget-on-light"));
        view.appearance().setChoice(QStringLiteral("dark"));
        view.settle();
        view.keepPicture(QStringLiteral("climb-widget-on-dark"));
        view.appearance().setChoice(QStringLiteral("light"));
        view.settle();
        root->setProperty("card", QVariant::fromValue(climbCard("ahead")));
        view.settle();
        frames.step(96);
        view.settle();
        EXPECT_TRUE(live->isVisible()) << "the readings fade";
        EXPECT_GT(live->opacity(), 0.05);
        EXPECT_LT(live->opacity(), 0.95);
        EXPECT_EQ(KitView::items(live, "climbReading").size(), 2);
        frames.step(1000);
        view.settle();
        EXPECT_FALSE(live->isVisible());
        EXPECT_NEAR(facts->opacity(), 1, 0.01);
    }
}

// The climb widget comes and goes with a fade as it slides out from behind the course card, and
// keeps the climb it showed while it leaves.
TEST(ClimbWidgetMotion, TheWidgetFadesInAndOutAsItComesAndGoes)
{
    RideView view(false);
    QQuickItem* root = loadWidget(view);
    ASSERT_TRUE(root);
    QQuickItem* widget = view.find("widget");
    ASSERT_TRUE(widget);
    EXPECT_FALSE(widget->isVisible());
    ManualAnimationClock frames;
    root->setProperty("card", QVariant::fromValue(climbCard("ahead")));
    view.settle();
    frames.step(96);
    view.settle();
    EXPECT_TRUE(widget->isVisible());
    EXPECT_GT(widget->opacity(), 0.05) << "fading in";
    EXPECT_LT(widget->opacity(), 0.95);
    view.keepPicture(QStringLiteral("climb-widget-arriving"));
    frames.step(2000);
    view.settle();
    EXPECT_DOUBLE_EQ(widget->opacity(), 1);
    root->setProperty("card", QVariant::fromValue(RideHUDClimbCard {}));
    view.settle();
    frames.step(96);
    view.settle();
    EXPECT_TRUE(widget->isVisible());
    EXPECT_GT(widget->opacity(), 0.05) << "fading out";
    EXPECT_LT(widget->opacity(), 0.95);
    EXPECT_EQ(view.find("climbTitle")->property("text").toString(), "Drovna") << "with the climb it showed";
    frames.step(2000);
    view.settle();
    EXPECT_FALSE(widget->isVisible());
}

// The map column moves on its spring (response 0.35 s, damping 0.85) as the climb panel comes
// and goes: the panel's height follows the spring's curve, overshooting a little on its way in.
TEST(ClimbWidgetMotion, TheMapColumnSpringsAsThePanelComesAndGoes)
{
    RideView view(false);
    QQuickItem* root = loadWidget(view);
    ASSERT_TRUE(root);
    QQuickItem* widget = view.find("widget");
    ASSERT_TRUE(widget);
    ManualAnimationClock frames;
    frames.step(32);
    const SpringCurve spring(0.35, 0.85);
    struct Leg {
        const char* name;
        RideHUDClimbCard card;
        bool in;
    };
    double full = 0;
    for (const Leg& leg : {Leg {"in", climbCard("ahead"), true}, Leg {"out", RideHUDClimbCard {}, false}}) {
        SCOPED_TRACE(leg.name);
        root->setProperty("card", QVariant::fromValue(leg.card));
        view.settle();
        std::vector<std::pair<int, double>> heights;
        int at = 0;
        for (const int t : {48, 96, 160, 240, 320}) {
            frames.step(t - at);
            at = t;
            view.settle();
            heights.emplace_back(t, widget->height());
        }
        frames.step(1000);
        view.settle();
        if (leg.in)
            full = widget->height();
        ASSERT_GT(full, 100);
        double peak = 0;
        for (const auto& [t, height] : heights) {
            const double expected = leg.in ? spring.value(t / 1000.0) : 1 - spring.value(t / 1000.0);
            EXPECT_NEAR(height / full, expected, 0.08) << t << " ms";
            peak = std::max(peak, height);
        }
        if (leg.in) {
            EXPECT_GT(peak, full) << "the spring overshoots a little";
            EXPECT_LT(peak, full * 1.05);
        } else {
            EXPECT_FALSE(widget->isVisible());
        }
    }
}

} // namespace
} // namespace tarvik::testing
