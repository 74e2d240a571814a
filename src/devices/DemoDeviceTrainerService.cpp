/*
 * Merges a physical trainer service with simulated devices behind one interface. Physical lists,
 * states and samples arrive through subscriptions, are cached or filtered, and leave through this
 * object's own publishers. Commands go to the physical service unless they address a demo device
 * or the demo trainer is held, and that held flag also decides whose connection state is shown. A
 * connected extra counts in the samples only while the repository has it active too. Giving
 * devices back changes repository entries and connects nothing.
 */
#include "devices/DemoDeviceTrainerService.h"

#include "devices/TrainerServiceError.h"
#include "foundation/Error.h"
#include "foundation/FailureNote.h"
#include "foundation/Json.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace tarvik {

namespace {

// The order here is the order of the demo entries in the discovery list.
constexpr std::array<DeviceType, 4> demoRoles {DeviceType::trainer, DeviceType::heartRate, DeviceType::power, DeviceType::cadence};

// The engine sits behind a shared_ptr, so copies of the returned function go on drawing from one
// sequence.
DemoDeviceTrainerService::Uniform seededUniform()
{
    auto engine = std::make_shared<std::mt19937>(std::random_device {}());
    return [engine](double low, double high) { return std::uniform_real_distribution<double>(low, high)(*engine); };
}

TrainerServiceError unknownDevice()
{
    return TrainerServiceError(TrainerServiceError::Kind::unknownDevice);
}

std::string demoID(DeviceType role)
{
    return std::string(DemoDeviceTrainerService::demoPrefix) + std::string(toString(role));
}

// The integer part of `value`, within [low, high].
int wholeWithin(double value, int low, int high)
{
    // Clamped before the cast, because converting a double outside the range of int is undefined:
    // 247.9 gives 247, and -3.2 with a low of 0 gives 0.
    return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(low), static_cast<double>(high)));
}

} // namespace

DemoDeviceTrainerService::DemoDeviceTrainerService(std::shared_ptr<TrainerService> physical, std::shared_ptr<KeyValueStore> store,
                                                   LocalRememberedDevicesRepository devices, Scheduler& scheduler, Uniform uniform)
    : physical(std::move(physical)), store(std::move(store)), devices(std::move(devices)), clock(scheduler.clock()),
      uniform(uniform ? std::move(uniform) : seededUniform())
{
    // Set before the subscriptions, whose first replayed list already asks demoEnabled(). The
    // this-> matters: the parameter of the same name has been moved from.
    enabledPublisher.send(this->store->read(settingsKey) == "true");

    // The physical publishers replay, so the list and the connection state are filled here.
    subscriptions.push_back(this->physical->discovered().subscribe([this](const std::vector<DiscoveredDevice>& list) {
        found = list;
        publishDiscovery();
    }));
    // States that arrive while the demo trainer is held are dropped, so they cannot overwrite its
    // "connected".
    subscriptions.push_back(this->physical->connection().subscribe([this](const TrainerConnection& state) {
        if (!demoTrainer())
            connectionPublisher.send(state);
    }));
    subscriptions.push_back(this->physical->samples().subscribe([this](const TrainerSample& sample) {
        // The arrival time is stored in `latest`, so a later timer sample that repeats this power
        // also repeats its first measuring time.
        latest = sample;
        if (latest.powerWatts && !latest.powerMeasuredAt)
            latest.powerMeasuredAt = clock.now();
        publishSample();
    }));
    timer = scheduler.every(1.0, [this] {
        if (demoTrainer() || !activeDemoExtras().empty())
            publishSample();
    });
}

DemoDeviceTrainerService::~DemoDeviceTrainerService() = default;

std::vector<DiscoveredDevice> DemoDeviceTrainerService::demoDevices()
{
    std::vector<DiscoveredDevice> list;
    for (DeviceType role : demoRoles) {
        // front() needs a non-empty list, so a role added to demoRoles must have a service UUID.
        const std::string_view service = DiscoveredDevice::serviceUUIDs(role).front();
        list.push_back(DiscoveredDevice {demoID(role), "Demo " + label(role), {std::string(service)}, -45});
    }
    return list;
}

bool DemoDeviceTrainerService::isDemoID(std::string_view id)
{
    // Tests the prefix alone, which an id of the wrong role also passes; connect() and
    // connectExtra() therefore compare the whole id as well.
    return id.starts_with(demoPrefix);
}

std::set<DeviceType> DemoDeviceTrainerService::activeDemoExtras() const
{
    // Leaves before reading the repository when no extra can count, since this runs for each
    // published sample.
    if (!demoEnabled() || extras.empty())
        return {};
    std::vector<RememberedDevice> remembered;
    try {
        remembered = devices.load();
    } catch (const Error&) {
        FailureNote::caughtOnce("read remembered devices");
        return {};
    }
    std::set<DeviceType> active;
    for (DeviceType role : extras) {
        if (role == DeviceType::trainer)
            continue;
        const bool paired = std::any_of(remembered.begin(), remembered.end(), [&](const RememberedDevice& device) {
            return isDemoID(device.id) && device.active && device.type == role;
        });
        if (paired)
            active.insert(role);
    }
    return active;
}

void DemoDeviceTrainerService::setDemoEnabled(bool on)
{
    // The roles are recorded before switchDemo(false), which deactivates the devices and would
    // leave nothing to record. When the demo is already off, an earlier record stays as it is.
    if (!on) {
        // Switched off on purpose, what another rider's opening set aside is not to come back;
        // what the rider had in use comes back when she switches them on again.
        if (demoEnabled())
            store->write(switchedOffKey, activeDemoRoles());
        store->remove(setAsideKey);
        switchDemo(false);
        return;
    }
    // Switched on (a launch that asks for them too), what was set aside still waits for its rider.
    const bool wasOn = demoEnabled();
    // This changes the flag, so the old value had to be read first: only a change from off to on
    // gives devices back.
    switchDemo(true);
    if (!wasOn)
        giveBack(switchedOffKey);
}

std::string DemoDeviceTrainerService::activeDemoRoles() const
{
    Json roles = Json::array();
    // giveBack() rebuilds the id from the role alone, so a device is recorded only if its id is
    // the one demoID() makes. An active demo trainer and power meter give ["trainer","power"].
    for (const RememberedDevice& device : devices.load())
        if (isDemoID(device.id) && device.active && device.id == demoID(device.type))
            roles.push_back(std::string(toString(device.type)));
    return json::encode(roles);
}

void DemoDeviceTrainerService::setAside()
{
    if (!demoEnabled())
        return;
    // Recorded first, as in setDemoEnabled(); if this write throws, nothing has been switched yet.
    store->write(setAsideKey, activeDemoRoles());
    switchDemo(false);
}

bool DemoDeviceTrainerService::restoreSetAside()
{
    if (!store->read(setAsideKey))
        return false;
    switchDemo(true);
    giveBack(setAsideKey);
    return true;
}

bool DemoDeviceTrainerService::giveBack(std::string_view key)
{
    const std::optional<std::string> kept = store->read(key);
    if (!kept)
        return false;
    std::vector<DeviceType> roles;
    try {
        const Json list = json::decode(*kept);
        // A record that is not an array counts as empty, and elements that are not known role
        // names are skipped.
        for (const Json& raw : list.is_array() ? list : Json::array()) {
            DeviceType role;
            if (raw.is_string() && parse(raw.get<std::string>(), &role))
                roles.push_back(role);
        }
    } catch (const JsonError&) {
        // fallback: a damaged record gives back the switch alone.
    }
    for (DeviceType role : roles)
        if (!devices.active(role))
            devices.setActive(demoID(role), role, true);
    // Dropped last, so a failing setActive() leaves the record in the store. It also goes when no
    // role was free or the text was damaged, so a record is used once.
    store->remove(key);
    return true;
}

void DemoDeviceTrainerService::switchDemo(bool on)
{
    // Written before anything else changes: if it throws, the flag, the trainer and the extras
    // stay as they were.
    store->write(settingsKey, on ? "true" : "false");
    enabledPublisher.send(on);
    if (on) {
        publishDiscovery();
        return;
    }
    if (demoTrainer()) {
        setDemoTrainer(false);
        connectionPublisher.send(TrainerConnection::disconnected);
    }
    // Cleared before the walk through the repository, which can throw, so a failure there leaves
    // no extra connected.
    extras.clear();
    for (const RememberedDevice& device : devices.load()) {
        if (!isDemoID(device.id) || !device.active)
            continue;
        devices.setActive(device.id, device.type, false);
        disconnectExtra(device.id, device.type);
    }
    publishDiscovery();
}

std::optional<std::string> DemoDeviceTrainerService::connectedTrainerID() const
{
    if (demoTrainer())
        return std::string(demoTrainerID);
    return physical->connectedTrainerID();
}

std::set<std::string> DemoDeviceTrainerService::connectedDeviceIDs() const
{
    std::set<std::string> ids;
    // Reporting is a second interface the physical service may lack; then only demo ids are
    // returned.
    if (const auto* reporting = dynamic_cast<const ConnectedDeviceReporting*>(physical.get()))
        ids = reporting->connectedDeviceIDs();
    if (demoTrainer())
        ids.insert(std::string(demoTrainerID));
    // Connection alone counts here: an extra is listed even while the repository does not have it
    // active, unlike in activeDemoExtras().
    if (demoEnabled())
        for (DeviceType role : extras)
            ids.insert(demoID(role));
    return ids;
}

std::optional<std::string> DemoDeviceTrainerService::trainerProtocol() const
{
    if (demoTrainer())
        return std::nullopt;
    const auto* reporting = dynamic_cast<const ConnectedDeviceReporting*>(physical.get());
    return reporting ? reporting->trainerProtocol() : std::nullopt;
}

std::map<std::string, std::string> DemoDeviceTrainerService::deviceInfo(const std::string& id) const
{
    const auto* reporting = dynamic_cast<const ConnectedDeviceReporting*>(physical.get());
    if (isDemoID(id) || !reporting)
        return {};
    return reporting->deviceInfo(id);
}

std::optional<std::string> DemoDeviceTrainerService::connectionError() const
{
    if (demoTrainer())
        return std::nullopt;
    return physical->connectionError();
}

void DemoDeviceTrainerService::startScan()
{
    // Sent before the physical scan, so the demo devices are already out if that throws.
    publishDiscovery();
    try {
        physical->startScan();
    } catch (const Error&) {
        if (!demoEnabled())
            throw;
    }
}

void DemoDeviceTrainerService::stopScan()
{
    physical->stopScan();
}

void DemoDeviceTrainerService::connect(const std::string& id)
{
    if (isDemoID(id)) {
        if (!demoEnabled() || id != demoTrainerID)
            throw unknownDevice();
        // Held before the physical trainer goes, so its "disconnected" is not passed on.
        const bool heldBefore = demoTrainer();
        setDemoTrainer(true);
        if (const auto held = physical->connectedTrainerID()) {
            try {
                physical->disconnectExtra(*held, DeviceType::trainer);
            } catch (...) {
                // The physical trainer is still held: the demo trainer must not claim it.
                setDemoTrainer(heldBefore);
                // The subscription dropped what the physical side sent while the flag was up, so
                // its present state is sent now.
                if (!heldBefore)
                    connectionPublisher.send(physical->connectionState());
                throw;
            }
        }
        connectionPublisher.send(TrainerConnection::connected);
        publishSample();
        return;
    }
    // Lowered first, so that the states the physical service publishes while connecting pass the
    // subscription.
    setDemoTrainer(false);
    connectionPublisher.send(TrainerConnection::connecting);
    try {
        physical->connect(id);
    } catch (...) {
        // The "connecting" sent above would otherwise remain when the physical service throws
        // without publishing a state.
        connectionPublisher.send(physical->connectionState());
        throw;
    }
}

void DemoDeviceTrainerService::connectExtra(const std::string& id, DeviceType role)
{
    if (role == DeviceType::trainer) {
        connect(id);
        return;
    }
    if (isDemoID(id)) {
        if (!demoEnabled() || id != demoID(role))
            throw unknownDevice();
        extras.insert(role);
        publishSample();
        return;
    }
    // A role has one holder: the physical device takes the place of the demo extra.
    extras.erase(role);
    physical->connectExtra(id, role);
    publishSample();
}

void DemoDeviceTrainerService::disconnectExtra(const std::string& id, DeviceType role)
{
    if (!isDemoID(id)) {
        physical->disconnectExtra(id, role);
        return;
    }
    if (role == DeviceType::trainer) {
        setDemoTrainer(false);
        connectionPublisher.send(TrainerConnection::disconnected);
    } else {
        extras.erase(role);
    }
    // A sample goes out at once, with the last physical values back in the fields this device
    // alone had filled.
    publishSample();
}

void DemoDeviceTrainerService::disconnect()
{
    physical->disconnect();
}

void DemoDeviceTrainerService::setErgTarget(int watts)
{
    // Only the target moves here; publishSample() closes 30 % of the gap each time. From 150 W
    // towards 250 W that is 180, then 201, before noise.
    if (demoTrainer())
        target = watts;
    else
        physical->setErgTarget(watts);
}

void DemoDeviceTrainerService::setSimulation(double grade)
{
    // The grade has no effect on the demo trainer: each simulation command aims at the same 150 W.
    if (demoTrainer())
        target = 150;
    else
        physical->setSimulation(grade);
}

void DemoDeviceTrainerService::pauseTraining()
{
    if (demoTrainer())
        target = 80;
    else
        physical->pauseTraining();
}

void DemoDeviceTrainerService::resumeTraining()
{
    // A held demo trainer stays at the 80 W of the pause until a new ERG target or simulation
    // command comes.
    if (!demoTrainer())
        physical->resumeTraining();
}

void DemoDeviceTrainerService::endTraining()
{
    if (demoTrainer())
        target = 80;
    else
        physical->endTraining();
}

void DemoDeviceTrainerService::setDemoTrainer(bool held)
{
    if (demoTrainer() != held)
        demoTrainerPublisher.send(held);
}

void DemoDeviceTrainerService::publishDiscovery()
{
    // The demo entries go into a copy, so repeated calls do not pile them up in `found`.
    std::vector<DiscoveredDevice> list = found;
    if (demoEnabled()) {
        for (auto& device : demoDevices())
            list.push_back(std::move(device));
    }
    discoveryPublisher.send(std::move(list));
}

void DemoDeviceTrainerService::publishSample()
{
    // Demo values overwrite a copy, so `latest` keeps the physical ones for when a demo device
    // goes.
    TrainerSample sample = latest;
    const std::set<DeviceType> active = activeDemoExtras();
    const bool heldTrainer = demoTrainer();

    // The smoothing runs on every call, also with no demo device connected.
    power = power + (target - power) * 0.3 + uniform(-4.0, 4.0);
    // Heads for 0.16 * power + 110 and closes 4 % of the gap per call: at 150 W the goal is 134
    // bpm, so 120 rises by 0.56 before noise.
    heartRate = heartRate + (0.16 * power + 110.0 - heartRate) * 0.04 + uniform(-0.5, 0.5);

    // An active power meter is named as the source even when the demo trainer is held; the watts
    // come from the same simulation either way.
    const bool meter = active.contains(DeviceType::power);
    if (heldTrainer || meter) {
        // Only the sample is cut to whole watts; `power` keeps its fraction for the next step.
        sample.powerWatts = wholeWithin(power, 0, 1'000'000'000);
        sample.powerMeasuredAt = clock.now();
        sample.sources.power = meter ? SensorSource::powerMeter : SensorSource::trainer;
    }
    const bool cadenceSensor = active.contains(DeviceType::cadence);
    if (heldTrainer || cadenceSensor) {
        sample.cadenceRPM = uniform(83.0, 89.0);
        sample.sources.cadence = cadenceSensor ? SensorSource::sensor : SensorSource::trainer;
    }
    // Speed comes from the trainer alone: 180 W gives 180 / 30 + 24 = 30 km/h.
    if (heldTrainer)
        sample.speedKPH = std::max(0.0, power / 30.0 + 24.0);
    // A held trainer brings no heart rate, so without this extra the physical value, or none,
    // stays.
    if (active.contains(DeviceType::heartRate)) {
        sample.heartRateBPM = wholeWithin(heartRate, 80, 190);
        sample.sources.heartRate = SensorSource::sensor;
    }
    samplePublisher.send(sample);
}

} // namespace tarvik
