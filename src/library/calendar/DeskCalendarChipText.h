#pragma once

#include "account/sync/RideCalendarEntry.h"
#include "training/CatalogWorkout.h"

#include <optional>
#include <string>

namespace tarvik {

// The words of one calendar entry's chip: the ride's or the plan's name, and its duration and
// TSS ("Missed" for a plan nobody rode). Pure.
struct DeskCalendarChipText {
    std::string title;
    std::string detail;
    bool isRidden = false;
    bool isMissed = false;

    // `catalog` is the workout the entry opens; only a planned entry reads it, for what its plan
    // does not say itself.
    DeskCalendarChipText(const RideCalendarEntry& entry, const std::optional<CatalogWorkout>& catalog);

    // A whole number of TSS ("63 TSS"), nearest with halves away from zero; 0 for a value that is
    // not finite.
    static std::string tssText(double tss);
    static long long whole(double value);
};

} // namespace tarvik
