/*
 * Turns the remembered devices, the scan results, the trainer's connection and its samples into
 * device rows, and connects the row the rider taps. Three subscriptions cache the service's latest
 * values and emit changed; rows are built afresh from those caches whenever they are read. A row
 * passes through options, which merges both device lists for one role, then trainers or sensors,
 * which drop devices out of reach unless in use, and then state, reading and rowOf. A tap goes
 * through connect, which picks a reconnect, toggle or pair by how the device is known.
 * pairingDevice holds the id whose connection is awaited, pairedDevice the one paired last.
 */
#include "onboarding/FirstRideDevices.h"

#include "app/RiderAccountsLog.h"
#include "foundation/FailureNote.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tarvik {

namespace {

// A measurement counts as stale from exactly this age on, since reading compares with >=.
constexpr double staleSeconds = 5;

// The switch has no default, so a value outside the listed roles falls through to the empty title.
// rowOf replaces the trainer's title with a longer line.
std::string roleTitle(DeviceType type)
{
    switch (type) {
    case DeviceType::trainer: return "Trainer";
    case DeviceType::heartRate: return "Heart rate";
    case DeviceType::power: return "Power";
    case DeviceType::cadence: return "Cadence";
    case DeviceType::controller: return "Shifters";
    }
    return {};
}

} // namespace

FirstRideDevices::FirstRideDevices(std::shared_ptr<TrainerService> trainer,
                                   std::shared_ptr<LocalRememberedDevicesRepository> repository,
                                   std::shared_ptr<const Clock> clock, QObject* parent)
    : QObject(parent), trainer(std::move(trainer)), repository(std::move(repository)), clock(std::move(clock))
{
    // The members need this-> here: the constructor parameters share their names and have already
    // been moved from.
    discoveredSubscription = this->trainer->discovered().subscribe([this](const std::vector<DiscoveredDevice>& list) {
        discovered = list;
        emit changed();
    });
    connectionSubscription = this->trainer->connection().subscribe([this](const TrainerConnection& value) {
        connection = value;
        // Only the awaited trainer settles the pairing. A connected report for another id leaves
        // pairingDevice set, so its row keeps showing "pairing".
        if (value == TrainerConnection::connected && pairingDevice && this->trainer->connectedTrainerID() == pairingDevice) {
            pairedDevice = pairingDevice;
            pairingDevice.reset();
        } else if (value == TrainerConnection::disconnected && pairingDevice) {
            // A failed connection ends the pairing with the service's reason.
            if (const auto reason = this->trainer->connectionError()) {
                // The id stands in for the name when the device is not among the remembered ones.
                std::string name = *pairingDevice;
                for (const auto& device : remembered) {
                    if (device.id == *pairingDevice)
                        name = device.name;
                }
                setError("Could not pair " + name + ": " + *reason);
            }
            // The pairing ends even when the service gives no reason; then no error text is set.
            pairingDevice.reset();
        }
        emit changed();
    });
    // An identical sample is dropped, so the rows are not rebuilt for a reading that did not
    // change.
    sampleSubscription = this->trainer->samples().subscribe([this](const TrainerSample& sample) {
        if (lastSample == sample)
            return;
        lastSample = sample;
        emit changed();
    });
}

FirstRideDevices::~FirstRideDevices() = default;

// When loading throws, the assignment never happens and the list from the last successful load
// stays in use.
void FirstRideDevices::reloadRemembered()
{
    try {
        remembered = repository->load();
    } catch (const std::exception& error) {
        setError(describeError(error));
    }
}

void FirstRideDevices::appear()
{
    // The old error is cleared before the calls that may set a new one. A failed load does not
    // stop the scan from starting, and if both fail the scan's message replaces the load's.
    failure.reset();
    pairedDevice.reset();
    reloadRemembered();
    try {
        trainer->startScan();
    } catch (const std::exception& error) {
        setError(describeError(error));
    }
    emit changed();
}

// A failure to stop the scan is only noted, not shown as an error on the step.
void FirstRideDevices::disappear()
{
    try {
        trainer->stopScan();
    } catch (const std::exception&) {
        FailureNote::caught("stop trainer scan");
    }
}

// Each limit belongs to the higher step: -60 gives 4 bars, -61 gives 3, -90 gives 1 and -91 gives
// 0. No rssi gives no value at all, which rowOf treats differently from 0 bars.
std::optional<int> FirstRideDevices::bars(std::optional<int> rssi)
{
    if (!rssi)
        return std::nullopt;
    if (*rssi >= -60)
        return 4;
    if (*rssi >= -70)
        return 3;
    if (*rssi >= -80)
        return 2;
    if (*rssi >= -90)
        return 1;
    return 0;
}

// Remembered devices come first, then newly discovered ones that offer the role. With "a"
// remembered and "a" and "b" discovered, "a" appears once as paired, with the bars of its scan
// entry, and "b" follows as nearby.
std::vector<FirstRideDevices::Option> FirstRideDevices::options(DeviceType role) const
{
    std::vector<Option> out;
    // Holds the ids already taken, so neither a repeated entry nor a device found in both lists
    // yields a second row.
    std::set<std::string> listed;
    for (const auto& device : remembered) {
        if (device.type != role || listed.contains(device.id))
            continue;
        const auto seen = std::find_if(discovered.begin(), discovered.end(), [&](const auto& d) { return d.id == device.id; });
        Option option;
        option.source = Source::paired;
        option.id = device.id;
        option.name = device.name;
        option.inUse = device.active;
        // Absence from the scan list is what counts as not nearby. A discovered device without
        // rssi is still nearby, just without bars.
        option.notNearby = seen == discovered.end();
        if (seen != discovered.end())
            option.bars = bars(seen->rssi);
        out.push_back(option);
        listed.insert(device.id);
    }
    for (const auto& device : discovered) {
        if (!device.roles().contains(role) || listed.contains(device.id))
            continue;
        out.push_back(Option {Source::nearby, device.id, device.name, false, bars(device.rssi), false});
        listed.insert(device.id);
    }
    return out;
}

// A trainer in use stays listed even when the scan does not see it; a remembered one not in use is
// listed only while discovered.
std::vector<FirstRideDevices::Device> FirstRideDevices::trainers() const
{
    std::vector<Device> out;
    for (const auto& option : options(DeviceType::trainer)) {
        if (option.inUse || !option.notNearby)
            out.push_back(Device {option, DeviceType::trainer});
    }
    return out;
}

// Lists each device once, under the first role that matches, and leaves out ids already shown as
// trainers. A strap offering both heart rate and cadence appears under heart rate, because that
// role is asked first; changing the order of the roles changes the type a row connects with.
std::vector<FirstRideDevices::Device> FirstRideDevices::sensors() const
{
    std::set<std::string> ids;
    for (const auto& device : trainers())
        ids.insert(device.option.id);
    std::vector<Device> out;
    for (const DeviceType role : {DeviceType::heartRate, DeviceType::cadence, DeviceType::power, DeviceType::controller}) {
        for (const auto& option : options(role)) {
            if ((option.inUse || !option.notNearby) && !ids.contains(option.id)) {
                ids.insert(option.id);
                out.push_back(Device {option, role});
            }
        }
    }
    return out;
}

std::optional<RememberedDevice> FirstRideDevices::activeTrainer() const
{
    for (const auto& device : remembered) {
        if (device.type == DeviceType::trainer && device.active)
            return device;
    }
    return std::nullopt;
}

// A connection alone is not enough: the connected id must be that of the remembered trainer marked
// active. With "a" active and "b" connected the answer is false.
bool FirstRideDevices::trainerReady() const
{
    const auto active = activeTrainer();
    return connection == TrainerConnection::connected && active && trainer->connectedTrainerID() == active->id;
}

// The order of the checks matters. A pending pairing wins over everything, then a device neither
// in use nor just paired is idle. Sensors past that point are ready without a look at the
// connection, while a trainer must also be the connected one.
FirstRideDevices::State FirstRideDevices::state(const Device& device) const
{
    const std::string& id = device.option.id;
    if (pairingDevice == id)
        return State::pairing;
    if (!device.option.inUse && pairedDevice != id)
        return State::idle;
    if (device.type != DeviceType::trainer)
        return State::ready;
    if (!trainerReady())
        return State::idle;
    return trainer->connectedTrainerID() == id ? State::ready : State::idle;
}

std::optional<std::string> FirstRideDevices::reading(const Device& device) const
{
    if (state(device) != State::ready || !lastSample)
        return std::nullopt;
    // Works on a copy, so zeroing the power below leaves the cached sample as the service sent it.
    TrainerSample sample = *lastSample;
    const Date now = clock->now();
    const auto stale = [now](const std::optional<Date>& at) { return at && now.secondsSince(*at) >= staleSeconds; };
    // Old power reads as "0 W", whereas old heart rate or cadence gives no reading. A measurement
    // without a time is never stale: 250 W measured 5 seconds ago shows 0 W, but 250 W with no
    // time stays 250 W.
    if (stale(sample.powerMeasuredAt))
        sample.powerWatts = 0;
    switch (device.type) {
    case DeviceType::trainer:
    case DeviceType::power:
        if (sample.powerWatts)
            return std::to_string(*sample.powerWatts) + " W";
        return std::nullopt;
    case DeviceType::heartRate:
        if (sample.heartRateBPM && !stale(sample.heartRateMeasuredAt))
            return std::to_string(*sample.heartRateBPM) + " bpm";
        return std::nullopt;
    case DeviceType::cadence:
        if (sample.cadenceRPM && !stale(sample.cadenceMeasuredAt))
            return std::to_string(std::lround(*sample.cadenceRPM)) + " rpm";
        return std::nullopt;
    case DeviceType::controller: return std::nullopt;
    }
    return std::nullopt;
}

// Emits nothing itself; the paths that lead here emit changed once they are done.
void FirstRideDevices::setError(std::optional<std::string> text)
{
    failure = std::move(text);
}

// First use of a discovered device: it is stored for this role and made active before connecting,
// and the list is reloaded so that activeTrainer can find it.
void FirstRideDevices::pair(const Option& option, DeviceType role)
{
    setError(std::nullopt);
    try {
        repository->rememberDetected(option.id, option.name, {role});
        repository->setActive(option.id, role, true);
        remembered = repository->load();
        pairedDevice = option.id;
        if (role == DeviceType::trainer) {
            // Set before connect so that a connection change reported during the call already
            // finds the awaited id.
            pairingDevice = option.id;
            trainer->connect(option.id);
        } else {
            trainer->connectExtra(option.id, role);
        }
    } catch (const std::exception& error) {
        pairingDevice.reset();
        setError("Could not pair " + option.name + ": " + describeError(error));
    }
}

// Despite the name this only switches on: the device is made active and connected, never turned
// off. The caller marks the pairing afterwards.
void FirstRideDevices::toggle(const Option& option, DeviceType role)
{
    setError(std::nullopt);
    try {
        repository->setActive(option.id, role, true);
        remembered = repository->load();
        if (role == DeviceType::trainer)
            trainer->connect(option.id);
        else
            trainer->connectExtra(option.id, role);
    } catch (const std::exception& error) {
        setError("Could not pair " + option.name + ": " + describeError(error));
    }
}

void FirstRideDevices::connect(const Device& device)
{
    const Option& option = device.option;
    if (option.source == Source::paired && option.inUse) {
        setError(std::nullopt);
        try {
            if (device.type == DeviceType::trainer) {
                pairingDevice = option.id;
                trainer->connect(option.id);
            } else {
                trainer->connectExtra(option.id, device.type);
            }
        } catch (const std::exception& error) {
            if (device.type == DeviceType::trainer)
                pairingDevice.reset();
            setError("Could not pair " + option.name + ": " + describeError(error));
        }
    } else if (option.source == Source::paired) {
        toggle(option, device.type);
        // toggle cleared the error first, so one present now comes from this attempt. A trainer
        // that is already ready has nothing to wait for.
        if (device.type == DeviceType::trainer && !failure && !trainerReady())
            pairingDevice = option.id;
    } else {
        pair(option, device.type);
    }
    // A connection that is already there when asked again reports no change: settle it here.
    if (pairingDevice && trainerReady() && trainer->connectedTrainerID() == pairingDevice) {
        pairedDevice = pairingDevice;
        pairingDevice.reset();
    }
    emit changed();
}

void FirstRideDevices::connectDevice(const QString& id, const QString& type)
{
    DeviceType role = DeviceType::trainer;
    if (!parse(type.toStdString(), &role))
        return;
    const std::string wanted = id.toStdString();
    // The lists are copies that live as long as the loop, so the device passed on stays valid
    // while connect reloads the remembered devices. An id that has left the lists matches nothing,
    // and the tap has no effect.
    for (const auto& list : {trainers(), sensors()}) {
        for (const auto& device : list) {
            if (device.option.id == wanted && device.type == role) {
                connect(device);
                return;
            }
        }
    }
}

FirstRideDeviceRow FirstRideDevices::rowOf(const Device& device, State state, const std::optional<std::string>& reading)
{
    FirstRideDeviceRow row;
    row.id = QString::fromStdString(device.option.id);
    row.name = QString::fromStdString(device.option.name);
    row.type = QString::fromUtf8(toString(device.type).data(), static_cast<qsizetype>(toString(device.type).size()));
    row.state = state == State::idle ? QStringLiteral("idle") : state == State::pairing ? QStringLiteral("pairing")
                                                                                        : QStringLiteral("ready");
    row.reading = reading ? QString::fromStdString(*reading) : QString();
    std::string detail = roleTitle(device.type);
    // Readiness outranks signal strength. Otherwise fewer than 3 bars is weak, so -70 dBm (3 bars)
    // reads strong and -71 dBm (2 bars) weak.
    if (device.type == DeviceType::trainer) {
        if (state == State::ready)
            detail = "Smart trainer · connected";
        else if (!device.option.bars)
            detail = "Smart trainer";
        else
            detail = *device.option.bars < 3 ? "Smart trainer · weak signal" : "Smart trainer · strong signal";
    }
    row.detail = QString::fromStdString(detail);
    return row;
}

void FirstRideDevices::suggest(QList<FirstRideDeviceRow>& trainerRows, bool trainerReady)
{
    if (trainerReady)
        return;
    const auto idle = std::find_if(trainerRows.begin(), trainerRows.end(), [](const FirstRideDeviceRow& row) { return row.state == QLatin1String("idle"); });
    if (idle != trainerRows.end())
        idle->prominent = true;
}

QList<FirstRideDeviceRow> FirstRideDevices::rows(const std::vector<Device>& list, bool trainerList) const
{
    QList<FirstRideDeviceRow> out;
    for (const auto& device : list)
        out.append(rowOf(device, state(device), reading(device)));
    // Must follow the loop, because the suggestion is chosen by the state text of the finished
    // rows.
    if (trainerList)
        suggest(out, trainerReady());
    return out;
}

} // namespace tarvik
