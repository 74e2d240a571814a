/*
 * Converts a service's settings to and from the backend's JSON. A reply is first read with every
 * member optional, then turned into usable settings by a second step that knows which profile
 * fields the service offers.
 */
#include "integrations/IntegrationSettings.h"

#include "foundation/Json.h"

#include <algorithm>

namespace tarvik {

Json IntegrationSettings::body() const
{
    std::vector<std::string> fields;
    for (const auto field : profileSync)
        fields.emplace_back(athleteProfileField::rawValue(field));
    // Sorting the texts makes equal settings give the same array whatever order the set iterates
    // in.
    std::sort(fields.begin(), fields.end());
    Json j = Json::object();
    j["autoUpload"] = autoUpload;
    j["showPlannedWorkouts"] = showPlannedWorkouts;
    j["profileSync"] = fields;
    return j;
}

IntegrationSettings::Reply IntegrationSettings::Reply::fromJson(const Json& j)
{
    return {json::getOptional<bool>(j, "autoUpload"), json::getOptional<bool>(j, "showPlannedWorkouts"),
            json::getOptional<std::vector<std::string>>(j, "profileSync"),
            json::getOptional<bool>(j, "importActivities")};
}

std::optional<IntegrationSettings> IntegrationSettings::Reply::settings(RideIntegration kind) const
{
    // An empty `profileSync` list passes, since only a missing one counts as incomplete.
    // `importActivities` is not required here.
    if (!autoUpload || !showPlannedWorkouts || !profileSync)
        return std::nullopt;
    const auto offered = profileFields(kind);
    IntegrationSettings result {*autoUpload, *showPlannedWorkouts, {}};
    for (const auto& text : *profileSync) {
        const auto field = athleteProfileField::fromRawValue(text);
        // For example, "birthday" fields are kept for Intervals.icu but dropped for TrainingPeaks,
        // which does not offer them.
        if (field && std::find(offered.begin(), offered.end(), *field) != offered.end())
            result.profileSync.insert(*field);
    }
    return result;
}

} // namespace tarvik
