#pragma once

#include "foundation/Calendar.h"
#include "ride/recording/RideSummary.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tarvik {

// How much the rider rode in the current week, month or year, against the previous one up to the
// same point, and on which days (or months). Pure; any thread.
struct RidingSummary {
    enum class Period { week,
                        month,
                        year };

    struct Totals {
        int rides = 0;
        double duration = 0; // seconds
        double distanceKM = 0;
        double tss = 0; // a ride without training stress adds 0
        bool operator==(const Totals&) const = default;
    };

    struct Bucket {
        Date start;                     // of a day, or of a month for a year
        std::optional<double> duration; // riding seconds; absent after the current bucket
        bool isCurrent = false;
        bool operator==(const Bucket&) const = default;
    };

    Period period = Period::week;
    DateInterval interval; // the whole current period
    Totals totals;
    Totals previous; // the previous period up to the same elapsed time
    std::vector<Bucket> buckets;

    RidingSummary() = default;
    // Simulated rides count nowhere; weeks start on the calendar's first weekday.
    RidingSummary(Period period, const std::vector<RideSummary>& rides, Date now, const Calendar& calendar);

    bool operator==(const RidingSummary&) const = default;
};

// Raw values "week", "month", "year".
std::string_view toString(RidingSummary::Period period);
// False, leaving `out` alone, for any other text.
bool parse(std::string_view raw, RidingSummary::Period* out);

} // namespace tarvik
