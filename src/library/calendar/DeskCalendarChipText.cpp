/*
 * Builds a calendar chip's title and detail from one entry, branching on its kind. A ridden entry
 * uses the ride's own figures, a planned one the plan's with the catalogue workout as fallback,
 * and a missed one a fixed word. Absent figures are dropped before the parts are joined.
 */
#include "library/calendar/DeskCalendarChipText.h"

#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"
#include "ride/analysis/RideFormat.h"

#include <cmath>
#include <vector>

namespace tarvik {

namespace {

// An empty list gives an empty string, and a single part comes back without a separator.
std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty())
            text += " \u00B7 ";
        text += part;
    }
    return text;
}

} // namespace

long long DeskCalendarChipText::whole(double value) { return shownWhole(value); }

std::string DeskCalendarChipText::tssText(double tss) { return std::to_string(whole(tss)) + " TSS"; }

DeskCalendarChipText::DeskCalendarChipText(const RideCalendarEntry& entry, const std::optional<CatalogWorkout>& catalog)
{
    switch (entry.kind) {
    case RideCalendarEntry::Kind::ridden: {
        // A ridden entry must carry its ride, just as a planned or missed one must carry its plan.
        const RideSummary& ride = *entry.ride;
        title = ride.name;
        std::vector<std::string> parts {rideTimeLabel(ride.duration)};
        if (ride.tss)
            parts.push_back(tssText(*ride.tss));
        detail = joined(parts);
        isRidden = true;
        break;
    }
    case RideCalendarEntry::Kind::planned: {
        const PlannedWorkout& plan = *entry.plan;
        title = plan.name;
        std::vector<std::string> parts;
        // Duration and TSS fall back separately: a plan with 3600 seconds but no TSS shows its own
        // duration beside the catalogue's TSS. A plan value of 0 counts as given.
        if (const auto duration = plan.duration ? plan.duration : catalog ? std::optional(catalog->metrics.duration)
                                                                          : std::nullopt)
            parts.push_back(durationLabel(*duration));
        if (const auto tss = plan.tss ? plan.tss : catalog ? std::optional(catalog->metrics.tss)
                                                           : std::nullopt)
            parts.push_back(tssText(*tss));
        detail = joined(parts);
        break;
    }
    case RideCalendarEntry::Kind::missed:
        title = entry.plan->name;
        detail = localizedText("Missed");
        isMissed = true;
        break;
    }
}

} // namespace tarvik
