#pragma once

#include "account/sync/ScheduledWorkoutsRepository.h"
#include "account/sync/VelmoraRideSync.h"
#include "foundation/Calendar.h"
#include "ride/analysis/qt/RideAnalysisLocale.h"
#include "foundation/Clock.h"
#include "foundation/Publisher.h"
#include "foundation/KeyValueStore.h"
#include "library/LocalImportedWorkoutsRepository.h"
#include "library/UserWorkoutsRepository.h"
#include "library/WorkoutLibraryViewModel.h"
#include "library/WorkoutLikes.h"
#include "ride/recording/RideHistoryRepository.h"
#include "integrations/IntervalsIcuProviding.h"
#include "editor/WorkoutEditorRequest.h"
#include "training/CatalogWorkout.h"
#include "training/TrainingZoneSet.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>

namespace tarvik {

// What the library page works with: the rider's feed, likes and stores, the ride history, the
// app's shared settings, time, the rider's FTP and the ways off the page. The home fills it from
// the rider's environment; tests fill it with fakes.
struct DeskLibraryServices {
    std::shared_ptr<WorkoutLibraryViewModel> library;
    std::shared_ptr<WorkoutLikes> likes;
    std::shared_ptr<LocalImportedWorkoutsRepository> importedWorkouts;
    std::shared_ptr<UserWorkoutsRepository> userWorkouts;
    std::optional<ScheduledWorkoutsRepository> scheduledWorkouts;
    std::shared_ptr<RideHistoryRepository> rideHistory; // none without a ride history store
    // The account's rides, joined with the stored ones for the Today row and the riding summary;
    // none: the stored rides alone.
    std::shared_ptr<VelmoraRideSync> rideSync;
    std::shared_ptr<IntervalsIcuProviding> intervals; // none in a build without the account backend
    std::function<std::optional<std::set<std::string>>()> ownWorkoutIDs;
    std::shared_ptr<KeyValueStore> standardSettings; // "home.powerTargetWatts", shared by all riders
    std::shared_ptr<const Clock> clock;
    // The rider's weeks start on the locale's first weekday, as the calendar page's do.
    Calendar calendar = RideAnalysisLocale::calendar();
    std::function<int()> ftp;
    // The rider's power zones at an FTP; the default zones without one.
    std::function<TrainingZoneSet(int ftp)> zones;
    // Whether a ride is active or saving; nothing starts then.
    std::function<bool()> rideUnderway;
    // Makes a completed ride idle again before the next one.
    std::function<void()> prepareNewRide;
    // Where a started workout goes: the shell's course step, from where the ride begins.
    std::function<void(const CatalogWorkout&)> onStartRide;
    std::function<void(const WorkoutEditorRequest&)> onOpenEditor;
    // Returns to the editor's unsaved draft.
    std::function<void()> onResumeDraft;
    // Told of every workout sheet shown (the "workout_viewed" usage event).
    std::function<void(const CatalogWorkout&)> workoutViewed;
    // The computer's internal battery (percent, on mains power), none without one; read when a
    // workout sheet opens and on every tick of `batteryTicks`.
    std::function<std::optional<std::pair<int, bool>>()> battery;
    std::shared_ptr<Publisher<std::monostate>> batteryTicks;
};

} // namespace tarvik
