/*
 * Converts sort orders to and from text through one table, so both directions share the same
 * spellings.
 */
#include "library/WorkoutSort.h"

#include "foundation/EnumTable.h"

namespace tarvik {

namespace {

// These texts are stored and sent, so renaming one stops earlier values from parsing.
constexpr EnumTable<WorkoutSort, 6> rawValues {{{
    {WorkoutSort::durationAsc, "durationAsc"},
    {WorkoutSort::durationDesc, "durationDesc"},
    {WorkoutSort::intensityAsc, "intensityAsc"},
    {WorkoutSort::intensityDesc, "intensityDesc"},
    {WorkoutSort::name, "name"},
    {WorkoutSort::popular, "popular"},
}}};

} // namespace

std::string_view toString(WorkoutSort sort)
{
    return rawValues.toString(sort);
}

std::optional<WorkoutSort> parseWorkoutSort(std::string_view text)
{
    return rawValues.find(text);
}

} // namespace tarvik
