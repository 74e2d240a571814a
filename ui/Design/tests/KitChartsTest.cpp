/*
 * Compares KitCharts, as QML sees it, with ChartScrub and VelmoraChartDash. One test covers the
 * scrub rule's position, the chart colours and the pinch threshold, the other the readout with and
 * without a fixed size. Both go through kitValue, which evaluates an expression in the view's
 * engine.
 */
#include "KitValue.h"

#include "KitCharts.h"
#include "KitColor.h"

#include "design/ChartScrub.h"
#include "design/VelmoraPalette.h"

#include <cmath>

namespace tarvik::testing {
namespace {

TEST(KitCharts, QmlGetsTheRuleTheRingAndTheDashColours)
{
    KitView view;
    // The positions lie before the chart, on its left edge, inside it and past its width of 200.
    // Only the first pair spells out its type; the others take it from there.
    for (const auto& [x, width] : {std::pair {-5.0, 200.0}, {0.0, 200.0}, {120.0, 200.0}, {250.0, 200.0}})
        EXPECT_DOUBLE_EQ(kitValue(view, QStringLiteral("KitCharts.ruleX(%1, %2)").arg(x).arg(width)).toDouble(),
                         ChartScrub::ruleX(x, width))
            << x;
    for (bool dark : {false, true}) {
        EXPECT_EQ(kitValue(view, QStringLiteral("KitCharts.ringColor(%1)").arg(dark)).value<QColor>(), toQColor(ChartScrub::ringColor, dark));
        EXPECT_EQ(kitValue(view, QStringLiteral("KitCharts.markerColor(%1)").arg(dark)).value<QColor>(),
                  toQColor(VelmoraChartDash::marker, dark));
        EXPECT_EQ(kitValue(view, QStringLiteral("KitCharts.ftpColor(%1)").arg(dark)).value<QColor>(), toQColor(VelmoraChartDash::ftp, dark));
    }
    // A scale half a percent from 1 does not count as a change, while one two percent away does.
    EXPECT_FALSE(kitValue(view, QStringLiteral("KitCharts.pinchChanged(1.005)")).toBool());
    EXPECT_TRUE(kitValue(view, QStringLiteral("KitCharts.pinchChanged(0.98)")).toBool());
}

TEST(KitCharts, TheReadoutScalesWithAFixedSizeAndKeepsTheStandardOneWithout)
{
    KitView view;
    // undefined in QML stands for no fixed size, as std::nullopt does in C++.
    const auto standard = kitValue(view, QStringLiteral("KitCharts.readout(undefined)")).value<KitChartReadout>();
    const auto expected = ChartScrub::readout(std::nullopt);
    EXPECT_DOUBLE_EQ(standard.spacing, expected.spacing);
    EXPECT_DOUBLE_EQ(standard.dotDiameter, expected.dotDiameter);
    EXPECT_DOUBLE_EQ(standard.itemSpacing, ChartScrub::Readout::itemSpacing);
    EXPECT_DOUBLE_EQ(standard.minimumScale, ChartScrub::Readout::minimumScale);

    const auto fixed = kitValue(view, QStringLiteral("KitCharts.readout(24)")).value<KitChartReadout>();
    const auto expectedFixed = ChartScrub::readout(24.0);
    EXPECT_DOUBLE_EQ(fixed.dotDiameter, expectedFixed.dotDiameter);
    // QFont holds pixel sizes as whole numbers, so the fractional size of the spec is rounded
    // before comparing.
    EXPECT_EQ(fixed.valueFont.pixelSize(), std::lround(expectedFixed.valueFont.size));
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
