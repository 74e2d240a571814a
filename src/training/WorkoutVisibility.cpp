/*
 * Converts sharing levels to and from their stored text through one table, with a fallback when
 * writing but none when reading.
 */
#include "training/WorkoutVisibility.h"

#include "foundation/EnumTable.h"

namespace tarvik {

namespace {

constexpr EnumTable<WorkoutVisibility, 3> rawValues {{{
    {WorkoutVisibility::public_, "public"},
    {WorkoutVisibility::private_, "private"},
    {WorkoutVisibility::link, "link"},
}}};
static_assert(rawValues.values() == allWorkoutVisibilities, "every case has its text, in order");

} // namespace

std::string_view toString(WorkoutVisibility visibility)
{
    const std::string_view raw = rawValues.toString(visibility);
    // An empty text from the table is written as "private", so a caller never gets a blank or a
    // wider sharing level for it.
    return raw.empty() ? "private" : raw;
}

std::optional<WorkoutVisibility> parseWorkoutVisibility(std::string_view text)
{
    WorkoutVisibility value {};
    if (rawValues.parse(text, &value))
        return value;
    return std::nullopt;
}

bool parse(std::string_view text, WorkoutVisibility* out)
{
    return rawValues.parse(text, out);
}

} // namespace tarvik
