/*
 * Gathers what a ride page needs from the AppModel and its environment into one
 * RidePageHost::Services, choosing a fallback wherever the rider has stored no value. The
 * callbacks hold the AppModel through QPointer, so they do nothing once it is destroyed.
 */
#include "ride/history/RidePageServices.h"

#include "app/AppModel.h"

#include <QPointer>

namespace tarvik {

int RidePageServices::currentFTP(const AppModel& app)
{
    const auto& entries = app.ftpHistory().entries;
    // Entries are read as oldest first, so the last one is the current FTP.
    return entries.empty() ? 200 : entries.back().watts;
}

RidePageHost::Services RidePageServices::of(AppModel& app, const RideSummary& ride, const std::optional<CatalogWorkout>& candidate)
{
    const AppEnvironment& env = app.environment();
    RidePageHost::Services s;
    s.history = env.rideHistory;
    s.settings = env.riderDefaults;
    s.standardSettings = env.standardSettings;
    const int ftp = ride.ftp ? *ride.ftp : currentFTP(app);
    s.powerZones = env.trainingZones ? env.trainingZones->power(ftp) : TrainingZoneSet::power(ftp, Date(0));
    // Stored heart-rate zones win outright. Otherwise they are built from one maximum: an entered
    // 185 is used as it is, without one the estimate, and 190 when there is no estimate either.
    if (env.trainingZones && env.trainingZones->sets().contains(TrainingZoneKind::heartRate)) {
        s.heartRateZones = env.trainingZones->sets().at(TrainingZoneKind::heartRate);
    } else {
        const auto& details = app.riderDetails();
        const int maximum = details.maxHeartRate ? *details.maxHeartRate : details.estimatedMaxHeartRate(Date::systemNow()).value_or(190);
        s.heartRateZones = TrainingZoneSet::heartRate(maximum, Date(0));
    }
    s.weightKG = app.enteredRiderWeightKG();
    s.beta = app.betaFeatures();
    s.followBeta = [app = QPointer<AppModel>(&app)](QObject* receiver, std::function<void(bool)> apply) {
        if (!app)
            return;
        // With receiver as the context object, Qt drops the connection when the receiver is
        // destroyed, so apply cannot run for a page that is gone.
        QObject::connect(app, &AppModel::betaFeaturesChanged, receiver, [app, apply = std::move(apply)] {
            if (app)
                apply(app->betaFeatures());
        });
    };
    s.sync = env.velmoraSync;
    s.client = app.profileClient();
    s.intervals = env.intervalsUploader;
    s.candidate = candidate;
    s.saveFTP = [app = QPointer<AppModel>(&app)](int watts) {
        if (app)
            app->saveFTP(watts);
    };
    return s;
}

} // namespace tarvik
