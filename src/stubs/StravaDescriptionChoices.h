#pragma once

#include "foundation/Json.h"
#include "foundation/KeyValueStore.h"
#include "foundation/KeyValueStoreJson.h"

#include <map>
#include <optional>
#include <string>

namespace tarvik {

// The rider's Strava choices the ride page reads: whether rides go to Strava on their own, the
// description setting for future uploads and the choice made for single rides. Stand-in until
// the integrations arrive; they keep these in the account through the backend instead of the
// rider's settings under "strava_description_v1".
struct StravaDescriptionChoices {
    std::optional<bool> autoUpload;
    std::optional<bool> includeByDefault;
    std::map<std::string, bool> rides;

    // The saved choice of one ride: its own, else the setting, else on.
    bool choice(const std::string& rideID) const
    {
        const auto found = rides.find(rideID);
        return found != rides.end() ? found->second : includeByDefault.value_or(true);
    }

    Json toJson() const
    {
        Json j;
        json::put(j, "autoUpload", autoUpload);
        json::put(j, "includeByDefault", includeByDefault);
        json::put(j, "rides", rides);
        return j;
    }
    static StravaDescriptionChoices fromJson(const Json& j)
    {
        return {json::getOptional<bool>(j, "autoUpload"), json::getOptional<bool>(j, "includeByDefault"),
                json::getOptional<std::map<std::string, bool>>(j, "rides").value_or(std::map<std::string, bool> {})};
    }

    static constexpr const char* key = "strava_description_v1";
    // Throws when the store fails or the record does not read.
    static StravaDescriptionChoices read(KeyValueStore& store)
    {
        return readJSON<StravaDescriptionChoices>(store, key).value_or(StravaDescriptionChoices {});
    }
    void write(KeyValueStore& store) const { writeJSON(store, key, *this); }
};

} // namespace tarvik
