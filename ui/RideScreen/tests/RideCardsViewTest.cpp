// The live cards drawn from ready values: the power card's fraction, unit and footer, the stat
// card's caption, reading and zone chip.

#include "ManualAnimationClock.h"
#include "RideScreenFixture.h"

#include <QQmlContext>
#include <QQmlExpression>

namespace tarvik::testing {
namespace {

const char* powerBody = R"(Rectangle {
    width: 340; height: 170; color: "#203040"
    DeskPowerCard {
        x: 20; y: 20
        model: ({title: "Power", symbol: "bolt.fill", color: "orange", value: "205", secondary: "200",
                 unit: "W", showsUnit: %1, missing: "no signal", trailing: "+5", tone: "onTarget",
                 mode: "G12", modeHelp: "", zone: 2, zoneText: "Z3", zoneSlot: 2, zoneCount: 7,
                 zoneOpacities: [0.3, 0.3, 1, 0.3, 0.3, 0.3, 0.3],
                 footer: "%3", gauge: 0.6, details: [{label: "AVG", value: "190"}, {label: "NP", value: "—"}],
                 expanded: true, width: %2, spoken: "205 W, target 200 W"})
    }
})";

class RideCardsView : public ::testing::Test {
protected:
    RideView view;
};

TEST_F(RideCardsView, ThePowerCardDrawsItsFractionGaugeAndModeWithinItsRoundedFrame)
{
    QQuickItem* root = view.loadRide(QString::fromUtf8(powerBody).arg("true").arg(300).arg("gauge"), {340, 170});
    ASSERT_TRUE(root);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
    QQuickItem* card = view.find("ride.powerCard");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->height(), 130) << "expanded with details";
    EXPECT_TRUE(view.find("powerGauge")->isVisible());
    EXPECT_FALSE(view.find("powerStrip")->isVisible());
    EXPECT_TRUE(view.find("cardTrailing")->isVisible());
    EXPECT_EQ(view.find("powerZone")->property("text").toString(), "Z3");
    EXPECT_TRUE(view.find("cardUnit")->isVisible());
    // The corner stays the stage's colour: the card is clipped to its rounded shape.
    EXPECT_TRUE(sameColor(view.pixel(card, {1, 1}), QColor("#203040"), 6));
    view.appearance().setChoice(QStringLiteral("dark"));
    view.settle();
    EXPECT_TRUE(sameColor(view.pixel(card, {1, 1}), QColor("#203040"), 6));
    view.keepPicture(QStringLiteral("power-card-dark"));
    QQmlExpression(qmlContext(card), card, "model = Object.assign({}, model, {footer: 'strip', mode: 'ERG', trailing: null})").evaluate();
    view.settle();
    EXPECT_TRUE(view.find("powerStrip")->isVisible());
    EXPECT_FALSE(view.find("powerGauge")->isVisible());
    EXPECT_TRUE(sameColor(view.pixel(card, {1, 1}), QColor("#203040"), 6));
    view.keepPicture(QStringLiteral("power-card-erg-dark"));
}

TEST_F(RideCardsView, ANarrowPowerCardDropsTheUnitAfterItsFraction)
{
    QQuickItem* root = view.loadRide(QString::fromUtf8(powerBody).arg("false").arg(240).arg("strip"), {340, 170});
    ASSERT_TRUE(root);
    EXPECT_FALSE(view.find("cardUnit")->isVisible());
    QQuickItem* card = view.find("ride.powerCard");
    EXPECT_EQ(card->width(), 240);
    EXPECT_TRUE(view.find("powerStrip")->isVisible());
    // The strip lights the card's zone and dims the others.
    const QList<QQuickItem*> segments = KitView::items(view.root(), "zoneSegment");
    ASSERT_EQ(segments.size(), 7);
    for (int i = 0; i < segments.size(); ++i)
        EXPECT_DOUBLE_EQ(segments[i]->opacity(), i == 2 ? 1.0 : 0.3) << i;
    EXPECT_TRUE(sameColor(view.pixel(card, {1, 1}), QColor("#203040"), 6));
    view.keepPicture(QStringLiteral("power-card-strip"));
}

// A changed reading rolls in on the numeric flip: part-way, the old number is leaving above the
// new one; once the spring settles only the new one is left, in its place. Under reduce motion it
// is swapped at once.
TEST(RideCardNumbers, ReadingsRollTheirDigitsWhenTheyChangeAndStandStillUnderReduceMotion)
{
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduce motion" : "motion");
        RideView view(reduceMotion);
        ManualAnimationClock frames;
        QQuickItem* root = view.loadRide(QStringLiteral(R"(Rectangle {
            width: 300; height: 200; color: "#203040"
            property string grade: "4.2"
            property string distance: "12.3"
            DeskLabeledReadings {
                width: 260
                readings: [{value: grade, unit: "%", label: "Grade"}, {value: distance, unit: "km", label: "Left"}]
            }
        })"),
                                         {300, 200});
        ASSERT_TRUE(root);
        EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
        const auto values = KitView::items(root, "climbDetailValue");
        ASSERT_EQ(values.size(), 2);
        QQuickItem* grade = values[0];
        auto part = [&](const char* name) { return KitView::items(grade, name).value(0); };
        ASSERT_TRUE(part("numeralCurrent"));
        ASSERT_TRUE(part("numeralPrevious"));
        const double restingWidth = grade->implicitWidth();

        root->setProperty("grade", QStringLiteral("4.3"));
        view.settle();
        frames.step(48);
        view.settle();
        // A new list of readings each second must not make the items anew, or nothing could roll.
        ASSERT_EQ(KitView::items(root, "climbDetailValue").value(0), grade);
        EXPECT_EQ(grade->property("text").toString(), "4.3");
        if (reduceMotion) {
            EXPECT_FALSE(part("numeralPrevious")->isVisible());
            EXPECT_DOUBLE_EQ(part("numeralCurrent")->y(), 0);
        } else {
            EXPECT_TRUE(part("numeralPrevious")->isVisible()) << "the old number is still leaving";
            EXPECT_LT(part("numeralPrevious")->y(), 0);
            EXPECT_GT(part("numeralCurrent")->y(), 0);
            EXPECT_TRUE(grade->clip()) << "neither number shows outside the reading while it rolls";
        }
        frames.step(1500);
        view.settle();
        EXPECT_FALSE(part("numeralPrevious")->isVisible());
        EXPECT_DOUBLE_EQ(part("numeralCurrent")->y(), 0);
        EXPECT_DOUBLE_EQ(part("numeralCurrent")->opacity(), 1);
        EXPECT_FALSE(grade->clip());
        EXPECT_NEAR(grade->implicitWidth(), restingWidth, 0.5) << "same digits, same width";
    }
}

// Mid-roll only the characters that change move: "19.3" to "19.4" rolls the 3 out and the 4 in
// under a "19." that stands still and is drawn once; a change of every digit rolls them all.
TEST(RideCardNumbers, OnlyTheChangedDigitsRoll)
{
    RideView view(false);
    ManualAnimationClock frames;
    QQuickItem* root = view.loadRide(QStringLiteral(R"(Rectangle {
        width: 240; height: 90; color: "#203040"
        property string speed: "19.3"
        RideNumeral { objectName: "speed"; x: 20; y: 16; flips: true; text: parent.speed; size: 40; color: "white" }
    })"),
                                     {240, 90});
    ASSERT_TRUE(root);
    QQuickItem* speed = KitView::items(root, "speed").value(0);
    ASSERT_TRUE(speed);
    const auto shownText = [&](const char* part) {
        QString out;
        for (auto* piece : KitView::items(speed, part))
            for (auto* child : piece->childItems())
                out += child->property("text").toString();
        return out;
    };
    const double restingWidth = speed->implicitWidth();
    struct Case {
        const char* to;
        const char* steady;
        const char* leaving;
        const char* coming;
    };
    for (const Case& c : {Case {"19.4", "19.", "3", "4"}, Case {"20.0", "", "19.4", "20.0"}}) {
        SCOPED_TRACE(c.to);
        root->setProperty("speed", QString::fromLatin1(c.to));
        view.settle();
        frames.step(80);
        view.settle();
        EXPECT_EQ(shownText("numeralSteadyStart").toStdString(), c.steady);
        EXPECT_EQ(shownText("numeralPrevious").toStdString(), c.leaving);
        EXPECT_EQ(shownText("numeralCurrent").toStdString(), c.coming);
        EXPECT_NEAR(speed->implicitWidth(), restingWidth, 0.5) << "the line keeps the new text's width";
        if (std::string(c.steady) == "19.")
            view.keepPicture(QStringLiteral("numeral-mid-roll"));
        frames.step(1500);
        view.settle();
        EXPECT_EQ(shownText("numeralSteadyStart").toStdString(), "");
        EXPECT_EQ(shownText("numeralCurrent").toStdString(), c.to) << "settled, the whole text stands in one piece";
    }
}

// A fraction rolls both its halves: the steps card's "3/8" rolls its 3 out and its 4 in, a new
// total rolls the total, and the power card's target under its reading rolls the same way.
TEST(RideCardNumbers, FractionsRollTheirValueAndTheirTotal)
{
    RideView view(false);
    ManualAnimationClock frames;
    QQuickItem* root = view.loadRide(QString::fromUtf8(R"(Rectangle {
        width: 340; height: 260; color: "#203040"
        property string value: "3"
        property string total: "8"
        RideFraction { objectName: "steps"; x: 20; y: 20; value: parent.value; total: parent.total; size: 17; totalSize: 15; valueColor: "white" }
        DeskPowerCard {
            objectName: "power"; x: 20; y: 60
            model: ({title: "Power", symbol: "bolt.fill", color: "orange", value: "205", secondary: "200", unit: "W",
                     showsUnit: true, missing: "no signal", tone: "onTarget", mode: "ERG", zone: 2, zoneText: "Z3",
                     zoneSlot: 2, zoneCount: 7, zoneOpacities: [0.3, 0.3, 1, 0.3, 0.3, 0.3, 0.3], footer: "gauge",
                     gauge: 0.6, details: [], expanded: false, width: 300, spoken: ""})
        }
    })"),
                                     {340, 260});
    ASSERT_TRUE(root);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
    const auto leaving = [&](QQuickItem* numeral) {
        QString out;
        if (QQuickItem* previous = KitView::items(numeral, "numeralPrevious").value(0); previous && previous->isVisible())
            for (auto* child : previous->childItems())
                out += child->property("text").toString();
        return out.toStdString();
    };
    QQuickItem* steps = KitView::items(root, "steps").value(0);
    QQuickItem* power = KitView::items(root, "power").value(0);
    ASSERT_TRUE(steps && power);
    struct Case {
        const char* change;
        const char* part;
        QQuickItem* in;
        const char* gone;
    };
    for (const Case& c : {Case {"value = '4'", "fractionValue", steps, "3"}, Case {"total = '9'", "fractionTotal", steps, "8"},
                          Case {"children[1].model = Object.assign({}, children[1].model, {secondary: '210'})", "cardFractionTotal", power, "0"}}) {
        SCOPED_TRACE(c.change);
        QQuickItem* numeral = KitView::items(c.in, c.part).value(0);
        ASSERT_TRUE(numeral);
        QQmlExpression(qmlContext(root), root, QString::fromLatin1(c.change)).evaluate();
        view.settle();
        frames.step(48);
        view.settle();
        EXPECT_EQ(leaving(numeral), c.gone) << "the old digit is still rolling out";
        if (std::string(c.part) == "fractionValue")
            view.keepPicture(QStringLiteral("fraction-mid-roll"));
        frames.step(1500);
        view.settle();
        EXPECT_EQ(leaving(numeral), "");
    }
}

} // namespace
} // namespace tarvik::testing
