/*
 * Reconnects the devices remembered as active. start() collects the wanted roles, starts a scan
 * and tries the sensors and controllers directly; discovered() retries those still pending and
 * connects the trainer once it is listed. The scan ends when the trainer is connected and no role
 * is pending. Service calls may publish and re-enter these methods, so state is copied or updated
 * before such calls.
 */
#include "devices/TrainerConnector.h"

#include "foundation/Error.h"
#include "foundation/FailureNote.h"

#include <algorithm>
#include <array>

namespace tarvik {

namespace {

// Controllers are left out because start() takes them from the full list, where several can be
// active at once.
constexpr std::array<DeviceType, 3> extraRoles {DeviceType::heartRate, DeviceType::power, DeviceType::cadence};

} // namespace

TrainerConnector::TrainerConnector(std::shared_ptr<TrainerService> trainer, LocalRememberedDevicesRepository devices,
                                   bool scansWithNothingRemembered)
    : trainer(std::move(trainer)), devices(std::move(devices)), scansWithNothingRemembered(scansWithNothingRemembered)
{
}

TrainerConnector::~TrainerConnector() = default;

void TrainerConnector::start()
{
    attemptedTrainer = false;
    pending.clear();

    activeTrainerID.reset();
    try {
        // Each read has its own catch, so one that fails does not keep the other devices from
        // being reconnected.
        if (auto remembered = devices.active(DeviceType::trainer))
            activeTrainerID = remembered->id;
    } catch (const Error&) {
        FailureNote::caughtOnce("read active trainer");
    }
    for (DeviceType role : extraRoles) {
        try {
            // One device can fill several roles, such as power and cadence, so roles are collected
            // per id.
            if (auto remembered = devices.active(role))
                pending[remembered->id].insert(role);
        } catch (const Error&) {
            FailureNote::caughtOnce("read active sensor");
        }
    }
    std::vector<RememberedDevice> all;
    try {
        all = devices.load();
    } catch (const Error&) {
        FailureNote::caughtOnce("read remembered devices");
    }
    for (const auto& device : all) {
        if (device.type == DeviceType::controller && device.active)
            pending[device.id].insert(DeviceType::controller);
    }

    if (!scansWithNothingRemembered && !activeTrainerID && pending.empty())
        return;

    // The list replays, so discovered() runs here for the first time, before the scan starts.
    subscription = trainer->discovered().subscribe([this](const std::vector<DiscoveredDevice>& list) { discovered(list); });
    try {
        trainer->startScan();
    } catch (const Error&) {
        FailureNote::caught("start trainer scan");
    }
    // Set even if startScan() threw, so that stopScan() is still called later.
    scanning = true;

    // A copy: a connect may publish, and the callbacks change `pending`.
    const auto wanted = pending;
    // Tries every extra at once instead of waiting for it to be listed. A role that fails stays
    // pending, and discovered() tries it again when the device appears.
    for (const auto& [id, roles] : wanted) {
        for (DeviceType role : roles) {
            try {
                trainer->connectExtra(id, role);
                pending[id].erase(role);
            } catch (const Error&) {
                FailureNote::caught("connect remembered sensor");
            }
        }
    }

    // The trainer may connect after the last list has arrived, so a change of connection also has
    // to check whether the scan can end.
    connectionSubscription = trainer->connection().subscribe([this](const TrainerConnection&) { stopScanIfDone(); });
}

void TrainerConnector::stop()
{
    // Cancelled before the scan is stopped, so that stopping cannot lead back into discovered().
    subscription.cancel();
    connectionSubscription.cancel();
    if (scanning) {
        scanning = false;
        trainer->stopScan();
    }
}

// Reads the repository again because a device may have been forgotten or made inactive since
// start(). A failed read leaves the list empty and so answers false.
bool TrainerConnector::remainsWanted(const std::string& id, DeviceType role) const
{
    std::vector<RememberedDevice> all;
    try {
        all = devices.load();
    } catch (const Error&) {
        FailureNote::caughtOnce("read remembered devices");
    }
    return std::any_of(all.begin(), all.end(), [&](const RememberedDevice& device) {
        return device.id == id && device.type == role && device.active;
    });
}

void TrainerConnector::discovered(const std::vector<DiscoveredDevice>& list)
{
    for (const auto& device : list) {
        const auto found = pending.find(device.id);
        if (found == pending.end())
            continue;
        // A copy: the service may publish from inside connectExtra and land here again.
        const std::set<DeviceType> roles = found->second;
        for (DeviceType role : roles) {
            // Looked up again for each role, since a nested call may already have connected it and
            // removed it from pending.
            auto current = pending.find(device.id);
            if (current == pending.end() || !current->second.contains(role))
                continue;
            if (!remainsWanted(device.id, role)) {
                current->second.erase(role);
                continue;
            }
            try {
                trainer->connectExtra(device.id, role);
                pending[device.id].erase(role);
            } catch (const Error&) {
                FailureNote::caught("connect discovered sensor");
            }
        }
    }

    stopScanIfDone();

    // The trainer is tried only while disconnected and only if no attempt has been made, so
    // repeated lists do not start a second connection.
    if (attemptedTrainer || trainer->connectionState() != TrainerConnection::disconnected || !activeTrainerID)
        return;
    const bool listed = std::any_of(list.begin(), list.end(), [&](const DiscoveredDevice& device) { return device.id == *activeTrainerID; });
    if (!listed)
        return;
    // Set before connect(), which may publish a list and come back here; the flag then stops a
    // second attempt.
    attemptedTrainer = true;
    const std::string id = *activeTrainerID;
    try {
        trainer->connect(id);
    } catch (const Error&) {
        FailureNote::caught("connect remembered trainer");
        // A failed attempt is cleared so that the next list containing the trainer tries again.
        attemptedTrainer = false;
    }
}

void TrainerConnector::stopScanIfDone()
{
    if (!scanning)
        return;
    if (activeTrainerID && trainer->connectionState() != TrainerConnection::connected)
        return;
    // Connected roles leave empty sets behind in pending, so the sets are checked rather than the
    // map's size.
    const bool extrasPending = std::any_of(pending.begin(), pending.end(), [](const auto& entry) { return !entry.second.empty(); });
    if (extrasPending)
        return;
    // Cleared first, so that a callback from stopScan() finds nothing left to stop.
    scanning = false;
    trainer->stopScan();
}

// Gives a note only when a device is considered as a trainer but its roles show power and no
// trainer control. Ids with either prefix below get none.
std::optional<std::string> pairingNote(const DiscoveredDevice& device, DeviceType role)
{
    if (role != DeviceType::trainer)
        return std::nullopt;
    const std::set<DeviceType> roles = device.roles();
    if (!roles.contains(DeviceType::power) || roles.contains(DeviceType::trainer))
        return std::nullopt;
    if (device.id.starts_with("ant:") || device.id.starts_with("velmora-demo-"))
        return std::nullopt;
    return "Checks for trainer control on connect";
}

} // namespace tarvik
