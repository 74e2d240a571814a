#pragma once

#include "foundation/JsonFwd.h"
#include "ride/analysis/RidingSummary.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class QLocale;

namespace tarvik {

// One statistic on a rider's tile in the picker: a period and what is totalled over it.
struct RiderTileStat {
    enum class Metric { time, distance, tss, rides };
    static constexpr std::array<Metric, 4> allMetrics {Metric::time, Metric::distance, Metric::tss, Metric::rides};

    RidingSummary::Period period = RidingSummary::Period::week;
    Metric metric = Metric::time;

    bool operator==(const RiderTileStat&) const = default;

    // The statistics of a rider who made no choice, in slot order: this week's time, then this
    // year's distance.
    static const std::vector<RiderTileStat>& defaults();

    // "This week", "This month", "This year".
    std::string periodName() const;
    // "this week", "this month", "this year".
    std::string periodSuffix() const;
    // "Time", "Distance", "TSS", "Rides".
    std::string metricName() const;

    // The metric's value for the rider, with numbers in the display locale: the riding time,
    // "%@ km", "%@ TSS" (rounded halves away from zero, with the locale's grouping; a value that
    // is not a finite number counts as 0) or "%lld rides".
    std::string value(const RidingSummary::Totals& totals) const;
    std::string value(const RidingSummary::Totals& totals, const QLocale& locale) const;

    // {"period": raw value, "metric": raw value}; an unknown text fails to decode.
    Json toJson() const;
    static RiderTileStat fromJson(const Json& j);
};

// Raw values "time", "distance", "tss", "rides".
std::string_view toString(RiderTileStat::Metric metric);
// False, leaving `out` alone, for any other text.
bool parse(std::string_view raw, RiderTileStat::Metric* out);

} // namespace tarvik
