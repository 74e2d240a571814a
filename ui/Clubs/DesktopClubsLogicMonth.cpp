// The calendar card of the clubs overview: the shown club's month with its rides marked, and
// the request for a month's rides.

#include "DesktopClubsLogic.h"

#include "app/AppModel.h"
#include "diagnostics/AppLocale.h"
#include "diagnostics/LocaleDates.h"
#include "events/DeskClubCalendar.h"
#include "events/DeskClubOverview.h"
#include "events/store/DeskSocial.h"

#include <QDateTime>

#include <cmath>

namespace tarvik {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

QDateTime local(Date at)
{
    // Rounds to the nearest millisecond where a plain cast would cut: 0.9996 seconds becomes 1000,
    // not 999. The result is in the system's local time.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(at.unixSeconds() * 1000)));
}

} // namespace

DeskClubMonthView DesktopClubsLogic::month(int offset) const
{
    auto* app = homeLogic ? qobject_cast<AppModel*>(homeLogic->appModelObject()) : nullptr;
    const DeskSocial* social = homeLogic ? store() : nullptr;
    const DeskClubOverview* shown = social ? social->selectedClub() : nullptr;
    // Without an app clock or a shown club the view stays empty, with no title and no cells.
    if (!app || !shown)
        return {};
    const Date now = app->scheduler().now();
    // Monday first, whatever the locale prefers.
    const Calendar calendar = Calendar::systemLocal(2);
    // Offset 0 is the current month and -1 the one before. If the calendar cannot work out the
    // date, the current month is used.
    const Date month = calendar.adding(Calendar::Unit::month, offset, now).value_or(now);
    // Cells are compared with the start of today. Against the clock itself, a cell dated midnight
    // would already count as past at 15:00.
    const Date today = calendar.startOfDay(now);
    DeskClubMonthView view;
    view.title = LocaleDates::text(local(month), LocaleDates::Style::monthYear, AppLocale::display());
    for (const auto& symbol : DeskClubCalendar::weekdaySymbols())
        view.weekdays << text(symbol);
    // A preview marks its own sample rides; a live club the month the backend sent.
    std::map<int, DeskClubCalendar::Day> marks;
    // When a live month is not cached yet, `marks` stays empty and the grid is still drawn, only
    // without rides.
    if (social->isPreview())
        marks = DeskClubCalendar::days(month, shown->upcoming, shown->recent, calendar);
    else if (const auto cached = social->month(shown->club.id, month, calendar))
        marks = DeskClubCalendar::days(month, cached->upcoming, cached->ridden, calendar);
    for (const auto& date : DeskClubCalendar::grid(month, calendar)) {
        // An entry without a date is a blank place in the grid. It still needs a cell, or the days
        // after it would slip under the wrong weekday.
        if (!date) {
            view.cells << DeskClubDayCell {true, 0, false, false, false, false, false, {}};
            continue;
        }
        const int dayNumber = calendar.civil(*date).value_or(Calendar::Civil {}).day;
        const auto found = marks.find(dayNumber);
        // `marks` holds days by their number in the month; a day not found there gets an empty
        // Day, so no flags and no tip.
        const DeskClubCalendar::Day day = found == marks.end() ? DeskClubCalendar::Day {} : found->second;
        // One line for each ride, those already ridden first, then the upcoming ones.
        QStringList tip;
        for (const auto& line : day.ridden)
            tip << text(line);
        for (const auto& line : day.upcoming)
            tip << text(line);
        view.cells << DeskClubDayCell {false, dayNumber, *date == today, *date < today, !day.ridden.empty(), !day.upcoming.empty(),
                                       day.going, tip.join(QLatin1Char('\n'))};
    }
    return view;
}

void DesktopClubsLogic::loadMonth(int offset)
{
    auto* app = homeLogic ? qobject_cast<AppModel*>(homeLogic->appModelObject()) : nullptr;
    DeskSocial* social = homeLogic ? store() : nullptr;
    const DeskClubOverview* shown = social ? social->selectedClub() : nullptr;
    // A preview is marked from its own sample rides, so it never sends a request.
    if (!app || !shown || social->isPreview())
        return;
    // The calendar and the month are worked out just as in month(), so the rides are requested for
    // the same month that the card looks up.
    const Calendar calendar = Calendar::systemLocal(2);
    const Date month = calendar.adding(Calendar::Unit::month, offset, app->scheduler().now()).value_or(app->scheduler().now());
    // The id, month and calendar are copied into the task, which may run after this call; if the
    // store is gone by then, it does nothing.
    monthLoading = TaskHandle<>::start([store = QPointer<DeskSocial>(social), id = shown->club.id, month, calendar]() -> QCoro::Task<> {
        if (store)
            co_await store->loadMonth(id, month, calendar);
    });
}

} // namespace tarvik
