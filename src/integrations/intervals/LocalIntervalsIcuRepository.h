#pragma once

#include "account/VelmoraSession.h"
#include "foundation/KeyValueStore.h"
#include "integrations/IntegrationSettings.h"
#include "integrations/IntervalsAccountSettings.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class VelmoraClient;

// The rider's local Intervals.icu preferences over the rider's settings store: the connected flag,
// show planned workouts, automatic upload and the profile fields to pull, each "true" or "false"
// under a versioned key. It keeps nothing itself; every call reads or writes the store, and
// throws the store's errors. The API key is never among them: the account keeps it.
struct LocalIntervalsIcuRepository {
    std::shared_ptr<KeyValueStore> preferences;

    static constexpr const char* connectedKey = "intervals_connected_v1";
    static constexpr const char* showWorkoutsKey = "intervals_show_workouts_v1";
    static constexpr const char* autoUploadKey = "intervals_auto_upload_v1";

    // Only "true" connects; only "false" hides workouts or turns the upload off.
    bool isConnected() const;
    bool showWorkouts() const;
    bool autoUploadRides() const;
    void setConnected(bool connected) const;
    IntegrationSettings localPreferences() const;
    // Auto upload, show workouts, then the five profile fields in order; the first failing write
    // ends it.
    void cache(const IntegrationSettings& settings) const;
    // "intervals_profile_sync_<field>_v1".
    static std::string profileSyncStorageKey(AthleteProfileField field);
    static std::string adoptedKey(const std::string& userID);

    // Reconciles the account's settings with the local ones: once per account, local preferences
    // the rider changed while the account still has the defaults go to the account; otherwise, and
    // ever after, the account's settings are copied here. None when the account keeps none.
    QCoro::Task<std::optional<IntervalsAccountSettings>> syncAccountSettings(const VelmoraClient& client,
                                                                             VelmoraSession session) const;
};

} // namespace tarvik
