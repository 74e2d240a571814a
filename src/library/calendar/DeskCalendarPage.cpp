#include "library/calendar/DeskCalendarPage.h"

#include "account/sync/RideCalendar.h"
#include "library/calendar/DeskCalendarMonth.h"

#include <QPointer>

namespace tarvik {

DeskCalendarPage::DeskCalendarPage(AppEnvironment environment, Calendar calendar, std::shared_ptr<const Clock> clock,
                                   QObject* parent)
    : QObject(parent), environment(environment), cal(std::move(calendar)), clock(std::move(clock)),
      history(std::make_unique<RideHistoryViewModel>(environment.rideHistory, environment.velmoraSync)),
      scheduled(environment), shown(cal.startOfDay(this->clock->now()))
{
    intervals = visibilityRule();
}

bool DeskCalendarPage::visibilityRule() const
{
    // No rider environment has a connected training calendar yet (see the class comment).
    return false;
}

void DeskCalendarPage::setMonth(Date value)
{
    if (value == shown)
        return;
    shown = value;
    emit shownMonthChanged();
}

void DeskCalendarPage::setIntervalsVisible(bool value)
{
    if (value == intervals)
        return;
    intervals = value;
    emit intervalsVisibleChanged();
}

void DeskCalendarPage::step(int months) { setMonth(DeskCalendarMonth::step(shown, months, cal)); }

void DeskCalendarPage::appeared()
{
    setIntervalsVisible(visibilityRule());
    history->load();
    scheduled.loadScheduled();
}

std::vector<std::vector<Date>> DeskCalendarPage::weeks() const { return RideCalendar::weeks(shown, cal); }

QCoro::Task<> DeskCalendarPage::monthChanged()
{
    const auto rows = weeks();
    if (rows.empty() || rows.front().empty())
        co_return;
    const Date first = rows.front().front();
    QPointer<RideHistoryViewModel> rides = history.get();
    auto load = rides->loadThrough(first);
    co_await load;
}

bool DeskCalendarPage::planRevisionChanged(int revision)
{
    const auto& read = scheduled.today().readRevision();
    if (read && *read == revision)
        return false;
    scheduled.loadScheduled();
    return true;
}

} // namespace tarvik
