/*
 * Decodes the Strava settings, keeping an unset description distinct from one that is false.
 */
#include "integrations/VelmoraStravaSettings.h"

#include "foundation/Json.h"

namespace tarvik {

VelmoraStravaSettings VelmoraStravaSettings::fromJson(const Json& j)
{
    return {json::get<bool>(j, "autoUpload"), json::getOptional<bool>(j, "description")};
}

} // namespace tarvik
