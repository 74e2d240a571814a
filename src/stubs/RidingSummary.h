#pragma once

#include <string_view>

namespace tarvik {

// The riding totals of the week, month or year around a date. Only the period and the totals
// exist so far; the summary computed from ride summaries comes with the ride analysis.
struct RidingSummary {
    enum class Period { week, month, year };

    struct Totals {
        int rides = 0;
        double duration = 0;   // seconds
        double distanceKM = 0;
        double tss = 0;        // training stress score
        bool operator==(const Totals&) const = default;
    };

    Totals totals;
};

// Raw values "week", "month", "year".
std::string_view toString(RidingSummary::Period period);
// False, leaving `out` alone, for any other text.
bool parse(std::string_view raw, RidingSummary::Period* out);

} // namespace tarvik
