/*
 * Turns the page model's month into the rows that QML draws and sends clicks on chips back to
 * rides and plans. Setting the app model builds the page model once and connects changes of rides,
 * plans, planned workouts, FTP and month to rebuild(). That method replaces the rows and the chip
 * map together, emits changed() and then asks for missing ride traces, whose arrival runs it
 * again. The open and remove actions look their key up in that map, so they reach only the entries
 * the last rebuild showed as chips. Month loads wait until the page has appeared once.
 */
#include "DesktopCalendarLogic.h"

#include "account/sync/PlanChanges.h"
#include "account/sync/RideCalendar.h"
#include "app/AppModel.h"
#include "diagnostics/AppLocale.h"
#include "library/CatalogLookup.h"
#include "foundation/StringTable.h"
#include "library/calendar/DeskCalendarChipText.h"
#include "library/calendar/DeskCalendarMonth.h"
#include "library/calendar/DeskCalendarWeekText.h"
#include "ride/analysis/qt/RideAnalysisLocale.h"
#include "ride/hud/DeskWorkoutProfile.h"
#include "ride/page/RidePlan.h"
#include "ride/page/qt/RideMiniProfileData.h"
#include "training/WorkoutSchedule.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace tarvik {

namespace {

// Gives an invalid QDate when the calendar has no civil date for the moment.
QDate civilDate(Date date, const Calendar& calendar)
{
    const auto civil = calendar.civil(date);
    return civil ? QDate(civil->year, civil->month, civil->day) : QDate();
}

const char* kindName(RideCalendarEntry::Kind kind)
{
    switch (kind) {
    case RideCalendarEntry::Kind::ridden: return "ridden";
    case RideCalendarEntry::Kind::planned: return "planned";
    case RideCalendarEntry::Kind::missed: return "missed";
    }
    // Reached only by a value outside the three kinds. With no default label above, a compiler can
    // warn when a kind is added without a name.
    return "planned";
}

// The planned blocks of a workout in a unit square: polygons (x, y pairs, y down) with their zone.
QList<DeskCalendarBlock> blocksOf(const CatalogWorkout& item, int ftp, const TrainingZoneSet& zones)
{
    DeskWorkoutProfile profile;
    profile.schedule = WorkoutSchedule(item.workout);
    profile.ftp = ftp;
    profile.zones = zones;
    profile.solid = true;
    // Drawn at a chip's usual size (its corners and least widths are in points), then scaled.
    constexpr double width = 160;
    constexpr double height = 26;
    const auto drawing = profile.draw(width, height);
    QList<DeskCalendarBlock> blocks;
    for (const auto& block : drawing.blocks) {
        DeskCalendarBlock shown;
        for (const auto& step : block.path) {
            // Only the end point of each step is kept, so the polygon joins them with straight
            // lines. Dividing by the drawing size gives the unit square: a point at (80, 13)
            // becomes (0.5, 0.5).
            shown.points.push_back(step.to.x / width);
            shown.points.push_back(step.to.y / height);
        }
        shown.zone = block.zone;
        blocks.push_back(shown);
    }
    return blocks;
}

} // namespace

DesktopCalendarLogic::DesktopCalendarLogic(QObject* parent) : QObject(parent)
{
    // The shared object outlives this page, so `this` is passed as context and the connection ends
    // with it. The revision is compared last, only once there is a page that has appeared; before
    // that, appeared() does the rebuild.
    connect(&PlanChanges::shared(), &PlanChanges::revisionChanged, this, [this] {
        if (model && appearedOnce && model->planRevisionChanged(PlanChanges::shared().revision()))
            rebuild();
    });
}

DesktopCalendarLogic::~DesktopCalendarLogic()
{
    // A load still under way has no one left to show its result.
    if (monthTask)
        monthTask->cancel();
}

QObject* DesktopCalendarLogic::appModelObject() const { return app.get(); }

void DesktopCalendarLogic::setAppModelObject(QObject* value)
{
    // Made once with the page, for the rider's app model.
    if (model || !value)
        return;
    // A value of another type leaves everything unset, so a later call with the right object still
    // takes effect.
    auto* found = qobject_cast<AppModel*>(value);
    if (!found)
        return;
    // Shared ownership keeps the app model alive as long as this object. `app` is declared before
    // `model`, so it is also released after the page model built on its environment.
    app = found->shared_from_this();
    const AppEnvironment& environment = app->environment();
    std::shared_ptr<const Clock> clock = environment.scheduledWorkouts.clock;
    // Without a clock of its own the page uses the scheduler's. The pointer aims at the clock but
    // shares ownership of the scheduler, which keeps the clock's owner alive.
    if (!clock)
        clock = std::shared_ptr<const Clock>(environment.scheduler, &environment.scheduler->clock());
    model = std::make_unique<DeskCalendarPage>(environment, RideAnalysisLocale::calendar(), clock);
    connect(&model->rides(), &RideHistoryViewModel::summariesChanged, this, &DesktopCalendarLogic::rebuild);
    connect(&model->plans(), &DeskCalendarModel::plansChanged, this, &DesktopCalendarLogic::rebuild);
    connect(&model->plans(), &DeskCalendarModel::schedulingErrorChanged, this, &DesktopCalendarLogic::changed);
    connect(&model->rides(), &RideHistoryViewModel::profilesChanged, this, &DesktopCalendarLogic::rebuild);
    // The connected calendar's plans, their workouts and its notice.
    connect(model.get(), &DeskCalendarPage::plannedChanged, this, &DesktopCalendarLogic::rebuild);
    connect(model.get(), &DeskCalendarPage::intervalsVisibleChanged, this, &DesktopCalendarLogic::rebuild);
    // The home pages' FTP: the last of the rider's FTP history, 200 without one.
    const auto takeFTP = [this] {
        const auto& entries = app->ftpHistory().entries;
        // setFtp() rebuilds only on a change from the initial 200. A history ending at 250
        // rebuilds here, an empty one does not, so the explicit rebuild() below is what guarantees
        // the first rows.
        setFtp(entries.empty() ? 200 : entries.back().watts);
    };
    connect(app.get(), &AppModel::ftpHistoryChanged, this, takeFTP);
    takeFTP();
    // The new month is drawn at once from what is already loaded; the load started after it brings
    // in the rest through the signals connected above.
    connect(model.get(), &DeskCalendarPage::shownMonthChanged, this, [this] {
        rebuild();
        startMonthLoad();
    });
    rebuild();
    // Emitted last, so that whoever reacts to it finds the rows filled.
    emit modelChanged();
}

QObject* DesktopCalendarLogic::libraryObject() const { return libraryPage.data(); }

void DesktopCalendarLogic::setLibraryObject(QObject* value)
{
    // Null or an object of another type gives a null page, which clears the library and is
    // announced like any other change.
    auto* page = qobject_cast<DeskLibraryPageModel*>(value);
    if (page == libraryPage)
        return;
    libraryPage = page;
    emit libraryChanged();
}

QObject* DesktopCalendarLogic::libraryHostObject() const { return libraryHost.data(); }

void DesktopCalendarLogic::setLibraryHostObject(QObject* value)
{
    auto* host = qobject_cast<DeskLibraryHost*>(value);
    if (host == libraryHost)
        return;
    libraryHost = host;
    emit libraryChanged();
}

void DesktopCalendarLogic::ridesChanged()
{
    // The rows are not touched here; they follow when the history reports new summaries.
    if (model)
        model->rides().load();
}

void DesktopCalendarLogic::setFtp(int value)
{
    if (value == riderFTP)
        return;
    riderFTP = value;
    emit ftpChanged();
    rebuild();
}

QString DesktopCalendarLogic::monthName() const
{
    if (!model)
        return {};
    const QDate day = civilDate(model->month(), model->calendar());
    // The standalone form is the one for a name without a day beside it, which differs from the
    // form inside a date in some languages.
    return AppLocale::display().standaloneMonthName(day.month(), QLocale::LongFormat);
}

QString DesktopCalendarLogic::yearText() const
{
    if (!model)
        return {};
    return QString::number(civilDate(model->month(), model->calendar()).year());
}

QStringList DesktopCalendarLogic::weekdays() const
{
    QStringList names;
    if (!model)
        return names;
    const auto rows = model->weeks();
    if (rows.empty())
        return names;
    // The names come from the dates of the first row, so they start on the same weekday as the
    // columns below them.
    for (const Date day : rows.front())
        names.push_back(AppLocale::display().standaloneDayName(civilDate(day, model->calendar()).dayOfWeek(),
                                                               QLocale::ShortFormat));
    return names;
}

QString DesktopCalendarLogic::intervalsNotice() const
{
    // An error of the connected calendar is kept quiet while its plans are hidden.
    if (!model || !model->intervalsVisible() || !model->plannedError())
        return {};
    return QString::fromStdString(localizedText("Could not load planned workouts. %@", *model->plannedError()));
}

QString DesktopCalendarLogic::schedulingNotice() const
{
    if (!model || !model->plans().schedulingError())
        return {};
    return QString::fromStdString(*model->plans().schedulingError());
}

void DesktopCalendarLogic::appeared()
{
    if (!model)
        return;
    // Set before startMonthLoad(), which returns at once while it is false.
    appearedOnce = true;
    model->appeared();
    startMonthLoad();
    rebuild();
}

void DesktopCalendarLogic::step(int months)
{
    // No rebuild here or in goToday(): the page model's shownMonthChanged brings both the rebuild
    // and the load.
    if (model)
        model->step(months);
}

void DesktopCalendarLogic::goToday()
{
    if (model)
        model->setMonth(model->calendar().startOfDay(model->now()));
}

void DesktopCalendarLogic::startMonthLoad()
{
    if (!model || !appearedOnce)
        return;
    // Stepping quickly through months asks the load of the month just left to stop before the next
    // one starts.
    if (monthTask)
        monthTask->cancel();
    // The coroutine holds a guarded pointer, so it ends without loading if the page model is gone
    // by the time it runs.
    QPointer<DeskCalendarPage> page = model.get();
    monthTask = TaskHandle<>::start([page](CancelToken token) -> QCoro::Task<> {
        if (!page || token.isCancelled())
            co_return;
        // Kept in a named local so that the load lives in the coroutine's frame for the whole
        // wait.
        auto load = page->monthChanged();
        co_await load;
    });
}

void DesktopCalendarLogic::activate(const QString& key)
{
    // A key from an earlier month or an earlier rebuild may no longer be in the map; the click
    // then does nothing.
    const auto found = chips.find(key.toStdString());
    if (found == chips.end() || !model)
        return;
    const RideCalendarEntry& entry = found->second;
    if (entry.kind == RideCalendarEntry::Kind::ridden) {
        emit openRide(QString::fromStdString(entry.ride->id));
        return;
    }
    // A planned or missed entry opens only if a catalog workout is found for it.
    const auto item = model->plans().catalogItem(entry, model->plannedCatalog());
    if (!item)
        return;
    // The sheet is optional, the signal is not: openWorkout goes out with or without a library
    // page.
    if (libraryPage)
        libraryPage->showPreview(*item);
    emit openWorkout(QString::fromStdString(item->id), QString::fromStdString(item->workout.name));
}

void DesktopCalendarLogic::remove(const QString& key)
{
    const auto found = chips.find(key.toStdString());
    if (found == chips.end() || !model)
        return;
    // The id is taken into a value of its own first, because a rebuild set off by the removal
    // would clear `chips` and with it the entry `found` points to.
    if (const auto id = model->plans().removableID(found->second))
        model->plans().remove(*id);
    rebuild();
}

// Builds the whole month anew instead of patching it. It does nothing without a page model, so
// signals and setters can call it at any time.
void DesktopCalendarLogic::rebuild()
{
    if (!model)
        return;
    const Calendar& calendar = model->calendar();
    const Date now = model->now();
    const Date todayStart = calendar.startOfDay(now);
    const auto shown = calendar.civil(model->month());
    const auto days = model->plans().entries(model->rides().summaries(),
                                             model->intervalsVisible() ? model->plannedWorkouts()
                                                                       : std::vector<PlannedWorkout> {},
                                             now, calendar);
    // Without training zones in the environment the set is empty, and the chips are built all the
    // same.
    const auto zonesOf = [&](int ftp) {
        return app && app->environment().trainingZones ? app->environment().trainingZones->power(ftp)
                                                       : TrainingZoneSet {};
    };
    chips.clear();
    // Copies of the rides whose trace is missing, gathered now and requested only after the rows
    // are out.
    std::vector<RideSummary> loads;
    QList<DeskCalendarWeekRow> built;
    for (const auto& row : model->weeks()) {
        DeskCalendarWeekRow shownRow;
        // Holds every entry of the week, not just those shown as chips, because the week's totals
        // are taken from it.
        std::vector<RideCalendarEntry> all;
        for (const Date day : row) {
            const auto civil = calendar.civil(day);
            const auto found = days.find(day);
            // An empty list with a name, so that `entries` can refer to either list without a
            // copy.
            const std::vector<RideCalendarEntry> none;
            const auto& entries = found != days.end() ? found->second : none;
            all.insert(all.end(), entries.begin(), entries.end());
            DeskCalendarDayCell cell;
            cell.number = civil ? civil->day : 0;
            cell.inMonth = civil && shown && civil->month == shown->month && civil->year == shown->year;
            cell.isToday = day == todayStart;
            // The chip stands for the first entry, so three entries give 2 more and a single one
            // gives 0.
            cell.more = entries.size() > 1 ? static_cast<int>(entries.size()) - 1 : 0;
            if (!entries.empty()) {
                const RideCalendarEntry& entry = entries.front();
                const auto catalog = model->plans().catalogItem(entry, model->plannedCatalog());
                const DeskCalendarChipText text(entry, catalog);
                // A ride that recorded its own FTP keeps its zones: one ridden at 230 is still
                // coloured by 230 after the rider's FTP has gone up to 250.
                const int ftp = entry.kind == RideCalendarEntry::Kind::ridden && entry.ride->ftp ? *entry.ride->ftp
                                                                                                 : riderFTP;
                const std::string key = entry.id();
                // The map takes a copy, since `entry` belongs to a list that ends with this method
                // while clicks come later.
                chips.emplace(key, entry);
                const bool ridden = entry.kind == RideCalendarEntry::Kind::ridden;
                DeskCalendarChipRow& chip = cell.chip;
                if (ridden && !catalog) {
                    const auto& traces = model->rides().profiles();
                    const auto found = traces.find(entry.ride->id);
                    // True even before the trace is loaded: the value then carries the zones and
                    // an empty trace, and the rebuild after the load fills it in.
                    chip.hasTrace = true;
                    chip.trace = RideMiniProfileData {found != traces.end() ? std::optional(found->second) : std::nullopt,
                                                      zonesOf(ftp)};
                    // Only the chips on show ask for their ride's trace, once each.
                    if (found == traces.end())
                        loads.push_back(*entry.ride);
                }
                cell.hasChip = true;
                chip.key = QString::fromStdString(key);
                chip.title = QString::fromStdString(text.title);
                chip.detail = QString::fromStdString(text.detail);
                chip.kind = QString::fromLatin1(kindName(entry.kind));
                chip.fromTrainingPeaks = DeskCalendarMonth::fromTrainingPeaks(entry);
                chip.removable = model->plans().removableID(entry).has_value();
                chip.accessibleName = QString::fromStdString(text.title + ", " + text.detail);
                if (catalog)
                    chip.blocks = blocksOf(*catalog, riderFTP, zonesOf(ftp));
                chip.baseline = ridden && !catalog;
            }
            shownRow.days.push_back(cell);
        }
        // The totals cover all days of the row, including those of a neighbouring month in the
        // first and last rows.
        const DeskCalendarWeekText week(row.front(), RideCalendar::totals(all), now, calendar);
        // The row has no optional values: a missing plan becomes an empty text and missing
        // progress becomes -1.
        shownRow.week = {QString::fromStdString(week.title), QString::fromStdString(week.tss),
                         QString::fromStdString(week.planned.value_or("")), QString::fromStdString(week.caption),
                         week.progress.value_or(-1.0), QString::fromStdString(week.duration)};
        built.push_back(shownRow);
    }
    // Rows and chips are both complete before changed() goes out, so a view that reads the rows
    // gets keys that activate() can find.
    rows = built;
    emit changed();
    // Asked for last because an arriving profile runs rebuild() again, which would clear the chips
    // in the middle of the loop above. `loads` is local and survives such a call.
    for (const auto& ride : loads) {
        const int ftp = ride.ftp ? *ride.ftp : riderFTP;
        // The library workout the ride was ridden from, as "Ride again" finds it.
        std::optional<CatalogWorkout> candidate;
        // Without a host or its library there is no candidate, and ridePlan() is asked with the
        // ride alone.
        if (libraryHost && libraryHost->library())
            candidate = rerunWorkout(ride, libraryHost->library()->allItems());
        const auto plan = ridePlan(ride, candidate);
        // The FTP goes along only as a pair with a plan; without a plan the trace is loaded by the
        // ride's id alone.
        model->rides().loadProfile(ride.id, plan ? std::optional(std::pair(*plan, ftp)) : std::nullopt);
    }
}

} // namespace tarvik
