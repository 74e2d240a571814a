// The live cards drawn from ready values: the power card's fraction, unit and footer, the stat
// card's caption, reading and zone chip; the details opening.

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

// The band along the bottom edge runs the card's whole width and is cut to its rounded corners:
// its ends curve in with the card, none of it stands out past the corners, in either appearance.
TEST_F(RideCardsView, TheFooterBandIsCutToTheCardsRoundedCorners)
{
    const QColor stage("#203040");
    for (const char* footer : {"gauge", "strip"}) {
        for (const char* appearance : {"light", "dark"}) {
            SCOPED_TRACE(std::string(footer) + " " + appearance);
            QQuickItem* root = view.loadRide(QString::fromUtf8(powerBody).arg("true").arg(300).arg(footer), {340, 170});
            ASSERT_TRUE(root);
            view.appearance().setChoice(QString::fromLatin1(appearance));
            view.settle();
            QQuickItem* card = view.find("ride.powerCard");
            ASSERT_TRUE(card);
            const qreal bottom = card->height() - 1;
            const qreal right = card->width() - 1;
            // The last point row: the corners' curve stands in nearly 14 points there.
            for (const qreal x : {0.0, 6.0, 9.0})
                EXPECT_TRUE(sameColor(view.pixel(card, {x, bottom}), stage, 6)) << "left " << x;
            for (const qreal x : {0.0, 6.0, 9.0})
                EXPECT_TRUE(sameColor(view.pixel(card, {right - x, bottom}), stage, 6)) << "right " << x;
            // Higher up the band reaches further out, and along the edge it is drawn.
            EXPECT_FALSE(sameColor(view.pixel(card, {9, bottom - 3}), stage, 6));
            EXPECT_FALSE(sameColor(view.pixel(card, {right - 9, bottom - 3}), stage, 6));
            EXPECT_FALSE(sameColor(view.pixel(card, {40, bottom}), stage, 6));
            view.keepPicture(QStringLiteral("power-card-band-%1-%2").arg(footer, appearance));
        }
    }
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

// A reading line too long for its card shrinks on its baseline, never below three quarters of its
// size, and stays inside the card; one that fits keeps its size.
TEST_F(RideCardsView, AReadingTooLongForItsCardShrinksOnItsBaseline)
{
    struct Case {
        const char* value;
        const char* target;
        const char* trailing;
        int width;
        bool shrinks;
    };
    for (const Case& c : {Case {"205", "200", "+5", 240, false}, Case {"1250", "1300", "−1050", 240, true},
                          Case {"1250", "1300", "+1250", 300, false}, Case {"1250", "1300", "−1050", 200, true}}) {
        SCOPED_TRACE(std::string(c.value) + " " + c.trailing + " at " + std::to_string(c.width));
        QString body = QString::fromUtf8(powerBody).arg("true").arg(c.width).arg("gauge");
        body.replace(QStringLiteral("value: \"205\", secondary: \"200\""),
                     QStringLiteral("value: \"%1\", secondary: \"%2\"").arg(QString::fromUtf8(c.value), QString::fromUtf8(c.target)));
        body.replace(QStringLiteral("trailing: \"+5\""), QStringLiteral("trailing: \"%1\"").arg(QString::fromUtf8(c.trailing)));
        QQuickItem* root = view.loadRide(body, {340, 170});
        ASSERT_TRUE(root);
        EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
        QQuickItem* card = view.find("ride.powerCard");
        QQuickItem* reading = view.find("cardReading");
        QQuickItem* value = view.find("cardFractionValue");
        QQuickItem* trailing = view.find("cardTrailing");
        ASSERT_TRUE(card && reading && value && trailing);
        const QRectF valueBox = value->mapRectToItem(card, QRectF(0, 0, value->width(), value->height()));
        const QRectF lineBox = reading->mapRectToItem(card, QRectF(0, 0, reading->implicitWidth(), reading->height()));
        const QRectF trailingBox = trailing->mapRectToItem(card, QRectF(0, 0, trailing->width(), trailing->height()));
        const double scale = valueBox.height() / value->height();
        if (c.shrinks) {
            EXPECT_LT(scale, 0.999);
            EXPECT_GE(scale, 0.75 - 1e-6);
        } else {
            EXPECT_DOUBLE_EQ(scale, 1.0);
        }
        // Inside the card's padding, the figure after the reading with room between them.
        // the reading cut before it when three quarters is still too long.
        EXPECT_LE(trailingBox.right(), card->width() - 16 + 0.5);
        QQuickItem* cut = reading->parentItem();
        const double shownRight = cut->clip() ? cut->mapRectToItem(card, QRectF(0, 0, cut->width(), 1)).right() : lineBox.right();
        EXPECT_EQ(cut->clip(), c.width == 200);
        EXPECT_LE(shownRight + 4 * scale, trailingBox.left() + 0.5);
        // The reading stands on the area's bottom edge whatever its size: its baseline, the point
        // it shrinks about, is where the unshrunk line's is.
        QQuickItem* area = view.find("cardReadingArea");
        ASSERT_TRUE(area);
        const double ascent = area->mapToItem(reading->parentItem(), QPointF(0, area->height())).y() - reading->y();
        EXPECT_NEAR(reading->mapToItem(card, QPointF(0, ascent)).y(), area->mapToItem(card, QPointF(0, area->height())).y(), 0.5);
        view.keepPicture(QStringLiteral("power-card-reading-%1-%2").arg(QString::fromUtf8(c.value)).arg(c.width));
    }
}

// A stat card whose sensor fell silent pulses a warning outline with a glow around the card: the
// glow reaches past the card's edges all along them, not only into its rounded corners.
TEST(RideCardAlert, TheSilentSensorsGlowShowsAllAroundTheCard)
{
    RideView view(true);
    const QColor stage("#203040");
    QQuickItem* root = view.loadRide(QStringLiteral(R"(Rectangle {
        width: 200; height: 130; color: "#203040"
        DeskStatCard {
            x: 25; y: 23
            model: ({metric: "heartRate", title: "Heart rate", symbol: "heart.fill", color: "red",
                     value: null, unit: "bpm", missing: "no signal", alert: true, details: [],
                     expanded: false, width: 150, spoken: ""})
        }
    })"),
                                     {200, 130});
    ASSERT_TRUE(root);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
    QQuickItem* card = view.find("ride.card.heartRate");
    ASSERT_TRUE(card);
    // Just outside the middle of each edge the glow tints the stage.
    const qreal w = card->width(), h = card->height();
    for (const char* appearance : {"light", "dark"}) {
        view.appearance().setChoice(QString::fromLatin1(appearance));
        view.settle();
        for (const QPointF at : {QPointF(-2, h / 2), QPointF(w + 1, h / 2), QPointF(w / 2, -2), QPointF(w / 2, h + 1)})
            EXPECT_FALSE(sameColor(view.pixel(card, at), stage, 6)) << appearance << " " << at.x() << "," << at.y();
        view.keepPicture(QStringLiteral("stat-card-alert-%1").arg(QLatin1String(appearance)));
    }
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

// A rolling numeral ("numeral") alone on the display's colour, showing the root's `shown`, which
// starts at `text`.
QQuickItem* loadNumeral(RideView& view, const char* text)
{
    return view.loadRide(QStringLiteral(R"(Rectangle {
        width: 240; height: 90; color: "#203040"
        property string shown: "%1"
        RideNumeral { objectName: "numeral"; x: 20; y: 16; flips: true; text: parent.shown; size: 40; color: "white" }
    })")
                             .arg(QString::fromLatin1(text)),
                         {240, 90});
}

// Mid-roll only the characters that change move: "19.3" to "19.4" rolls the 3 out and the 4 in
// under a "19." that stands still and is drawn once; a change of every digit rolls them all.
TEST(RideCardNumbers, OnlyTheChangedDigitsRoll)
{
    RideView view(false);
    ManualAnimationClock frames;
    QQuickItem* root = loadNumeral(view, "19.3");
    ASSERT_TRUE(root);
    QQuickItem* speed = KitView::items(root, "numeral").value(0);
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
        root->setProperty("shown", QString::fromLatin1(c.to));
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

// Caught at any frame of a roll, a changing digit is one glyph: the old one has left before the
// new one shows, never the lower half of one drawn over the upper half of the other ("12(" for
// 120 on its way to 121).
TEST(RideCardNumbers, NoFrameOfARollDrawsTwoGlyphsInOnePlace)
{
    for (const char* to : {"121", "118", "8"}) {
        SCOPED_TRACE(to);
        RideView view(false);
        ManualAnimationClock frames;
        QQuickItem* root = loadNumeral(view, "120");
        ASSERT_TRUE(root);
        QQuickItem* power = KitView::items(root, "numeral").value(0);
        ASSERT_TRUE(power);
        QQuickItem* previous = KitView::items(power, "numeralPrevious").value(0);
        QQuickItem* current = KitView::items(power, "numeralCurrent").value(0);
        ASSERT_TRUE(previous && current);
        root->setProperty("shown", QString::fromLatin1(to));
        view.settle();
        int both = 0, leaving = 0, coming = 0;
        for (int t = 0; t < 1000; t += 8) {
            frames.step(8);
            view.settle();
            const bool old = previous->isVisible() && previous->opacity() > 0.02;
            const bool fresh = current->opacity() > 0.02;
            both += old && fresh;
            leaving += old;
            coming += fresh && current->y() > 0;
        }
        EXPECT_EQ(both, 0) << "frames with the old and the new digits drawn at once";
        EXPECT_GT(leaving, 2) << "the old digits roll out";
        EXPECT_GT(coming, 2) << "the new digits roll in";
        EXPECT_DOUBLE_EQ(current->y(), 0);
        EXPECT_DOUBLE_EQ(current->opacity(), 1);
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

namespace tarvik::testing {
namespace {

// The details open on the card row's spring: the card grows from 84 to 130 points and the
// details fade in; closing, they fade out as the card shrinks; a new width springs too. Under
// reduce motion, at once.
TEST(RideCardsMotion, TheDetailsOpenAndCloseOnTheCardRowsSpring)
{
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduce motion" : "motion");
        RideView view(reduceMotion);
        QQuickItem* root = view.loadRide(QString::fromUtf8(powerBody).arg("true").arg(300).arg("gauge"), {340, 170});
        ASSERT_TRUE(root);
        ManualAnimationClock frames;
        QQuickItem* card = view.find("ride.powerCard");
        QQuickItem* details = view.find("cardDetails");
        ASSERT_TRUE(card && details);
        EXPECT_EQ(card->height(), 130);
        const auto expand = [&](bool on) {
            QQmlExpression(qmlContext(card), card, QStringLiteral("model = Object.assign({}, model, {expanded: %1})").arg(on ? "true" : "false")).evaluate();
            view.settle();
        };
        expand(false);
        frames.step(80);
        view.settle();
        if (reduceMotion) {
            EXPECT_EQ(card->height(), 84);
            EXPECT_FALSE(details->isVisible());
            continue;
        }
        EXPECT_GT(card->height(), 84.5);
        EXPECT_LT(card->height(), 129.5);
        EXPECT_TRUE(details->isVisible()) << "the details fade out, not vanish";
        EXPECT_LT(details->opacity(), 0.95);
        EXPECT_EQ(KitView::items(root, "cardDetail").size(), 2) << "with what they showed";
        frames.step(1000);
        view.settle();
        EXPECT_NEAR(card->height(), 84, 0.01);
        EXPECT_FALSE(details->isVisible());
        expand(true);
        frames.step(80);
        view.settle();
        EXPECT_GT(card->height(), 84.5);
        EXPECT_LT(card->height(), 129.5);
        EXPECT_GT(details->opacity(), 0.05);
        frames.step(1000);
        view.settle();
        EXPECT_NEAR(card->height(), 130, 0.01);
        EXPECT_NEAR(details->opacity(), 1, 0.01);
        // A new layout gives the card a new width on the same spring.
        QQmlExpression(qmlContext(card), card, QStringLiteral("model = Object.assign({}, model, {width: 240})")).evaluate();
        view.settle();
        frames.step(80);
        view.settle();
        EXPECT_GT(card->width(), 240.5);
        EXPECT_LT(card->width(), 299.5);
        frames.step(1000);
        view.settle();
        EXPECT_NEAR(card->width(), 240, 0.01);
        QQmlExpression(qmlContext(card), card, QStringLiteral("model = Object.assign({}, model, {width: 300})")).evaluate();
        frames.step(1000);
        view.settle();
        view.keepPicture(QStringLiteral("power-card-opened-light"));
        view.appearance().setChoice(QStringLiteral("dark"));
        view.settle();
        view.keepPicture(QStringLiteral("power-card-opened-dark"));
        view.appearance().setChoice(QStringLiteral("light"));
        view.settle();
    }
}

} // namespace
} // namespace tarvik::testing
