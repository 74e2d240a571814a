/*
 * Writes and reads the poll handle under the same two names, both required on reading.
 */
#include "account/VelmoraSignInPoll.h"
#include "foundation/Json.h"

namespace tarvik {

Json VelmoraSignInPoll::toJson() const
{
    Json j;
    json::put(j, "id", id);
    json::put(j, "interval", interval);
    return j;
}

VelmoraSignInPoll VelmoraSignInPoll::fromJson(const Json& j)
{
    return {json::get<std::string>(j, "id"), json::get<double>(j, "interval")};
}

} // namespace tarvik
