// The workout sheet's steps as the view reads them: clock texts, no zone as -1, a repeat's
// sub-steps under it.
#include "library/desk/DeskBlockRow.h"
#include "library/page/DeskSheetStep.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(DeskSheetStepTest, ARepeatCarriesItsSubStepsAndAStepWithoutAZoneSaysSo)
{
    DeskBlockRow free;
    free.id = 0;
    free.title = "Free ride";
    free.detail = "no target";
    free.duration = 600;
    DeskBlockRow repeat;
    repeat.id = 1;
    repeat.title = "4 × intervals";
    repeat.duration = 480;
    repeat.zone = 5;
    repeat.count = 4;
    repeat.children = {{0, 0, 60, "300 W", 5}, {1, 60, 60, "free", std::nullopt}};

    const QList<DeskSheetStep> steps = DeskSheetStep::of({free, repeat});
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps[0], (DeskSheetStep {0, QStringLiteral("Free ride"), QStringLiteral("no target"), QStringLiteral("10:00"), -1, 1, {}}));
    EXPECT_EQ(steps[1].zone, 5);
    EXPECT_EQ(steps[1].count, 4);
    ASSERT_EQ(steps[1].children.size(), 2);
    EXPECT_EQ(steps[1].children[0], (DeskSheetStepChild {0, QStringLiteral("1:00"), QStringLiteral("300 W"), 5}));
    EXPECT_EQ(steps[1].children[1].zone, -1);
}

} // namespace
} // namespace tarvik
