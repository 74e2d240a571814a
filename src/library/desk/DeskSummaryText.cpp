/*
 * Formats the riding summary card: the comparison with the previous period, its help text, the
 * chart label, the totals line and the bar heights. The functions keep no state and depend only on
 * their arguments and the localized texts.
 */
#include "library/desk/DeskSummaryText.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideFormat.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// Casting NaN, infinity to an integer is undefined, so those become 0 first. Halves round away
// from zero: 12.5 gives 13.
long long rounded(double value)
{
    return std::isfinite(value) ? static_cast<long long>(std::round(value)) : 0;
}

} // namespace

std::string DeskSummaryText::changeLine(double change, RidingSummary::Period period)
{
    // The sign is written separately and the label gets the absolute value, so a drop shows a true
    // minus sign, not a hyphen. No change at all shows as "+".
    const std::string sign = change >= 0 ? "+" : "\u2212";
    std::string against;
    switch (period) {
    case RidingSummary::Period::week: against = localizedText("vs last week"); break;
    case RidingSummary::Period::month: against = localizedText("vs last month"); break;
    case RidingSummary::Period::year: against = localizedText("vs last year"); break;
    }
    return sign + durationLabel(std::fabs(change)) + " " + against;
}

std::string DeskSummaryText::changeHelp(RidingSummary::Period period)
{
    switch (period) {
    case RidingSummary::Period::week: return localizedText("Riding time against the same days of last week");
    case RidingSummary::Period::month: return localizedText("Riding time against the same days of last month");
    case RidingSummary::Period::year: return localizedText("Riding time against the same part of last year");
    }
    // Reached only for a value outside the enum.
    return {};
}

std::string DeskSummaryText::barsLabel(RidingSummary::Period period)
{
    // Week and month both chart days; only the year groups by month.
    return period == RidingSummary::Period::year ? localizedText("Riding time per month") : localizedText("Riding time per day");
}

std::string DeskSummaryText::statsLine(const RidingSummary::Totals& totals)
{
    // One ride is "1 ride", never "1 rides".
    const std::string rides = totals.rides == 1 ? localizedText("%lld ride", 1LL)
                                                : localizedText("%lld rides", static_cast<long long>(totals.rides));
    return rides + " \u00B7 " +
           localizedText("%lld km", rounded(totals.distanceKM)) + " \u00B7 " + localizedText("%lld TSS", rounded(totals.tss));
}

std::vector<std::optional<double>> DeskSummaryText::barHeights(const std::vector<RidingSummary::Bucket>& buckets,
                                                               double rowHeight)
{
    double peak = 0;
    for (const auto& bucket : buckets) {
        if (bucket.duration)
            peak = std::max(peak, *bucket.duration);
    }
    // Keeps the divisor at 1 or more, so a tiny peak does not fill the row: a lone duration of 0.5
    // gets 13 of 26, not the full height.
    if (peak <= 1)
        peak = 1;
    std::vector<std::optional<double>> heights;
    // One height per bucket, in the same order, so callers can pair them by index. With a peak of
    // 7200 and a row of 26, 3600 gives 13, while 360 would give 1.3 and is raised to 4 to stay
    // visible.
    for (const auto& bucket : buckets) {
        if (!bucket.duration)
            heights.push_back(std::nullopt);
        else if (*bucket.duration <= 0)
            heights.push_back(0.0);
        else
            heights.push_back(std::max(*bucket.duration * rowHeight / peak, 4.0));
    }
    return heights;
}

} // namespace tarvik
