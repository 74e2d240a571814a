/*
 * Turns a remembered device into a four-key JSON object and back; the key strings in both
 * functions must match, or saved entries no longer decode.
 */
#include "devices/RememberedDevice.h"
#include "foundation/Json.h"

namespace tarvik {

Json RememberedDevice::toJson() const
{
    Json j;
    json::put(j, "id", id);
    json::put(j, "name", name);
    json::put(j, "type", type);
    json::put(j, "active", active);
    return j;
}

RememberedDevice RememberedDevice::fromJson(const Json& j)
{
    // Filled by position, so the order must follow the member declarations; swapping id and name
    // would still compile.
    return {
        json::get<std::string>(j, "id"),
        json::get<std::string>(j, "name"),
        json::get<DeviceType>(j, "type"),
        json::get<bool>(j, "active"),
    };
}

} // namespace tarvik
