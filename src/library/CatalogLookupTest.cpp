/*
 * Checks how a finished ride finds its workout again and how the length-and-load text rounds.
 */
#include "library/CatalogLookup.h"
#include "design/WorkoutLengthAndLoad.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

CatalogWorkout item(const std::string& id, const std::string& name, std::optional<std::string> remoteId = {})
{
    Workout workout;
    workout.name = name;
    CatalogWorkout entry = CatalogWorkout::builtIn(id, workout);
    entry.remoteId = std::move(remoteId);
    return entry;
}

TEST(CatalogLookupTest, ARideFindsItsWorkoutByIdThenByName)
{
    // Two items share a name, and the middle one's id differs from its remote id, so the result
    // tells which key matched.
    const std::vector<CatalogWorkout> items {item("user:1", "Tempo"), item("remote:42", "Sweet spot", "42"),
                                             item("user:2", "Sweet spot")};
    RideSummary ride;
    ride.name = "Sweet spot";
    // Equals no item's own id, only the `remoteId` of the second.
    ride.workoutID = "42";
    EXPECT_EQ(rerunWorkout(ride, items)->id, "remote:42");
    ride.workoutID = "gone";
    EXPECT_EQ(rerunWorkout(ride, items)->id, "remote:42"); // the first of that name
    ride.workoutID.reset();
    // With no id and a name that differs in case, neither pass finds anything.
    ride.name = "sweet spot";
    EXPECT_FALSE(rerunWorkout(ride, items));
}

TEST(CatalogLookupTest, LengthAndLoadRoundsTheStress)
{
    CatalogWorkout entry = item("a", "A");
    entry.metrics.duration = 45 * 60;
    // Exactly halfway: 52.5 must become 53, where rounding to even would give 52.
    entry.metrics.tss = 52.5;
    EXPECT_EQ(workoutLengthAndLoad(entry), "45m  \u00B7  53 TSS");
    // A stress that is not a number must show as 0.
    entry.metrics.tss = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(workoutLengthAndLoad(entry), "45m  \u00B7  0 TSS");
}

} // namespace
} // namespace tarvik
