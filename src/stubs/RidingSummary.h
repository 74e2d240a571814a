#pragma once

#include "ride/recording/RideSummary.h"

#include <string_view>
#include <vector>

class QLocale;

namespace tarvik {

// The riding totals of the week, month or year around a date. Only the totals of the current
// period exist so far; the previous period and the buckets come with the ride analysis.
struct RidingSummary {
    enum class Period { week, month, year };

    struct Totals {
        int rides = 0;
        double duration = 0;   // seconds
        double distanceKM = 0;
        double tss = 0;        // training stress score
        bool operator==(const Totals&) const = default;
    };

    RidingSummary() = default;
    // The totals of the rides that are not simulated and start within the calendar week, month
    // or year that holds `now`, in local time; weeks start on the first weekday of `locale`.
    RidingSummary(Period period, const std::vector<RideSummary>& rides, Date now);
    RidingSummary(Period period, const std::vector<RideSummary>& rides, Date now, const QLocale& locale);

    Totals totals;
};

// Raw values "week", "month", "year".
std::string_view toString(RidingSummary::Period period);
// False, leaving `out` alone, for any other text.
bool parse(std::string_view raw, RidingSummary::Period* out);

} // namespace tarvik
