// The workout sheet's rows as its view reads them: the key numbers with their colours, the
// steps and the time in zones.
#include "library/page/DeskWorkoutSheetModel.h"

#include "foundation/qt/testing/TestApplication.h"
#include "library/desk/testing/DeskTestWorkouts.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The sheet is built from one steady hour plus a repeated pair of one-minute steps, so plain rows
// and nested rows are both covered.
TEST(DeskWorkoutSheetModelTest, TheNumbersStepsAndZonesAreTheRowsTheSheetShows)
{
    testApplication();
    // The expected 64 and 0.80 belong to the steady hour alone: 1 h at 0.8 gives 0.8 × 0.8 × 100 =
    // 64 TSS. The repeat appended below leaves both figures as they are.
    CatalogWorkout tempo = testing::deskWorkout("remote:tempo", "Tempo hour", 60, 64, 0, 0.8);
    tempo.workout.blocks.push_back(
        WorkoutBlock::repeated(3, {WorkoutBlock::steady(60, 1.1), WorkoutBlock::steady(60, 0.5)}));
    const DeskWorkoutSheetModel sheet(tempo, 250, TrainingZoneSet::power(250, Date()), nullptr, true, {}, {}, nullptr);

    const QList<DeskSheetStat> stats = sheet.stats();
    ASSERT_EQ(stats.size(), 4);
    EXPECT_EQ(stats[0].label, QStringLiteral("Duration"));
    EXPECT_EQ(stats[0].color, QStringLiteral("ink"));
    EXPECT_EQ(stats[1], (DeskSheetStat {QStringLiteral("64"), QStringLiteral("TSS"), QStringLiteral("dayBolt")}));
    EXPECT_EQ(stats[2].value, QStringLiteral("0.80"));

    const QList<DeskSheetStep> rows = sheet.rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].duration, QStringLiteral("1:00:00"));
    EXPECT_TRUE(rows[0].children.isEmpty());
    // A repeat is one row holding its steps as children and its count beside them, so stepCount is
    // 2 here, not the 1 + 3 × 2 = 7 steps ridden.
    EXPECT_EQ(rows[1].count, 3);
    ASSERT_EQ(rows[1].children.size(), 2);
    EXPECT_EQ(rows[1].children[0].duration, QStringLiteral("1:00"));
    EXPECT_EQ(sheet.stepCount(), 2);

    double shares = 0;
    for (const DeskZoneShare& zone : sheet.zoneSegments())
        shares += zone.share;
    EXPECT_NEAR(shares, 1.0, 1e-9);
}

} // namespace
} // namespace tarvik
