/*
 * Keeps the remembered devices as one JSON array under a single key of a key-value store. Nothing
 * is cached: queries decode the stored text afresh, and changes load the whole list, edit it and
 * write it back. Both loading and saving enforce that each role other than controller has at most
 * one active device.
 */
#include "devices/LocalRememberedDevicesRepository.h"

#include "foundation/Json.h"
#include "foundation/JsonError.h"
#include "foundation/FailureNote.h"

#include <algorithm>

namespace tarvik {

namespace {

// The first active entry of a role wins and later ones are switched off, so list order decides.
// With trainers A and B both active, in that order, only A stays active. Controllers are exempt
// and may all be active.
void normalise(std::vector<RememberedDevice>& devices)
{
    std::set<DeviceType> seen;
    for (auto& device : devices) {
        if (!device.active || device.type == DeviceType::controller)
            continue;
        if (!seen.insert(device.type).second)
            device.active = false;
    }
}

} // namespace

LocalRememberedDevicesRepository::LocalRememberedDevicesRepository(std::shared_ptr<KeyValueStore> store)
    : settings(std::move(store))
{
}

std::vector<RememberedDevice> LocalRememberedDevicesRepository::load() const
{
    const std::optional<std::string> text = settings->read(storeKey);
    if (!text || text->empty())
        return {};
    Json array;
    try {
        array = json::decode(*text);
    } catch (const JsonError&) {
        FailureNote::caughtOnce("decode remembered devices");
        return {};
    }
    // Valid JSON of another shape, such as an object, counts as no devices.
    if (!array.is_array())
        return {};
    std::vector<RememberedDevice> devices;
    devices.reserve(array.size());
    for (const Json& element : array) {
        try {
            devices.push_back(RememberedDevice::fromJson(element));
        } catch (const JsonError&) {
            FailureNote::caught("read a remembered device");
            // An entry written by another version or damaged on disk: the rest still count.
        }
    }
    normalise(devices);
    return devices;
}

std::optional<RememberedDevice> LocalRememberedDevicesRepository::active(DeviceType type) const
{
    for (const auto& device : load()) {
        if (device.type == type && device.active)
            return device;
    }
    return std::nullopt;
}

std::vector<RememberedDevice> LocalRememberedDevicesRepository::rememberDetected(const std::string& id, const std::string& name,
                                                                                 const std::set<DeviceType>& types) const
{
    std::vector<RememberedDevice> devices = load();
    std::vector<DeviceType> roles(types.begin(), types.end());
    // Sorts by raw text, not enum order, so heartRate comes before trainer. This fixes the order
    // of both the result and newly appended entries.
    std::sort(roles.begin(), roles.end(), [](DeviceType a, DeviceType b) { return toString(a) < toString(b); });

    std::vector<RememberedDevice> result;
    for (DeviceType role : roles) {
        auto known = std::find_if(devices.begin(), devices.end(),
                                  [&](const RememberedDevice& device) { return device.id == id && device.type == role; });
        if (known != devices.end()) {
            // A known pair is returned as stored: its name and active flag stay, even if the
            // device now reports another name.
            result.push_back(*known);
            continue;
        }
        const bool roleHasActive = std::any_of(devices.begin(), devices.end(),
                                               [&](const RememberedDevice& device) { return device.type == role && device.active; });
        // A new device becomes active only if its role has no active one yet, so detection never
        // displaces the rider's current choice; controllers always start active.
        RememberedDevice added {id, name, role, role == DeviceType::controller || !roleHasActive};
        devices.push_back(added);
        result.push_back(added);
    }
    save(std::move(devices));
    return result;
}

void LocalRememberedDevicesRepository::setActive(const std::string& id, DeviceType type, bool active) const
{
    std::vector<RememberedDevice> devices = load();
    // The others must be cleared first. Otherwise, with A active and B chosen later in the list,
    // both would be active and the normalising in save() would keep A.
    if (active && type != DeviceType::controller) {
        for (auto& device : devices) {
            if (device.type == type)
                device.active = false;
        }
    }
    for (auto& device : devices) {
        if (device.id == id && device.type == type)
            device.active = active;
    }
    save(std::move(devices));
}

void LocalRememberedDevicesRepository::forget(const std::string& id, DeviceType type) const
{
    std::vector<RememberedDevice> devices = load();
    // Removes only this role of the device; its entries for other roles stay, and no other device
    // is made active instead.
    std::erase_if(devices, [&](const RememberedDevice& device) { return device.id == id && device.type == type; });
    save(std::move(devices));
}

void LocalRememberedDevicesRepository::save(std::vector<RememberedDevice> devices) const
{
    normalise(devices);
    settings->write(storeKey, json::encode(json::toJson(devices)));
}

} // namespace tarvik
