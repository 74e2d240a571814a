/*
 * Reads an upload's processing state, keeping the status as text so that unfamiliar words pass
 * through.
 */
#include "account/VelmoraActivityStatus.h"
#include "foundation/Json.h"

namespace tarvik {

VelmoraActivityStatus VelmoraActivityStatus::fromJson(const Json& j)
{
    return {json::get<std::string>(j, "id"), json::get<std::string>(j, "status"),
            json::getOptional<std::string>(j, "failureReason")};
}

} // namespace tarvik
