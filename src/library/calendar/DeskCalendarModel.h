#pragma once

#include "account/sync/RideCalendarEntry.h"
#include "app/AppEnvironment.h"
#include "foundation/Calendar.h"
#include "library/TodaysPlansModel.h"
#include "ride/recording/RideSummary.h"
#include "integrations/PlannedWorkout.h"
#include "training/CatalogWorkout.h"

#include <QObject>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The calendar page's scheduled workouts: reread on demand, removed one by one, and asked which
// library workout an entry opens and whether the rider may take it off the calendar. Main thread;
// `schedulingError` tells of a change only when its text differs.
class DeskCalendarModel final : public QObject {
    Q_OBJECT

public:
    explicit DeskCalendarModel(AppEnvironment environment, QObject* parent = nullptr);

    const TodaysPlansModel& today() const { return plans; }
    const std::optional<std::string>& schedulingError() const { return failure; }

    // Rereads the store; a read failure becomes "Could not load scheduled workouts. " + why.
    void loadScheduled();
    // Removes the scheduled workout and rereads; a failure becomes "Could not remove scheduled
    // workout. " + why and leaves the list as it is.
    void remove(const std::string& id);
    // The library workout the entry's plan rides: the rider's scheduled one, else the connected
    // service's (`intervalsCatalog`, by event id); none for a ride without a plan.
    std::optional<CatalogWorkout> catalogItem(const RideCalendarEntry& entry,
                                              const std::map<std::string, CatalogWorkout>& intervalsCatalog) const;
    // Only a planned or missed workout the rider scheduled in the app can be removed, never a
    // ride and never a plan pulled from TrainingPeaks or the connected service.
    std::optional<std::string> removableID(const RideCalendarEntry& entry) const;
    // The month's entries by day: `intervalsPlans`, then the scheduled plans, with the hidden
    // ones of deleted workouts.
    std::map<Date, std::vector<RideCalendarEntry>> entries(const std::vector<RideSummary>& rides,
                                                           const std::vector<PlannedWorkout>& intervalsPlans,
                                                           Date now, const Calendar& calendar) const;

signals:
    void schedulingErrorChanged();
    // The scheduled workouts or their hidden ids were reread with a change.
    void plansChanged();

private:
    AppEnvironment environment;
    TodaysPlansModel plans;
    std::optional<std::string> failure;

    void setFailure(std::optional<std::string> value);
};

} // namespace tarvik
