/*
 * Converts difficulty classes to and from text through one constant table, so both directions
 * share the same spelling. The two parsers differ in how they report an unknown text: an empty
 * optional or false.
 */
#include "training/WorkoutDifficulty.h"

#include "foundation/EnumTable.h"

namespace tarvik {

namespace {

constexpr EnumTable<WorkoutDifficulty, 4> rawValues {{{
    {WorkoutDifficulty::easy, "easy"},
    {WorkoutDifficulty::moderate, "moderate"},
    {WorkoutDifficulty::hard, "hard"},
    {WorkoutDifficulty::veryHard, "veryHard"},
}}};
static_assert(rawValues.values() == allWorkoutDifficulties, "every case has its text, in order");

} // namespace

std::string_view toString(WorkoutDifficulty value)
{
    return rawValues.toString(value);
}

std::optional<WorkoutDifficulty> parseWorkoutDifficulty(std::string_view text)
{
    // Only a placeholder for the table to fill; it is returned after a successful parse.
    WorkoutDifficulty value {};
    if (rawValues.parse(text, &value))
        return value;
    return std::nullopt;
}

bool parse(std::string_view text, WorkoutDifficulty* out)
{
    return rawValues.parse(text, out);
}

} // namespace tarvik
