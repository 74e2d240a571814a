/*
 * Compares KitMetricCards with the C++ rules for metric kinds, layouts and spoken labels. Most
 * checks evaluate an expression through kitValue, which needs no window. The last test loads a
 * real VelmoraIconTile and reads the properties of its parts, so there the QML component itself is
 * under test.
 */
#include "KitValue.h"

#include "KitColor.h"
#include "KitMetricCards.h"
#include "VelmoraFont.h"

#include "design/SystemColors.h"
#include "design/VelmoraMetricCard.h"

namespace tarvik::testing {
namespace {

TEST(KitMetricCards, EveryKindAndProminenceIsNamedAsModelsNameThem)
{
    KitMetricCards kit;
    EXPECT_TRUE(everyKeyIsNamed<KitMetricCards::Kind>([&](const QString& name) { return kit.kindNamed(name); }));
    EXPECT_TRUE(everyKeyIsNamed<KitMetricCards::Prominence>([&](const QString& name) { return kit.prominenceNamed(name); }));
    // An empty name reads as Duration and an unknown prominence as Standard, so neither parser
    // reports an error.
    EXPECT_EQ(kit.kindNamed(QString()), KitMetricCards::Duration);
    EXPECT_EQ(kit.prominenceNamed(QStringLiteral("huge")), KitMetricCards::Standard);
}

TEST(KitMetricCards, QmlGetsEachKindsTextsAndTint)
{
    KitView view;
    for (auto kind : allVelmoraMetricKinds) {
        // The C++ value is looked up in the QML enum by its integer, so both enums must number
        // their kinds alike. The key found is then pasted into each expression.
        const QString name = QString::fromLatin1(QMetaEnum::fromType<KitMetricCards::Kind>().valueToKey(int(kind)));
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(kitValue(view, QStringLiteral("KitMetricCards.title(KitMetricCards.%1)").arg(name)).toString().toStdString(),
                  title(kind));
        EXPECT_EQ(kitValue(view, QStringLiteral("KitMetricCards.symbol(KitMetricCards.%1)").arg(name)).toString().toStdString(),
                  symbol(kind));
        // A kind without a unit gives undefined in QML, which arrives as an invalid QVariant. Only
        // its presence is compared, not its text.
        const QVariant shownUnit = kitValue(view, QStringLiteral("KitMetricCards.unit(KitMetricCards.%1)").arg(name));
        EXPECT_EQ(shownUnit.isValid(), unit(kind).has_value());
        // After the kind come a colour of the caller's own, the warning flag and the dark flag.
        // With undefined and false the kind's default tint remains.
        EXPECT_EQ(kitValue(view, QStringLiteral("KitMetricCards.tint(KitMetricCards.%1, undefined, false, true)").arg(name)).value<QColor>(),
                  toQColor(defaultTint(kind), true));
    }
    // A warning wins over a colour, a colour over the kind's own tint.
    EXPECT_EQ(kitValue(view, QStringLiteral("KitMetricCards.tint(KitMetricCards.Power, 'red', true, false)")).value<QColor>(),
              toQColor(SystemColors::orange, false));
    EXPECT_EQ(kitValue(view, QStringLiteral("KitMetricCards.tint(KitMetricCards.Power, 'red', false, false)")).value<QColor>(),
              QColor(Qt::red));
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

TEST(KitMetricCards, QmlGetsTheLayoutOfAProminenceAndTheSpokenSummary)
{
    KitView view;
    const auto hero = kitValue(view, QStringLiteral("KitMetricCards.layout(KitMetricCards.Hero, true)")).value<KitMetricLayout>();
    const auto expected = VelmoraMetricCard::layout(VelmoraMetricProminence::hero, true);
    EXPECT_DOUBLE_EQ(hero.padding, expected.padding);
    EXPECT_DOUBLE_EQ(hero.minimumHeight, expected.minimumHeight);
    EXPECT_EQ(hero.valueFont.pixelSize(), VelmoraFont::font(expected.valueFont).pixelSize());
    // Guards against a layout that ignores the prominence: Hero and Compact must differ in the
    // size of their value.
    EXPECT_NE(hero.valueFont.pixelSize(),
              kitValue(view, QStringLiteral("KitMetricCards.layout(KitMetricCards.Compact, true).valueFont")).value<QFont>().pixelSize());

    // Only the fields passed as real values in the call below are set here. The undefined and null
    // arguments have to act like fields left at their defaults.
    VelmoraMetricCard card;
    card.kind = VelmoraMetricKind::heartRate;
    card.value = "142";
    card.detail = "Zone 3";
    EXPECT_EQ(kitValue(view, QStringLiteral("KitMetricCards.label(KitMetricCards.HeartRate, '142', undefined, undefined, "
                                            "'Zone 3', undefined, null)"))
                  .toString()
                  .toStdString(),
              card.accessibilityLabel());
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

// The icon tile draws its symbol and plate by the tile's rules.
TEST(KitMetricCards, TheIconTileSizesItsSymbolAndPlateByTheTilesRules)
{
    KitView view;
    ASSERT_TRUE(view.load(QStringLiteral("VelmoraIconTile { symbol: \"bolt.fill\"; size: 26 }")));
    QQuickItem* plate = view.item("tilePlate");
    QQuickItem* symbol = view.item("tileSymbol");
    // Both parts are dereferenced below, so the test stops here if either was not found.
    ASSERT_TRUE(plate && symbol);
    EXPECT_NEAR(plate->property("radius").toDouble(), VelmoraIconTile::cornerRadius(26), 1e-9);
    // The plate's opacity is carried in the alpha of its colour, which is stored rounded, hence
    // the wider tolerance than for the sizes.
    EXPECT_NEAR(plate->property("color").value<QColor>().alphaF(), VelmoraIconTile::plateOpacity, 0.01);
    EXPECT_NEAR(symbol->property("size").toDouble(), VelmoraIconTile::symbolSize(26), 1e-9);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
