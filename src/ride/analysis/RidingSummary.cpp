/*
 * Sums the rides that count over the calendar period around now, then over the same elapsed
 * stretch of the period before, and last splits the current period into days, or months for a
 * year. A ride belongs wholly to the span that holds its start time. Everything is worked out in
 * the constructor from its arguments; the text keys for periods are separate.
 */
#include "ride/analysis/RidingSummary.h"

#include "foundation/EnumTable.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

double finiteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

} // namespace

RidingSummary::RidingSummary(Period which, const std::vector<RideSummary>& rides, Date now, const Calendar& calendar)
    : period(which)
{
    using Unit = Calendar::Unit;
    const Unit periodUnit = which == Period::week ? Unit::weekOfYear : which == Period::month ? Unit::month
                                                                                              : Unit::year;
    const Unit bucketUnit = which == Period::year ? Unit::month : Unit::day;
    // If the calendar gives no interval, start equals end: the totals stay zero and no bucket is
    // made.
    interval = calendar.interval(periodUnit, now).value_or(DateInterval {now, now});

    // Points into the caller's rides, so it must not outlive the constructor.
    std::vector<const RideSummary*> counted;
    for (const auto& ride : rides)
        if (ride.countsInTotals())
            counted.push_back(&ride);
    const auto totalsOf = [&](Date start, Date end) {
        Totals t;
        for (const RideSummary* ride : counted) {
            // The start is included and the end is not, so a ride at midnight between two weeks
            // counts once, in the later one.
            if (ride->startTime < start || !(ride->startTime < end))
                continue;
            t.rides += 1;
            // A damaged figure must not turn every total into NaN.
            t.duration += finiteOrZero(ride->duration);
            t.distanceKM += finiteOrZero(ride->distanceKM);
            t.tss += ride->tss ? finiteOrZero(*ride->tss) : 0.0;
        }
        return t;
    };
    totals = totalsOf(interval.start, interval.end);

    const Date previousStart = calendar.adding(periodUnit, -1, interval.start).value_or(interval.start);
    const double elapsed = now.secondsSince(interval.start);
    // On Wednesday noon of a Monday week, elapsed is 2.5 days and the span ends last Wednesday
    // noon. The minimum matters after a shorter month: 30.5 days from 1 February would run into
    // March.
    const Date previousEnd = std::min(previousStart.addingSeconds(elapsed), interval.start);
    previous = totalsOf(previousStart, previousEnd);

    const Date currentBucket = calendar.interval(bucketUnit, now).value_or(DateInterval {now, now}).start;
    Date cursor = interval.start;
    // A year has 12 buckets and a month at most 31; the cap only guards a calendar that never
    // moves forward.
    for (int guard = 0; cursor < interval.end && guard < 400; ++guard) {
        Date next = calendar.adding(bucketUnit, 1, cursor).value_or(interval.end);
        // A step that doesn't advance makes this bucket take the rest of the period, which ends
        // the loop.
        if (!(next > cursor))
            next = interval.end;
        Bucket bucket;
        bucket.start = cursor;
        bucket.isCurrent = cursor == currentBucket;
        // Past and current buckets without rides get 0; later ones stay absent, so "did not ride"
        // differs from "not yet".
        if (!(cursor > currentBucket)) {
            double sum = 0;
            for (const RideSummary* ride : counted)
                if (!(ride->startTime < cursor) && ride->startTime < next)
                    sum += finiteOrZero(ride->duration);
            bucket.duration = sum;
        }
        buckets.push_back(bucket);
        cursor = next;
    }
}

namespace {

constexpr EnumTable<RidingSummary::Period, 3> rawValues {{{
    {RidingSummary::Period::week, "week"},
    {RidingSummary::Period::month, "month"},
    {RidingSummary::Period::year, "year"},
}}};

} // namespace

std::string_view toString(RidingSummary::Period period)
{
    return rawValues.toString(period);
}

bool parse(std::string_view raw, RidingSummary::Period* out)
{
    return rawValues.parse(raw, out);
}

} // namespace tarvik
