#pragma once

#include "account/VelmoraSession.h"
#include "account/sync/ScheduledWorkout.h"
#include "foundation/Calendar.h"
#include "foundation/Clock.h"
#include "foundation/KeyValueStore.h"
#include "training/CatalogWorkout.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

class VelmoraClient;

// The rider's scheduled workouts, a JSON list under "scheduled_workouts_v1" in the rider's store,
// kept in step with the account's rows at "v1/me/scheduled-workouts" through the edits ledger
// "scheduled_workouts_v1.edits". Every successful change raises the plan revision. Main thread.
struct ScheduledWorkoutsRepository {
    static constexpr const char* key = "scheduled_workouts_v1";
    static constexpr const char* editsKey = "scheduled_workouts_v1.edits";
    // Said once when the stored list does not read and is set aside (DamagedRecord) with its ledger.
    static constexpr const char* damagedText = "Your scheduled workouts could not be read and were set aside.";
    static constexpr const char* accountPath = "v1/me/scheduled-workouts";

    std::shared_ptr<KeyValueStore> store;
    std::shared_ptr<const Clock> clock;

    // The stored list (empty when absent or set aside because it does not read); throws the store's error.
    std::vector<ScheduledWorkout> load() const;
    // Adds `workout` on the day holding `day`; throws the store's error.
    ScheduledWorkout schedule(const CatalogWorkout& workout, Date day, const Calendar& calendar) const;
    // The same with the current calendar; none on success, else "Could not schedule. " + why.
    std::optional<std::string> scheduleReportingError(const CatalogWorkout& workout, Date day) const;
    // Removes every entry of that id (also when none: the deletion still reaches the account).
    void remove(const std::string& id) const;
    // Removes the workout's schedules from the start of the day holding `from` on.
    void removePlans(const std::string& workoutID, Date from, const Calendar& calendar) const;

    // Pushes the pending edits, then pulls and merges when a push met a conflict or `pull` asks
    // and nothing was deferred. A pulled row that does not read is logged and left out.
    QCoro::Task<> sync(std::shared_ptr<VelmoraClient> client, VelmoraSession session, bool pull,
                       Calendar calendar) const;

    // The four-key row body the push sends for `id` ("date" in `calendar`); none once it is gone.
    // Throws when the list cannot be read, so an unreadable list never becomes deletions.
    std::optional<Json> rowBody(const std::string& id, const Calendar& calendar) const;

private:
    void write(const std::vector<ScheduledWorkout>& list) const;
};

} // namespace tarvik
