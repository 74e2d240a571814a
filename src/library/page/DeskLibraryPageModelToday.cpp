// The library page's Today row and riding summary: the planned and quick rides, the power target
// and starting or scheduling a ride.

#include "library/page/DeskLibraryPageModel.h"

#include "library/page/DeskLibraryPageValues.h"

#include "foundation/StringTable.h"
#include "foundation/FailureNote.h"
#include "library/DeskSearchText.h"
#include "library/WorkoutFilter.h"
#include "library/desk/DeskLibraryToolbar.h"
#include "library/desk/DeskSearchHint.h"
#include "library/desk/DeskToday.h"
#include "library/page/DeskTodayReload.h"
#include "account/sync/PlanChanges.h"
#include "library/desk/DeskWorkoutDelete.h"
#include "library/desk/DeskWorkoutImport.h"
#include "ride/analysis/RideFormat.h"
#include "training/QuickRide.h"

#include <QFile>
#include <QLoggingCategory>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tarvik {

// Puts together the Today row and the riding summary, keeps the power target, and starts or
// schedules rides. rebuildToday combines the plans, the ride history and the ride counts into
// plansOfToday, todayRow and riding; loadToday and planRevisionChanged refresh the plans it draws
// on. The summary period and power target are not cached here but read from standardSettings when
// needed, so a change must be written before it shows. Rides from a card, the sheet, a free ride
// or the power target all pass through start, which refuses while another is under way.
void DeskLibraryPageModel::rebuildToday()
{
    plansOfToday.clear();
    // One reading of the clock serves both the plans and the summary, so they agree on the day
    // even around midnight.
    const Date now = services.clock ? services.clock->now() : Date();
    std::vector<TodaysPlan> intervals;
    if (planned && intervalsVisible) {
        for (auto& [plan, item] : planned->todaysWorkouts(now))
            intervals.push_back({plan, item});
    }
    // The list was cleared above, so without todayPlans the row is built with no plans, from the
    // defaults.
    if (todayPlans)
        plansOfToday = todayPlans->todays(intervals, rideHistory->summaries(), now, services.calendar);
    std::vector<DeskTodayEntry> plans;
    for (const TodaysPlan& plan : plansOfToday)
        plans.push_back({plan.plan, plan.item});
    const DeskRideCounts counts = state ? state->rideCounts() : DeskRideCounts();
    todayRow = DeskTodayRow::build(plans, defaults, counts, columnCount);

    RidingSummary::Period period = RidingSummary::Period::month;
    parse(summaryPeriod().toStdString(), &period);
    riding = RidingSummary(period, rideHistory->summaries(), now, services.calendar);
}

QString DeskLibraryPageModel::summaryPeriod() const
{
    std::optional<std::string> stored;
    if (services.standardSettings) {
        try {
            stored = services.standardSettings->read(summaryPeriodKey);
        } catch (const std::exception&) {
            // A failed read is not passed on: stored stays empty and the month is shown.
            FailureNote::caughtOnce("read summary period");
        }
    }
    // Anything but a week or a year shows the month.
    RidingSummary::Period period = RidingSummary::Period::month;
    if (stored)
        parse(*stored, &period);
    return pageText(std::string(toString(period)));
}

void DeskLibraryPageModel::setSummaryPeriod(const QString& value)
{
    RidingSummary::Period period = RidingSummary::Period::month;
    // An unknown name such as "decade" stops here, before anything is written or notified.
    if (!parse(value.toStdString(), &period) || !services.standardSettings)
        return;
    try {
        services.standardSettings->write(summaryPeriodKey, std::string(toString(period)));
    } catch (const std::exception& e) {
        qCWarning(libraryLog) << "summary period: save failed:" << e.what();
    }
    // The rebuild reads the period back from the settings, so after a failed save the earlier one
    // stays in view.
    rebuildToday();
    notifyChanges();
}

void DeskLibraryPageModel::loadRideCounts()
{
    // What each workout was ridden is counted from the rides stored here.
    std::vector<RideSummary> stored;
    if (services.rideHistory) {
        try {
            stored = services.rideHistory->listSummaries();
        } catch (const std::exception& e) {
            qCWarning(libraryLog) << "ride counts: listing rides failed:" << e.what();
            // A failed listing counts as no rides. The counts are still set below, so they become
            // empty and do not keep their earlier values.
            stored.clear();
        }
    }
    if (state)
        state->setRideCounts(DeskRideCounts(stored));
}

void DeskLibraryPageModel::loadToday(std::function<void()> done)
{
    DeskToday::ReloadSources sources;
    sources.scheduled = services.scheduledWorkouts;
    sources.ownWorkoutIDs = services.ownWorkoutIDs;
    sources.calendar = services.calendar;
    sources.now = services.clock ? services.clock->now() : Date::systemNow();
    // These pointers turn null if their objects are destroyed, so the coroutine does not hold a
    // dangling address while it waits.
    QPointer<TodaysPlansModel> plans = todayPlans.data();
    QPointer<RideHistoryViewModel> rides = rideHistory.get();
    todayLoading = TaskHandle<>::start([plans, rides, sources, done = std::move(done)]() -> QCoro::Task<> {
        auto reload = DeskToday::reload(plans, rides, sources);
        co_await reload;
        // Called only after the reload has finished; an empty callback is skipped.
        if (done)
            done();
    });
}

void DeskLibraryPageModel::planRevisionChanged()
{
    if (!onScreen || !todayPlans || !services.scheduledWorkouts)
        return;
    // Plans already read at the current revision are not read again. With no revision read yet the
    // reload goes ahead.
    const auto& read = todayPlans->readRevision();
    if (read && *read == PlanChanges::shared().revision())
        return;
    todayPlans->reload(*services.scheduledWorkouts, services.ownWorkoutIDs ? services.ownWorkoutIDs() : std::nullopt);
}

QString DeskLibraryPageModel::todayDetail() const
{
    return pageText(DeskToday::detail(!plansOfToday.empty()));
}

QList<DeskWorkoutCard> DeskLibraryPageModel::todayCards() const
{
    QList<DeskWorkoutCard> list;
    // The last argument marks a planned workout: an entry without a plan gets false.
    for (const DeskTodayEntry& entry : todayRow)
        list.append(card(entry.item, nullptr, std::nullopt, entry.plan.has_value()));
    return list;
}

int DeskLibraryPageModel::ftp() const
{
    // 200 W stands in when the services give no FTP, so the zones, the power target and the import
    // have a number to work with.
    return services.ftp ? services.ftp() : 200;
}

int DeskLibraryPageModel::storedPower() const
{
    // 0 means that no usable target is stored: no settings, no entry, text that typedWholeNumber
    // rejects, or a failed read. effectivePowerTarget gets that 0 together with the FTP.
    if (!services.standardSettings)
        return 0;
    try {
        const auto text = services.standardSettings->read(powerTargetKey);
        if (!text)
            return 0;
        return typedWholeNumber(QString::fromStdString(*text)).value_or(0);
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read power target");
        return 0;
    }
}

int DeskLibraryPageModel::powerTarget() const
{
    return DeskToday::effectivePowerTarget(storedPower(), ftp());
}

QString DeskLibraryPageModel::holdText() const
{
    return pageText(DeskToday::holdText(powerTarget()));
}

void DeskLibraryPageModel::stepPower(int step)
{
    const int watts = DeskToday::steppedPowerTarget(storedPower(), ftp(), step);
    if (services.standardSettings) {
        try {
            services.standardSettings->write(powerTargetKey, std::to_string(watts));
        } catch (const std::exception& e) {
            qCWarning(libraryLog) << "power target: save failed:" << e.what();
        }
    }
    // holdText takes the target from the settings again, so if the save failed or there are no
    // settings, the step does not show.
    notifyChanges();
}

bool DeskLibraryPageModel::canStart() const
{
    // Without a rideUnderway callback no ride counts as under way, and a start is allowed.
    return !(services.rideUnderway && services.rideUnderway());
}

void DeskLibraryPageModel::rideStatusChanged()
{
    notifyChanges();
    if (canStart()) {
        // A ride ended: its ride counts, today's plans and the riding summary take it in.
        loadRideCounts();
        // The counts are loaded before the rebuild so that it finds the new ones. The plans are
        // only started loading here and may arrive after it.
        loadToday();
        rebuild();
    }
    // Every card is reported as changed, not only those of one workout, as a ride under way
    // affects starting any of them. Three keyed cards give the rows 0, 1 and 2.
    rowsModel.cardsChanged([this] {
        std::vector<int> all(keyed.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<int>(i);
        return all;
    }());
}

bool DeskLibraryPageModel::start(const CatalogWorkout& item)
{
    if (!canStart())
        return false;
    // The preparation has to come before the start callback, and neither runs if the ride was
    // refused above. The result is true once the ride is not refused, even with no callback set.
    if (services.prepareNewRide)
        services.prepareNewRide();
    if (services.onStartRide)
        services.onStartRide(item);
    return true;
}

TrainingZoneSet DeskLibraryPageModel::riderZones() const
{
    // An FTP of 0 or below is raised to 1, so the zones are never built on a zero or negative
    // power.
    const int watts = std::max(ftp(), 1);
    return services.zones ? services.zones(watts) : TrainingZoneSet::power(watts, Date());
}

void DeskLibraryPageModel::startCard(const QString& id)
{
    if (const auto item = itemWithID(id.toStdString()))
        start(*item);
}

bool DeskLibraryPageModel::canSchedule() const
{
    return services.scheduledWorkouts.has_value();
}

// An empty result means the workout was scheduled; any other text is the error to show. The day
// comes in as Unix seconds, so 86400 is the start of 2 January 1970 in UTC.
QString DeskLibraryPageModel::schedule(const QString& id, double daySeconds)
{
    if (!services.scheduledWorkouts)
        return QStringLiteral("Could not schedule. No calendar for this rider.");
    const auto item = itemWithID(id.toStdString());
    if (!item)
        return QStringLiteral("Could not schedule. The workout is no longer in the library.");
    const auto error = services.scheduledWorkouts->scheduleReportingError(*item, Date::fromUnix(daySeconds));
    return error ? QString::fromStdString(*error) : QString();
}

double DeskLibraryPageModel::nowSeconds() const
{
    return (services.clock ? services.clock->now() : Date::systemNow()).unixSeconds();
}

void DeskLibraryPageModel::startFreeRide()
{
    start(QuickRide::freeRide());
}

void DeskLibraryPageModel::startPowerTarget()
{
    // The target is fixed once and used for both the save and the ride, so a failed save does not
    // change what is ridden. It is saved even if start then refuses, and even if the rider never
    // stepped it, so a target worked out from the FTP becomes a stored one.
    const int watts = powerTarget();
    if (services.standardSettings) {
        try {
            services.standardSettings->write(powerTargetKey, std::to_string(watts));
        } catch (const std::exception& e) {
            qCWarning(libraryLog) << "power target: save failed:" << e.what();
        }
    }
    notifyChanges();
    start(QuickRide::powerTarget(watts, ftp()));
}

} // namespace tarvik
