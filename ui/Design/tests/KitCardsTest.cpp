/*
 * Checks that KitCards, called from QML, gives the corner radius, hairline and shadow that
 * VelmoraCardStyle gives in C++.
 */
#include "KitValue.h"

#include "KitCards.h"
#include "KitColor.h"

#include "design/VelmoraMetricCard.h"

namespace tarvik::testing {
namespace {

TEST(KitCards, QmlGetsTheRadiusAndTheEdgesOfEachAppearance)
{
    KitView view;
    // Zero is among the requests, so the answer to a radius of nothing is compared too.
    for (double requested : {0.0, 12.0, 18.0})
        EXPECT_DOUBLE_EQ(kitValue(view, QStringLiteral("KitCards.radius(%1)").arg(requested)).toDouble(),
                         VelmoraCardStyle::cornerRadius(requested))
            << requested;
    // Each colour is resolved for light and for dark, since a DynamicColor depends on the
    // appearance.
    for (bool dark : {false, true}) {
        EXPECT_EQ(kitValue(view, QStringLiteral("KitCards.hairline(%1)").arg(dark)).value<QColor>(),
                  toQColor(VelmoraCardStyle::hairline(), dark));
        EXPECT_EQ(kitValue(view, QStringLiteral("KitCards.shadow(%1)").arg(dark)).value<QColor>(),
                  toQColor(VelmoraCardStyle::shadow(), dark));
    }
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
