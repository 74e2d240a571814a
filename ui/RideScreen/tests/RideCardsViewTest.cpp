// The live cards drawn from ready values: the power card's fraction, unit and footer, the stat
// card's caption, reading and zone chip.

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
    EXPECT_TRUE(sameColor(view.pixel(card, {1, 1}), QColor("#203040"), 6));
    view.keepPicture(QStringLiteral("power-card-strip"));
}

} // namespace
} // namespace tarvik::testing
