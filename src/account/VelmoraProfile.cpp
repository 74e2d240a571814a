/*
 * Decodes the account profile member by member through the optional getter, so an empty object
 * gives an empty profile and not a failure.
 */
#include "account/VelmoraProfile.h"
#include "foundation/Json.h"

namespace tarvik {

VelmoraProfile VelmoraProfile::fromJson(const Json& j)
{
    using json::getOptional;
    VelmoraProfile p;
    p.firstName = getOptional<std::string>(j, "firstName");
    p.lastName = getOptional<std::string>(j, "lastName");
    p.sex = getOptional<std::string>(j, "sex");
    // Dates and times stay plain text and are not checked here; code that needs a real date must
    // parse it and handle text that is none.
    p.dateOfBirth = getOptional<std::string>(j, "dateOfBirth");
    p.ftpWatts = getOptional<std::int64_t>(j, "ftpWatts");
    p.country = getOptional<std::string>(j, "country");
    p.name = getOptional<std::string>(j, "name");
    p.heightCm = getOptional<std::int64_t>(j, "heightCm");
    p.maxHeartRate = getOptional<std::int64_t>(j, "maxHeartRate");
    p.updatedAt = getOptional<std::string>(j, "updatedAt");
    p.onboardedAt = getOptional<std::string>(j, "onboardedAt");
    return p;
}

} // namespace tarvik
