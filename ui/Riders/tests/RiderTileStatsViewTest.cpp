// A rider tile's figures alone in a window: each value beside its period, the values with
// equal-width digits so the tiles' figures stand alike whatever their digits.

#include "Riders/RiderTileStatRow.h"
#include "Testing/QmlViewHost.h"

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

QVariantList stats(const QString& rides, const QString& hours)
{
    return {QVariant::fromValue(RiderTileStatRow {rides, QStringLiteral("rides")}),
            QVariant::fromValue(RiderTileStatRow {hours, QStringLiteral("this month")})};
}

// "1" is among the narrowest digits in a proportional font and "8" among the widest, so the two
// lists would differ in width unless the view gives the digits equal width. The texts pair up in
// length and punctuation ("11" with "88", "1:11 h" with "8:08 h"), which leaves the digits as the
// only difference.
TEST(RiderTileStatsView, ValuesTakeEqualWidthDigitsAndStandBesideTheirPeriods)
{
    QmlViewHost view;
    ASSERT_TRUE(view.load(R"(
        import QtQuick
        import Tarvik.Design
        import Tarvik.Riders
        Rectangle {
            id: root
            required property var ones
            required property var eights
            width: 300; height: 120
            color: VelmoraPalette.canvas
            Column {
                spacing: 12
                RiderTileStatsView { objectName: "ones"; stats: root.ones }
                RiderTileStatsView { objectName: "eights"; stats: root.eights }
            }
        })",
                          {300, 120},
                          {{QStringLiteral("ones"), stats(QStringLiteral("11"), QStringLiteral("1:11 h"))},
                           {QStringLiteral("eights"), stats(QStringLiteral("88"), QStringLiteral("8:08 h"))}}))
        << view.errors.toStdString();
    view.settle();
    // Gathers the value items under one of the two views by object name, so ones[i] and eights[i]
    // are the same figure.
    const auto values = [&](const char* name) {
        QList<QQuickItem*> found;
        QmlViewHost::collect(view.item(name), QStringLiteral("tileStatValue"), found);
        return found;
    };
    const QList<QQuickItem*> ones = values("ones");
    const QList<QQuickItem*> eights = values("eights");
    // Both counts stop the test when wrong, because the loop below indexes the two lists up to 1.
    ASSERT_EQ(ones.size(), 2);
    ASSERT_EQ(eights.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(ones[i]->property("text").toString().toStdString());
        // Two empty values would be equally wide, so a width of zero has to fail on its own.
        EXPECT_GT(ones[i]->implicitWidth(), 0);
        // Half a pixel is left for rounding in the text layout.
        EXPECT_NEAR(ones[i]->implicitWidth(), eights[i]->implicitWidth(), 0.5);
    }
    view.grabBoth(QStringLiteral("rider-tile-stats"));
}

} // namespace
} // namespace tarvik::testing
