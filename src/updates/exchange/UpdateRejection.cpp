/*
 * Converts the record of a refused update, its digest, problem and time, to and from JSON.
 */
#include "updates/exchange/UpdateRejection.h"

#include "foundation/Json.h"
#include "updates/UpdateJSON.h"

namespace tarvik {

Json UpdateRejection::toJson() const
{
    Json json = Json::object();
    json::put(json, "sha256", sha256);
    json::put(json, "problem", problem);
    UpdateJSON::putDate(json, "rejectedAt", rejectedAt);
    return json;
}

UpdateRejection UpdateRejection::fromJson(const Json& json)
{
    // Digest and problem are both strings filled by position, so their order must match the
    // struct.
    return {json::get<std::string>(json, "sha256"), json::get<std::string>(json, "problem"),
            UpdateJSON::getDate(json, "rejectedAt")};
}

} // namespace tarvik
