#include "stubs/RiderDetails.h"

namespace tarvik {

Json RiderDetails::toJson() const
{
    Json j;
    json::put(j, "firstName", firstName);
    json::put(j, "lastName", lastName);
    return j;
}

RiderDetails RiderDetails::fromJson(const Json& j)
{
    return {json::get<std::string>(j, "firstName"), json::get<std::string>(j, "lastName")};
}

} // namespace tarvik
