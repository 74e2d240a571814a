/*
 * Generates the dates of a repeating series by stepping whole weeks or months from its start. One
 * private walk produces the candidates in order, and both public methods pass it a callback that
 * collects dates and says when to stop.
 */
#include "events/DeskRepeat.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace tarvik {

namespace {

// Walks the candidates of `rule` from `start`; `keep` returns false to stop.
template<class Keep>
void walk(const DeskRepeat& rule, Date start, const Calendar& calendar, Keep keep)
{
    const std::int64_t step = rule.every > 1 ? rule.every : 1;
    const auto unit = rule.unit == DeskRepeat::Unit::month ? Calendar::Unit::month : Calendar::Unit::weekOfYear;
    const auto startDay = calendar.civil(start);
    if (!startDay)
        return;
    for (std::int64_t i = 0; i < 10'000; ++i) {
        const std::int64_t units = step * i;
        // Ends the walk before the cast to int could overflow: with `every` at 2,147,483,647, the
        // candidate for i = 1 still fits and i = 2 stops here.
        if (units > std::numeric_limits<int>::max())
            return;
        // Always from the start, so a clamped month end never drifts the later ones.
        const auto candidate = calendar.adding(unit, static_cast<int>(units), start);
        if (!candidate)
            return;
        if (rule.unit == DeskRepeat::Unit::month) {
            const auto day = calendar.civil(*candidate);
            if (!day)
                return;
            // A start on the 31st lands on the 30th in a 30-day month, so that month is skipped
            // and the walk goes on to the next one.
            if (day->day != startDay->day)
                continue;
        }
        if (!keep(*candidate))
            return;
    }
}

} // namespace

std::vector<Date> DeskRepeat::dates(Date start, Date end, const Calendar& calendar) const
{
    std::vector<Date> out;
    walk(*this, start, calendar, [&](Date candidate) {
        if (!(candidate < end))
            return false;
        out.push_back(candidate);
        return true;
    });
    return out;
}

std::vector<Date> DeskRepeat::first(int count, Date start, const Calendar& calendar) const
{
    std::vector<Date> out;
    walk(*this, start, calendar, [&](Date candidate) {
        // Stored before the count is tested, so a count of 0 or less still yields the start.
        out.push_back(candidate);
        return static_cast<int>(out.size()) < count;
    });
    return out;
}

} // namespace tarvik
