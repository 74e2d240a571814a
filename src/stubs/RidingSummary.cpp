/*
 * Adds up the rides that start within one local calendar period. The period's first day and the
 * first day after it are worked out as dates, then turned into instants that each ride's start is
 * compared with. Totals begin at zero, so a period without rides leaves them there.
 */
#include "stubs/RidingSummary.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace tarvik {

namespace {

QDateTime localTime(Date date)
{
    // Floor, unlike a plain cast, also rounds down before 1970: -0.0005 s becomes -1 ms, not 0.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(date.unixSeconds() * 1000.0)));
}

Date dateOf(const QDateTime& time)
{
    return Date::fromUnix(static_cast<double>(time.toMSecsSinceEpoch()) / 1000.0);
}

} // namespace

RidingSummary::RidingSummary(Period period, const std::vector<RideSummary>& rides, Date now)
    : RidingSummary(period, rides, now, QLocale::system())
{
}

RidingSummary::RidingSummary(Period period, const std::vector<RideSummary>& rides, Date now, const QLocale& locale)
{
    const QDate today = localTime(now).date();
    QDate first = today;
    QDate next = today;
    switch (period) {
    case Period::week: {
        // Adding 7 keeps the remainder from going negative: on a Wednesday (3) with weeks starting
        // on Sunday (7), (3 - 7 + 7) % 7 goes back 3 days.
        const int back = (today.dayOfWeek() - static_cast<int>(locale.firstDayOfWeek()) + 7) % 7;
        first = today.addDays(-back);
        next = first.addDays(7);
        break;
    }
    case Period::month:
        first = QDate(today.year(), today.month(), 1);
        next = first.addMonths(1);
        break;
    case Period::year:
        first = QDate(today.year(), 1, 1);
        next = first.addYears(1);
        break;
    }
    // startOfDay copes with days whose midnight is skipped by a clock change, and stepping by
    // dates keeps a week whole even when it is not 168 hours long.
    const Date start = dateOf(first.startOfDay());
    const Date end = dateOf(next.startOfDay());
    for (const auto& ride : rides) {
        // The end is exclusive, so a ride starting exactly then belongs to the next period.
        if (ride.isSimulation || ride.startTime < start || !(ride.startTime < end))
            continue;
        totals.rides += 1;
        totals.duration += ride.duration;
        totals.distanceKM += ride.distanceKM;
        totals.tss += ride.tss.value_or(0.0);
    }
}

std::string_view toString(RidingSummary::Period period)
{
    switch (period) {
    case RidingSummary::Period::week: return "week";
    case RidingSummary::Period::month: return "month";
    case RidingSummary::Period::year: return "year";
    }
    return "week";
}

bool parse(std::string_view raw, RidingSummary::Period* out)
{
    for (auto period : {RidingSummary::Period::week, RidingSummary::Period::month, RidingSummary::Period::year}) {
        if (raw == toString(period)) {
            *out = period;
            return true;
        }
    }
    return false;
}

} // namespace tarvik
