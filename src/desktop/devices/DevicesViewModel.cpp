/*
 * Turns trainer service streams and repository contents into observed values, each behind a setter
 * that ignores an equal value and otherwise raises the revision and emits one signal. Pairing and
 * switching on follow the same path: write the repository, ask the service to connect, reload the
 * list. A trainer pairing outlives the call that started it, because the connection stream later
 * closes it as paired or failed. Three fields carry that attempt between calls: the id being
 * waited for, the name owed to analytics, and the trial to undo if it fails.
 */
#include "desktop/devices/DevicesViewModel.h"

#include "foundation/Error.h"
#include "foundation/StringTable.h"
#include "foundation/FailureNote.h"

#include <algorithm>

namespace tarvik {

namespace {

constexpr double scanThrottleSeconds = 0.5;

} // namespace

// The service must not be null, as it is dereferenced here. Members initialise in header order, so
// service is already set when connectionValue reads through it; the moved-from trainer parameter
// must not be used for that.
DevicesViewModel::DevicesViewModel(std::shared_ptr<LocalRememberedDevicesRepository> repository,
                                   std::shared_ptr<TrainerService> trainer, Scheduler& scheduler,
                                   DevicePairingAnalytics::Sender analytics, QObject* parent)
    : QObject(parent), repo(std::move(repository)), service(std::move(trainer)), pacing(scheduler),
      analytics(std::move(analytics)), connectionValue(service->connectionState())
{
    // The callbacks capture this. The subscriptions and scanThrottle are declared after the state
    // these callbacks write, so they are destroyed before it; keep that order in the header.
    connectionSubscription = service->connection().subscribe([this](const TrainerConnection& state) { onConnection(state); });
    scanSubscription = service->discovered().subscribe([this](const std::vector<DiscoveredDevice>& list) {
        // The newest list of each 500 ms interval: the first at once, later ones at its end.
        const double now = pacing.continuousSeconds();
        // Example: a list at 10.0 s is applied at once. One at 10.2 s is kept with a wait of 0.5 -
        // 0.2 = 0.3 s, and one at 10.4 s only replaces the kept list, since work is already
        // scheduled. At about 10.5 s the 10.4 s list is applied.
        if (!scanThrottle.holdsWork() && (!lastScanTaken || now - *lastScanTaken >= scanThrottleSeconds)) {
            lastScanTaken = now;
            setScanResults(list);
            return;
        }
        waitingScan = list;
        if (!scanThrottle.holdsWork()) {
            const double wait = lastScanTaken ? std::max(0.0, scanThrottleSeconds - (now - *lastScanTaken)) : 0.0;
            scanThrottle = pacing.after(wait, [this] {
                // Released before the list is applied, because holdsWork() decides whether the
                // next list is applied directly or scheduled.
                scanThrottle.release();
                if (waitingScan) {
                    auto next = std::move(*waitingScan);
                    waitingScan.reset();
                    // Read afresh instead of reusing the captured time, so that the next interval
                    // counts from when this list was really applied.
                    lastScanTaken = pacing.continuousSeconds();
                    setScanResults(std::move(next));
                }
            });
        }
    });
    samplesSubscription = service->samples().subscribe([this](const TrainerSample& sample) { setLatest(sample); });
    statusSubscription = service->controllerStatuses().subscribe(
        [this](const TrainerService::ControllerStatuses& map) { setControllerStatuses(map); });
    // The service may have no ANT+ status to offer; antPlus then stays empty.
    if (auto* status = service->antPlusStatus())
        antPlusSubscription = status->subscribe([this](const ANTPlusStatus& value) { setAntPlusStatus(value); });
}

DevicesViewModel::~DevicesViewModel() = default;

// The number rises before the signal, so a directly connected slot that reads revision() already
// sees the new value.
void DevicesViewModel::touch()
{
    ++revisionValue;
    emit changed();
}

// The comparison includes the order of the list. Callers can therefore reload after each write
// without checking for a difference: an unchanged list sends no signal.
void DevicesViewModel::setDevices(std::vector<RememberedDevice> value)
{
    if (value == deviceList)
        return;
    deviceList = std::move(value);
    touch();
}

void DevicesViewModel::setScanResults(std::vector<DiscoveredDevice> value)
{
    if (value == scanList)
        return;
    scanList = std::move(value);
    touch();
}

void DevicesViewModel::setError(std::optional<std::string> value)
{
    if (value == errorValue)
        return;
    errorValue = std::move(value);
    touch();
}

void DevicesViewModel::setPairingID(std::optional<std::string> value)
{
    if (value == pairing)
        return;
    pairing = std::move(value);
    touch();
}

void DevicesViewModel::setPairedID(std::optional<std::string> value)
{
    if (value == paired)
        return;
    paired = std::move(value);
    touch();
}

void DevicesViewModel::setTrainerConnection(TrainerConnection value)
{
    if (value == connectionValue)
        return;
    connectionValue = value;
    touch();
}

void DevicesViewModel::setLatest(const TrainerSample& value)
{
    if (value == latestSample)
        return;
    latestSample = value;
    touch();
}

void DevicesViewModel::setControllerStatuses(std::map<std::string, std::string> value)
{
    if (value == statuses)
        return;
    statuses = std::move(value);
    touch();
}

void DevicesViewModel::setAntPlusStatus(std::optional<ANTPlusStatus> value)
{
    if (value == antPlus)
        return;
    antPlus = std::move(value);
    touch();
}

void DevicesViewModel::setTrial(std::optional<Trial> value)
{
    if (value == trialValue)
        return;
    trialValue = std::move(value);
    touch();
}

// Gives a copy of the first active trainer record, so the result stays valid when setDevices()
// replaces the list.
std::optional<RememberedDevice> DevicesViewModel::activeTrainer() const
{
    for (const auto& device : deviceList) {
        if (device.type == DeviceType::trainer && device.active)
            return device;
    }
    return std::nullopt;
}

// The new state is published even when no pairing is open. With one open, only disconnected and
// connected can end it; other states leave it waiting.
void DevicesViewModel::onConnection(TrainerConnection state)
{
    setTrainerConnection(state);
    if (!pairing)
        return;
    if (state == TrainerConnection::disconnected) {
        const auto serviceError = service->connectionError();
        setError(serviceError ? *serviceError : localizedText("Pairing failed. Wake the trainer and try again."));
        // Cleared before rollBackTrial(), which disconnects and reconnects devices. Connection
        // states arriving from that work then find no open pairing and cannot count as a second
        // failure.
        setPairingID(std::nullopt);
        reportPairing(DevicePairingAnalytics::pairingFailureCode(nullptr, serviceError));
        rollBackTrial();
    } else if (state == TrainerConnection::connected) {
        const auto connected = service->connectedTrainerID();
        // A connection of some other trainer must not complete this pairing: while waiting for B,
        // a connected A changes nothing here.
        if (connected && connected == pairing) {
            setPairedID(connected);
            setPairingID(std::nullopt);
            // The trial has succeeded, so it is dropped; a later disconnect must not undo it.
            setTrial(std::nullopt);
            reportPairing(std::nullopt);
        }
    }
}

// Takes the record as it was before the change and writes the opposite of its active flag. The
// repository is written before any connection is touched, and a failure in either ends the call
// with an error naming the device.
void DevicesViewModel::toggle(const RememberedDevice& device)
{
    try {
        std::optional<RememberedDevice> previous;
        // Read before setActive(), while the repository still names the device being replaced. For
        // controllers it stays empty, so switching one on disconnects no other.
        if (device.type != DeviceType::controller)
            previous = repo->active(device.type);
        repo->setActive(device.id, device.type, !device.active);
        if (device.active) {
            service->disconnectExtra(device.id, device.type);
        } else {
            if (previous && previous->id != device.id)
                service->disconnectExtra(previous->id, device.type);
            if (device.type == DeviceType::trainer)
                service->connect(device.id);
            else
                service->connectExtra(device.id, device.type);
        }
    } catch (const std::exception& failure) {
        setError(localizedText("Could not update ") + device.name + ": " + describe(failure));
        return;
    }
    try {
        setDevices(repo->load());
        setError(std::nullopt);
    } catch (const std::exception& failure) {
        setError(describe(failure));
    }
}

void DevicesViewModel::useTrainer(DeviceType type)
{
    for (const auto& device : deviceList) {
        if (device.type == type && device.active) {
            // A copy, because toggle() takes a reference and replaces deviceList, which would
            // leave a reference into that list dangling.
            const RememberedDevice chosen = device;
            toggle(chosen);
            return;
        }
    }
}

void DevicesViewModel::pair(const DiscoveredDevice& device, DeviceType type)
{
    // Only these pairings set pairingName, and without that name reportPairing() sends nothing.
    // Trainers whose id starts with this prefix therefore produce no event.
    const bool trainerPairing = type == DeviceType::trainer && !device.id.starts_with("velmora-demo-");
    std::optional<RememberedDevice> previous;
    try {
        if (type != DeviceType::controller)
            previous = repo->active(type);
    } catch (const std::exception& failure) {
        // Set before failPairing(), which reports the attempt through this name.
        if (trainerPairing)
            pairingName = device.name;
        failPairing(device, true, failure);
        return;
    }
    // Recorded before the repository is written, so a failed write can be undone too. The other
    // branch drops an earlier trial, which a failure of this pairing must not roll back.
    if (type == DeviceType::trainer && DeviceOption::isPowerOnlyBluetooth(device))
        setTrial(Trial {device.id, previous ? std::optional<std::string>(previous->id) : std::nullopt});
    else
        setTrial(std::nullopt);

    std::vector<RememberedDevice> records;
    try {
        auto types = device.roles();
        // Keeps the chosen role even if the device does not announce it: one that announces only
        // power, paired as the trainer, is remembered under both.
        types.insert(type);
        repo->rememberDetected(device.id, device.name, types);
        repo->setActive(device.id, type, true);
        if (previous && previous->id != device.id)
            service->disconnectExtra(previous->id, type);
        for (auto& record : repo->load()) {
            if (record.id == device.id)
                records.push_back(std::move(record));
        }
    } catch (const std::exception& failure) {
        if (trainerPairing)
            pairingName = device.name;
        failPairing(device, true, failure);
        return;
    }

    setError(std::nullopt);
    setPairedID(std::nullopt);
    // Depends on the stored records, not on the role being paired: adding a role to a device that
    // is already the active trainer also waits. The id has to be set before connect(), since
    // onConnection() ignores states while no pairing is open.
    const bool waits = std::any_of(records.begin(), records.end(), [](const RememberedDevice& r) {
        return r.type == DeviceType::trainer && r.active;
    });
    setPairingID(waits ? std::optional<std::string>(device.id) : std::nullopt);
    pairingName = trainerPairing ? std::optional<std::string>(device.name) : std::nullopt;

    try {
        // Connects every active role of the device, not just the new one. With trainer and power
        // both active, this makes one connect() and one connectExtra() call.
        for (const auto& record : records) {
            if (!record.active)
                continue;
            if (record.type == DeviceType::trainer)
                service->connect(device.id);
            else
                service->connectExtra(device.id, record.type);
        }
    } catch (const std::exception& failure) {
        failPairing(device, false, failure);
        return;
    }

    try {
        setDevices(repo->load());
        setError(std::nullopt);
    } catch (const std::exception& failure) {
        setError(describe(failure));
    }
    if (!pairing)
        setPairedID(device.id);
}

// The error set here survives the rollback, which only notes its own failures and leaves
// errorValue alone.
void DevicesViewModel::failPairing(const DiscoveredDevice& device, bool, const std::exception& failure)
{
    setPairingID(std::nullopt);
    setError(localizedText("Could not pair ") + device.name + ": " + describe(failure));
    reportPairing(DevicePairingAnalytics::pairingFailureCode(&failure, std::nullopt));
    rollBackTrial();
}

// Sends at most one event per attempt, because the name is used up on the first call, even with no
// sender. An empty failure means the pairing succeeded.
void DevicesViewModel::reportPairing(const std::optional<std::string>& failure)
{
    if (!pairingName)
        return;
    const std::string name = *pairingName;
    pairingName.reset();
    if (analytics)
        analytics("trainer_paired", DevicePairingAnalytics::trainerPairedProperties(name, failure));
}

// Example: A is the active trainer and B is tried and fails. B loses its trainer record, A is made
// active again and reconnected. Each step has its own try block, so one failing does not keep the
// later ones from running.
void DevicesViewModel::rollBackTrial()
{
    if (!trialValue)
        return;
    const Trial trial = *trialValue;
    // Cleared first, with the work done on a copy, so a nested call finds no trial and returns.
    setTrial(std::nullopt);
    try {
        repo->forget(trial.id, DeviceType::trainer);
    } catch (const std::exception&) {
        FailureNote::caught("forget trial trainer");
    }
    try {
        service->disconnectExtra(trial.id, DeviceType::trainer);
    } catch (const std::exception&) {
        FailureNote::caught("disconnect trial trainer");
    }
    try {
        // The same device may also be in use as the power meter. Only its trainer record was
        // forgotten, so that role is connected again after the disconnect.
        const auto power = repo->active(DeviceType::power);
        if (power && power->id == trial.id)
            service->connectExtra(trial.id, DeviceType::power);
    } catch (const std::exception&) {
        FailureNote::caught("reconnect power of trial trainer");
    }
    if (trial.previous && *trial.previous != trial.id) {
        try {
            repo->setActive(*trial.previous, DeviceType::trainer, true);
        } catch (const std::exception&) {
            FailureNote::caught("restore previous trainer");
        }
        try {
            service->connect(*trial.previous);
        } catch (const std::exception&) {
            FailureNote::caught("reconnect previous trainer");
        }
    }
    try {
        setDevices(repo->load());
    } catch (const std::exception&) {
        FailureNote::caught("reload remembered devices");
    }
}

void DevicesViewModel::appear()
{
    try {
        setDevices(repo->load());
    } catch (const std::exception&) {
        FailureNote::caught("load remembered devices");
    }
    // Cleared before the scan starts, so that an error from startScan() stays visible.
    setError(std::nullopt);
    setPairedID(std::nullopt);
    try {
        service->startScan();
    } catch (const std::exception& failure) {
        setError(describe(failure));
    }
}

void DevicesViewModel::retry()
{
    setError(std::nullopt);
    setPairedID(std::nullopt);
    try {
        service->startScan();
    } catch (const std::exception& failure) {
        setError(describe(failure));
    }
}

} // namespace tarvik
