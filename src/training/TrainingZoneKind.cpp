/*
 * Maps zone kinds to their stored strings and back through one table, and to display titles
 * through a separate switch.
 */
#include "training/TrainingZoneKind.h"

#include "foundation/EnumTable.h"

namespace tarvik {

namespace {

constexpr EnumTable<TrainingZoneKind, 2> rawValues {{{
    {TrainingZoneKind::power, "power"},
    {TrainingZoneKind::heartRate, "heartRate"},
}}};
// A kind listed without a row here, or in another order, stops the build.
static_assert(rawValues.values() == allTrainingZoneKinds, "every case has its text, in order");

} // namespace

std::string_view toString(TrainingZoneKind kind)
{
    return rawValues.toString(kind);
}

bool parse(std::string_view text, TrainingZoneKind* out)
{
    return rawValues.parse(text, out);
}

std::string_view title(TrainingZoneKind kind)
{
    switch (kind) {
    case TrainingZoneKind::power: return "Power";
    case TrainingZoneKind::heartRate: return "Heart rate";
    }
    // Reached only by a value that is no named kind.
    return {};
}

} // namespace tarvik
