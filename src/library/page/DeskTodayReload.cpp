/*
 * Refreshes the data behind the Today row: plans first, then the rides, whose account history is
 * loaded back to a computed date.
 */
#include "library/page/DeskTodayReload.h"

#include "library/TodaysPlansModel.h"
#include "ride/page/qt/RideHistoryViewModel.h"

namespace tarvik {

std::optional<Date> DeskToday::historyReach(Date now, const Calendar& calendar)
{
    const auto year = calendar.interval(Calendar::Unit::year, now);
    if (!year)
        return std::nullopt;
    // Stepping back from the year's start, not from now, lands on 1 January: 9 May 2026 gives 1
    // January 2025.
    return calendar.adding(Calendar::Unit::year, -1, year->start);
}

QCoro::Task<> DeskToday::reload(QPointer<TodaysPlansModel> plans, QPointer<RideHistoryViewModel> history,
                                ReloadSources sources)
{
    if (plans && sources.scheduled)
        plans->reload(*sources.scheduled, sources.ownWorkoutIDs ? sources.ownWorkoutIDs() : std::nullopt);
    if (!history)
        co_return;
    history->load();
    const auto reach = historyReach(sources.now, sources.calendar);
    if (!reach)
        co_return;
    auto through = history->loadThrough(*reach);
    co_await through;
}

} // namespace tarvik
