/*
 * Both directions go through one constexpr table, so a name is written and read from the same row.
 */
#include "training/WorkoutType.h"

#include "foundation/EnumTable.h"

namespace tarvik {

namespace {

constexpr EnumTable<WorkoutType, 6> rawValues {{{
    {WorkoutType::recovery, "recovery"},
    {WorkoutType::endurance, "endurance"},
    {WorkoutType::tempo, "tempo"},
    {WorkoutType::threshold, "threshold"},
    {WorkoutType::vo2max, "vo2max"},
    {WorkoutType::sprint, "sprint"},
}}};
// Stops the build when a case in allWorkoutTypes has no row here or the rows are in another order.
static_assert(rawValues.values() == allWorkoutTypes, "every case has its text, in order");

} // namespace

std::string_view toString(WorkoutType value)
{
    return rawValues.toString(value);
}

std::optional<WorkoutType> parseWorkoutType(std::string_view text)
{
    WorkoutType value {};
    if (rawValues.parse(text, &value))
        return value;
    return std::nullopt;
}

bool parse(std::string_view text, WorkoutType* out)
{
    return rawValues.parse(text, out);
}

} // namespace tarvik
