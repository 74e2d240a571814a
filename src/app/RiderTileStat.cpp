/*
 * Turns a period and a metric into the label and value texts of a rider's tile, and into JSON and
 * back. The metric decides which field of the totals value() reads. The period affects only the
 * labels, so the caller has to pass totals already summed over that period.
 */
#include "app/RiderTileStat.h"

#include "diagnostics/AppLocale.h"
#include "foundation/EnumTable.h"
#include "foundation/Json.h"
#include "foundation/TextFormat.h"
#include "ride/analysis/RideFormat.h"

#include <QLocale>

#include <cmath>

namespace tarvik {

namespace {

// A total rounded halves away from zero, with the locale's digit grouping.
std::string groupedWhole(double value, const QLocale& locale)
{
    // Without the finite check, NaN and infinity would fail the range test below and be printed as
    // words instead of 0.
    const double rounded = std::isfinite(value) ? std::round(value) : 0.0;
    // Within this range the value is an exact integer of the wider type; beyond it the text of
    // the (already whole) double is the same number.
    constexpr double exactLimit = 9007199254740992.0; // 2^53
    // Going through an integer also drops the sign of a negative zero: -0.4 rounds to -0.0 and
    // prints as 0.
    if (std::abs(rounded) < exactLimit)
        return locale.toString(static_cast<qlonglong>(rounded)).toStdString();
    return locale.toString(rounded, 'f', 0).toStdString();
}

} // namespace

const std::vector<RiderTileStat>& RiderTileStat::defaults()
{
    // Built once on the first call, so the returned reference stays valid until the program exits.
    static const std::vector<RiderTileStat> stats {
        {RidingSummary::Period::week, Metric::time},
        {RidingSummary::Period::year, Metric::distance},
    };
    return stats;
}

std::string RiderTileStat::periodName() const
{
    switch (period) {
    case RidingSummary::Period::week: return "This week";
    case RidingSummary::Period::month: return "This month";
    case RidingSummary::Period::year: return "This year";
    }
    // Reached only when period holds a value outside the enumerators; the switch has no default,
    // so compilers can warn about a newly added one.
    return "This week";
}

std::string RiderTileStat::periodSuffix() const
{
    switch (period) {
    case RidingSummary::Period::week: return "this week";
    case RidingSummary::Period::month: return "this month";
    case RidingSummary::Period::year: return "this year";
    }
    return "this week";
}

std::string RiderTileStat::metricName() const
{
    switch (metric) {
    case Metric::time: return "Time";
    case Metric::distance: return "Distance";
    case Metric::tss: return "TSS";
    case Metric::rides: return "Rides";
    }
    return "Time";
}

std::string RiderTileStat::value(const RidingSummary::Totals& totals) const
{
    return value(totals, AppLocale::display());
}

std::string RiderTileStat::value(const RidingSummary::Totals& totals, const QLocale& locale) const
{
    switch (metric) {
    case Metric::time: return totalTimeLabel(totals.duration);
    case Metric::distance: return formatText("%@ km", groupedWhole(totals.distanceKM, locale));
    case Metric::tss: return formatText("%@ TSS", groupedWhole(totals.tss, locale));
    case Metric::rides: return formatText("%lld rides", static_cast<long long>(totals.rides));
    }
    return {};
}

Json RiderTileStat::toJson() const
{
    Json j;
    json::put(j, "period", period);
    json::put(j, "metric", metric);
    return j;
}

RiderTileStat RiderTileStat::fromJson(const Json& j)
{
    // Braces evaluate left to right, so with both entries bad the error is the one for the period.
    return {json::get<RidingSummary::Period>(j, "period"), json::get<Metric>(j, "metric")};
}

namespace {

// These texts are the written form, kept apart from the labels of metricName(). Renaming one makes
// JSON written earlier fail to decode, and a new metric needs a row here and a larger size.
constexpr EnumTable<RiderTileStat::Metric, 4> rawValues {{{
    {RiderTileStat::Metric::time, "time"},
    {RiderTileStat::Metric::distance, "distance"},
    {RiderTileStat::Metric::tss, "tss"},
    {RiderTileStat::Metric::rides, "rides"},
}}};

} // namespace

std::string_view toString(RiderTileStat::Metric metric)
{
    return rawValues.toString(metric);
}

bool parse(std::string_view raw, RiderTileStat::Metric* out)
{
    return rawValues.parse(raw, out);
}

} // namespace tarvik
