/*
 * Builds up the list of devices seen during a ride, with one entry for each pair of id and role.
 * Every update first adds missing entries, then turns on connection flags, then fills in names and
 * info, so a device added in a call is completed in the same call. Entries are appended and not
 * removed, which keeps their order stable. Trainer drops are counted separately on entries that
 * are already listed.
 */
#include "devices/RideDeviceReport.h"

#include "devices/RideDeviceFamily.h"
#include "devices/RideDeviceInfo.h"

#include <algorithm>

namespace tarvik {

namespace {

// Takes the first entry with the id, whatever its type and whether or not it is active, so a
// trainer can get its name from an entry of another role.
std::optional<std::string> rememberedName(const std::vector<RememberedDevice>& remembered, const std::string& id)
{
    for (const auto& device : remembered) {
        if (device.id == id)
            return device.name;
    }
    return std::nullopt;
}

std::string transportOf(const std::string& id)
{
    // The form of the id alone decides; an id that matches neither pattern counts as "ble".
    if (id.starts_with("velmora-demo-") || id == "velmora-simulator")
        return "demo";
    if (id.starts_with("ant:"))
        return "ant";
    return "ble";
}

} // namespace

void RideDeviceReport::add(const std::string& id, const std::optional<std::string>& name, DeviceType role)
{
    // A full report ignores the device silently, so callers cannot assume that an entry exists
    // afterwards.
    if (devices.size() >= maximumDevices)
        return;
    const bool present = std::any_of(devices.begin(), devices.end(),
                                     [&](const RideDevice& device) { return device.localID == id && device.role == role; });
    if (present)
        return;
    const std::string transport = transportOf(id);
    RideDevice device;
    device.localID = id;
    device.role = role;
    // Family and protocol come from the name as passed in, while the stored name is cleaned. A
    // name filled in later does not change them.
    device.family = RideDeviceFamily::family(name);
    device.protocolName = RideDeviceFamily::protocolName(role, name, transport);
    device.transport = transport;
    device.connected = false;
    // Gives trainers a count of 0 from the start; for other roles it stays absent.
    if (role == DeviceType::trainer)
        device.disconnects = 0;
    device.name = RideDeviceInfo::name(name, id);
    devices.push_back(std::move(device));
}

bool RideDeviceReport::update(const std::vector<RememberedDevice>& remembered, const std::set<std::string>& connectedIDs,
                              const std::optional<std::string>& trainerID, const std::optional<std::string>& trainerProtocol,
                              const InfoLookup& info)
{
    const std::vector<RideDevice> before = devices;

    // Remembered devices go in before the trainer and so take free places first.
    for (const auto& device : remembered) {
        if (device.active)
            add(device.id, device.name, device.type);
    }

    if (trainerID) {
        add(*trainerID, rememberedName(remembered, *trainerID), DeviceType::trainer);
        if (trainerProtocol) {
            auto trainer = std::find_if(devices.begin(), devices.end(), [&](const RideDevice& device) {
                return device.role == DeviceType::trainer && device.localID == *trainerID;
            });
            // The entry can be missing when the report was already full.
            if (trainer != devices.end())
                trainer->protocolName = *trainerProtocol;
        }
    }

    for (auto& device : devices) {
        if (device.connected)
            continue;
        // A trainer entry ignores connectedIDs: the same id may be connected there in another
        // role, such as power.
        if (device.role == DeviceType::trainer)
            device.connected = trainerID && device.localID == *trainerID;
        else
            device.connected = connectedIDs.contains(device.localID) || (trainerID && device.localID == *trainerID);
    }

    for (auto& device : devices) {
        if (!device.name)
            device.name = RideDeviceInfo::name(rememberedName(remembered, device.localID), device.localID);
        if (!info)
            continue;
        // Asked once per entry, so a device listed in two roles is looked up twice.
        const auto answer = info(device.localID);
        if (answer.empty())
            continue;
        auto combined = RideDeviceInfo::merged(device.info, answer);
        // When no key survives the cleaning, info stays absent instead of becoming an empty map.
        if (!combined.empty())
            device.info = std::move(combined);
    }

    return devices != before;
}

void RideDeviceReport::recordTrainerDrop(const std::optional<std::string>& id)
{
    auto isTrainer = [](const RideDevice& device) { return device.role == DeviceType::trainer; };
    auto target = devices.end();
    if (id) {
        target = std::find_if(devices.begin(), devices.end(),
                              [&](const RideDevice& device) { return isTrainer(device) && device.localID == *id; });
    }
    // Reached with no id or with one that has no trainer entry; the drop then goes to the first
    // trainer in the list.
    if (target == devices.end())
        target = std::find_if(devices.begin(), devices.end(), isTrainer);
    if (target == devices.end())
        return;
    target->disconnects = target->disconnects.value_or(0) + 1;
}

} // namespace tarvik
