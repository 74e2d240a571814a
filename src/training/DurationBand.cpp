/*
 * Maps duration bands to their text and back through one table, so both directions use the same
 * strings.
 */
#include "training/DurationBand.h"

#include "foundation/EnumTable.h"

namespace tarvik {

namespace {

constexpr EnumTable<DurationBand, 4> rawValues {{{
    {DurationBand::short_, "short"},
    {DurationBand::medium, "medium"},
    {DurationBand::long_, "long"},
    {DurationBand::epic, "epic"},
}}};
static_assert(rawValues.values() == allDurationBands, "every case has its text, in order");

} // namespace

std::string_view toString(DurationBand value)
{
    return rawValues.toString(value);
}

std::optional<DurationBand> parseDurationBand(std::string_view text)
{
    // The starting value is returned only after a match, so unknown text gives nullopt rather than
    // the first band.
    DurationBand value {};
    if (rawValues.parse(text, &value))
        return value;
    return std::nullopt;
}

bool parse(std::string_view text, DurationBand* out)
{
    return rawValues.parse(text, out);
}

} // namespace tarvik
