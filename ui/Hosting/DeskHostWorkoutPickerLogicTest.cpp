/*
 * Checks the workout picker's list, search and pick against a small fixed library. Every test
 * starts with a picker freshly loaded with it, sets a query or a selection, then reads the rows,
 * the empty text, the emitted signal or the box. The query stays until it is replaced, so a later
 * pick or box lookup in the same test answers under it.
 */
#include "DeskHostWorkoutPickerLogic.h"

#include "Testing/GoldenRows.h"

#include "training/CatalogWorkout.h"
#include "training/WorkoutBlock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

Workout workout(std::string name, std::vector<WorkoutBlock> blocks)
{
    Workout w;
    w.name = std::move(name);
    w.blocks = std::move(blocks);
    return w;
}

// A host's library: two interval sessions, a long steady ride and a free ride.
std::vector<CatalogWorkout> library()
{
    // Lengths in seconds: the sweet spot session is 600 + 3 x (600 + 300) + 300 = 3600, the same
    // as the endurance hour. The sprint ladder is 600 + 30.5 + 300 = 930.5, so it does not fill a
    // whole number of minutes.
    return {
        CatalogWorkout::builtIn("sweet", workout("Sweet spot 3x10", {WorkoutBlock::steady(600, 0.55),
                                                                     WorkoutBlock::repeated(3, {WorkoutBlock::steady(600, 0.9),
                                                                                                WorkoutBlock::steady(300, 0.5)}),
                                                                     WorkoutBlock::steady(300, 0.5)})),
        CatalogWorkout::builtIn("endurance", workout("Endurance hour", {WorkoutBlock::steady(3600, 0.65)})),
        CatalogWorkout::builtIn("free", workout("Free ride", {WorkoutBlock::freeRide(1800)})),
        CatalogWorkout::builtIn("sprints", workout("Sprint ladder", {WorkoutBlock::steady(600, 0.5), WorkoutBlock::steady(30.5, 1.5),
                                                                     WorkoutBlock::steady(300, 0.5)})),
    };
}

class DeskHostWorkoutPickerLogicTest : public ::testing::Test {
protected:
    void SetUp() override { picker.setWorkouts(library()); }
    // The names come in row order, so comparing two results checks the order too.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const DeskHostWorkoutListRow& row : picker.rows())
            out.push_back(row.name.toStdString());
        return out;
    }
    DeskHostWorkoutPickerLogic picker;
};

TEST_F(DeskHostWorkoutPickerLogicTest, TheHostableWorkoutsAreListedWithWhatTheirRowsShow)
{
    // The selection is given by the workout's name, while pick and box take the catalog id, such
    // as sprints.
    picker.setSelected(QStringLiteral("Endurance hour"));
    testing::expectRowsMatchGolden(QVariant::fromValue(picker.rows()), "host-workout-rows");
    EXPECT_TRUE(picker.emptyText().isEmpty());
}

TEST_F(DeskHostWorkoutPickerLogicTest, TheSearchNarrowsTheListAndSaysWhenNothingMatches)
{
    const std::vector<std::string> all = names();
    // The query is in upper case and the name is not, so this match holds only if case is ignored.
    picker.setQuery(QStringLiteral("SPRINT"));
    EXPECT_EQ(names(), std::vector<std::string> {"Sprint ladder"});
    picker.setQuery(QStringLiteral("zzz"));
    EXPECT_TRUE(picker.rows().isEmpty());
    const QString nothingMatches = picker.emptyText();
    EXPECT_FALSE(nothingMatches.isEmpty());
    picker.setQuery(QString());
    EXPECT_EQ(names(), all);

    DeskHostWorkoutPickerLogic empty;
    empty.setWorkouts({});
    EXPECT_FALSE(empty.emptyText().isEmpty());
    EXPECT_NE(empty.emptyText(), nothingMatches) << "an empty library says so, not that nothing matches";
}

TEST_F(DeskHostWorkoutPickerLogicTest, PickingAWorkoutGivesTheRideItsLengthInWholeMinutes)
{
    // The spy has to exist before the pick, as it records only what is emitted after it connects.
    QSignalSpy picked(&picker, &DeskHostWorkoutPickerLogic::picked);
    picker.pick(QStringLiteral("sprints"));
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(1).toString(), QStringLiteral("Sprint ladder"));
    EXPECT_EQ(picked.at(0).at(2).toInt(), 16) << "930.5 s rounds up";
    picker.pick(QStringLiteral("nothing"));
    EXPECT_EQ(picked.count(), 1);

    // A row the search hides cannot be picked.
    picker.setQuery(QStringLiteral("endurance"));
    picker.pick(QStringLiteral("sprints"));
    EXPECT_EQ(picked.count(), 1);
    // The search still reads endurance, so the hidden row gives a default box and the visible one
    // a filled box.
    EXPECT_EQ(picker.box(QStringLiteral("sprints")), DeskHostWorkoutBox());
    const DeskHostWorkoutBox box = picker.box(QStringLiteral("endurance"));
    EXPECT_EQ(box.name, QStringLiteral("Endurance hour"));
    EXPECT_FALSE(box.zwo.isEmpty());
}

} // namespace
} // namespace tarvik
