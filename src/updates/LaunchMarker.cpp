/*
 * Converts the app's start record to JSON and back, with both directions spelling the same three
 * keys.
 */
#include "updates/LaunchMarker.h"

#include "foundation/Json.h"
#include "updates/UpdateJSON.h"

namespace tarvik {

Json LaunchMarker::toJson() const
{
    Json json = Json::object();
    json::put(json, "version", version);
    json::put(json, "pid", pid);
    UpdateJSON::putDate(json, "launchedAt", launchedAt);
    return json;
}

LaunchMarker LaunchMarker::fromJson(const Json& json)
{
    // Filled by position, so this order must follow the members' declaration.
    return {
        json::get<UpdateVersion>(json, "version"),
        json::get<std::int32_t>(json, "pid"),
        UpdateJSON::getDate(json, "launchedAt"),
    };
}

} // namespace tarvik
