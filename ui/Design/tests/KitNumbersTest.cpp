/*
 * Checks that QML receives a numeral split into runs of text and font as RideType::numeral splits
 * it, and the same line for a workout's length and load. The runs arrive as a list of variants,
 * each holding a KitNumeralRun.
 */
#include "KitValue.h"

#include "KitNumbers.h"
#include "RideType.h"

#include "design/WorkoutLengthAndLoad.h"

namespace tarvik::testing {
namespace {

TEST(KitNumbers, QmlGetsTheRunsOfANumeralWithTheirFaces)
{
    KitView view;
    const QVariantList runs = kitValue(view, QStringLiteral("KitNumbers.numeral('1:05 km', 20, Font.Bold)")).toList();
    const auto expected = RideType::numeral(QStringLiteral("1:05 km"), 20, FontWeight::bold);
    // Stops the test on a difference in length, since the loop uses one index for both lists.
    ASSERT_EQ(runs.size(), expected.size());
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const auto run = runs[i].value<KitNumeralRun>();
        EXPECT_EQ(run.text, expected[i].text) << i;
        EXPECT_EQ(run.font, expected[i].font) << i;
    }
    // The delegates read them as a Repeater's model data does.
    EXPECT_EQ(kitValue(view, QStringLiteral("KitNumbers.numeral('42', 20, Font.Bold)[0].text")).toString(),
              RideType::numeral(QStringLiteral("42"), 20, FontWeight::bold).value(0).text);
    EXPECT_EQ(kitValue(view, QStringLiteral("KitNumbers.workoutLengthAndLoad(3600, 55)")).toString().toStdString(),
              workoutLengthAndLoad(3600, 55));
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
