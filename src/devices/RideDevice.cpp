/*
 * Gives a ride's devices three forms: a JSON object per device, the text of a whole list for
 * storage, and a reduced list for upload. The storage pair, column and decode, turns a JSON
 * failure into no value plus a failure note instead of letting the exception out. The upload form
 * is built separately, so a key added to toJson does not appear there by itself.
 */
#include "devices/RideDevice.h"

#include "devices/RideDeviceInfo.h"
#include "foundation/FailureNote.h"
#include "foundation/Json.h"
#include "foundation/JsonError.h"

#include <algorithm>

namespace tarvik {

namespace {

// Entries past this count are dropped from the end of the upload list; the stored column has no
// such cap.
constexpr std::size_t payloadLimit = 32;

} // namespace

Json RideDevice::toJson() const
{
    Json j;
    json::put(j, "id", localID);
    json::put(j, "role", role);
    json::put(j, "family", family);
    json::put(j, "protocol", protocolName);
    json::put(j, "transport", transport);
    json::put(j, "connected", connected);
    json::put(j, "disconnects", disconnects);
    json::put(j, "name", name);
    json::put(j, "info", info);
    return j;
}

RideDevice RideDevice::fromJson(const Json& j)
{
    // Filled by position, so this order must match the member declarations; several neighbours are
    // strings and a swap would still compile.
    return {
        json::get<std::string>(j, "id"),
        json::get<DeviceType>(j, "role"),
        json::get<std::string>(j, "family"),
        json::get<std::string>(j, "protocol"),
        json::get<std::string>(j, "transport"),
        json::get<bool>(j, "connected"),
        json::getOptional<int>(j, "disconnects"),
        json::getOptional<std::string>(j, "name"),
        json::getOptional<std::map<std::string, std::string>>(j, "info"),
    };
}

std::optional<std::string> RideDevice::column(const std::optional<std::vector<RideDevice>>& devices)
{
    // Only an absent list gives no text here; an empty one goes on to be encoded.
    if (!devices)
        return std::nullopt;
    try {
        return json::encode(json::toJson(*devices));
    } catch (const JsonError&) {
        FailureNote::caughtOnce("encode ride devices");
        return std::nullopt;
    }
}

std::optional<std::vector<RideDevice>> RideDevice::decode(const std::optional<std::string>& column)
{
    if (!column)
        return std::nullopt;
    try {
        return json::fromJson<std::vector<RideDevice>>(json::decode(*column));
    } catch (const JsonError&) {
        FailureNote::caughtOnce("decode ride devices");
        return std::nullopt;
    }
}

std::vector<Json> RideDevice::payload(const std::vector<RideDevice>& devices)
{
    std::vector<Json> out;
    const std::size_t count = std::min(devices.size(), payloadLimit);
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const RideDevice& device = devices[i];
        Json entry;
        json::put(entry, "role", device.role);
        json::put(entry, "family", device.family);
        json::put(entry, "protocol", device.protocolName);
        json::put(entry, "transport", device.transport);
        json::put(entry, "connected", device.connected);
        // A trainer gets the key even when no count was recorded: absent gives 0, and a value of
        // -1 would too. For other roles it is left out even if a value is present.
        if (device.role == DeviceType::trainer)
            json::put(entry, "disconnects", std::max(0, device.disconnects.value_or(0)));
        json::put(entry, "name", RideDeviceInfo::name(device.name, device.localID));
        const auto info = RideDeviceInfo::merged(device.info, {});
        // The test is on the merged result, so a device whose info comes out empty has no "info"
        // key at all.
        if (!info.empty())
            json::put(entry, "info", info);
        out.push_back(std::move(entry));
    }
    return out;
}

} // namespace tarvik
