/*
 * Scans for Low Energy devices, remembers them by an id derived from their address, and opens and
 * closes links to them. An entry in `peripherals` comes from an advertisement or from BlueZ's own
 * device objects; open and reconnect then lead to connectNow, whose signal handlers update the
 * entry and post events to the owner through later. Entries can vanish between turns of the event
 * loop, so handlers capture the id and look the entry up again. forgetLink is the shared teardown
 * for failure, loss, close and radio off; it reports nothing, so its callers post the event.
 */
#include "devices/bluetooth/live/QtBluetoothTransport.h"

#include "devices/TrainerServiceError.h"
#include "devices/RideDeviceInfo.h"
#include "devices/bluetooth/BluetoothIDs.h"
#include "foundation/Uuid.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace tarvik {

namespace {

constexpr const char* radioText = "Bluetooth is unavailable. Check Bluetooth access in Settings, then try again.";

// Fixed, so an address maps to the same id in every run.
const QUuid addressNamespace {"{4f2c9a60-1d7e-5b3a-9c84-2e6f0b7d1a35}"};

// Gives scanned services the same spelling as the BluetoothIDs constants, since offersKnownService
// compares plain strings.
std::string canonical(const QBluetoothUuid& uuid)
{
    return BluetoothIDs::canonical(uuid.toString(QUuid::WithoutBraces).toStdString());
}

// Brings a caller's id into the spelling used for the keys of `peripherals`. Text that is not a
// UUID gives nothing, which callers treat as an unknown device.
std::optional<std::string> normalised(const std::string& id)
{
    const auto uuid = Uuid::parse(id);
    return uuid ? std::optional(uuid->toString()) : std::nullopt;
}

std::string stateName(QBluetoothLocalDevice::HostMode mode, bool valid)
{
    if (!valid)
        return "unsupported";
    return mode == QBluetoothLocalDevice::HostPoweredOff ? "off" : "on";
}

// The scan filter: devices advertising a service of one of the roles.
bool offersKnownService(const std::set<std::string>& services)
{
    for (const DeviceType role : {DeviceType::trainer, DeviceType::heartRate, DeviceType::power, DeviceType::cadence,
                                  DeviceType::controller})
        for (const auto uuid : BluetoothIDs::services(role))
            if (services.contains(std::string(uuid)))
                return true;
    return false;
}

} // namespace

QtBluetoothTransport::QtBluetoothTransport(Scheduler& scheduler, Log log, QObject* parent)
    : QObject(parent), scheduler(scheduler), log(std::move(log)), local(std::make_unique<QBluetoothLocalDevice>())
{
    connect(local.get(), &QBluetoothLocalDevice::hostModeStateChanged, this, &QtBluetoothTransport::radioChanged);
    const auto mode = local->hostMode();
    // The signal above reports only changes, so the initial mode is announced here. Waiting a turn
    // lets the creator set `owner` first; without one, later drops the event.
    QTimer::singleShot(0, this, [this, mode] { radioChanged(mode); });
}

QtBluetoothTransport::~QtBluetoothTransport()
{
    owner = nullptr;
    // The controllers are children of this object and outlive `peripherals`, so their signals are
    // cut before the map that the handlers search goes away.
    for (auto& [id, p] : peripherals)
        if (p.controller)
            p.controller->disconnect(this);
}

std::string QtBluetoothTransport::deviceID(const QBluetoothAddress& address)
{
    // The same address always gives the same id. Upper-casing the address first matters, because
    // the hash would differ for another spelling.
    return QUuid::createUuidV5(addressNamespace, address.toString().toUpper()).toString(QUuid::WithoutBraces).toUpper().toStdString();
}

Data QtBluetoothTransport::manufacturerBytes(const QBluetoothDeviceInfo& info)
{
    Data out;
    auto ids = info.manufacturerIds();
    std::sort(ids.begin(), ids.end());
    // values() below returns every payload of a company, so an id listed twice would write them
    // twice. unique removes only neighbouring duplicates and therefore needs the sort.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (const quint16 company : ids) {
        for (const QByteArray& payload : info.manufacturerData().values(company)) {
            // Low byte first: company 0x094A becomes 0x4A 0x09, as modelFromManufacturerData
            // expects.
            out.push_back(static_cast<std::uint8_t>(company & 0xFF));
            out.push_back(static_cast<std::uint8_t>(company >> 8));
            out.insert(out.end(), payload.begin(), payload.end());
        }
    }
    return out;
}

// Runs the event in a later turn, so the owner is never called from inside a transport method. The
// owner is checked on delivery, not on posting. Events must capture copies, as the peripheral they
// speak of may be gone by then.
void QtBluetoothTransport::later(std::function<void(BluetoothTransportOwner&)> event)
{
    QTimer::singleShot(0, this, [this, event = std::move(event)] {
        if (!owner)
            return;
        // Nothing may unwind through Qt's event loop.
        try {
            event(*owner);
        } catch (const std::exception& error) {
            note(std::string("event failed: ") + error.what());
        } catch (...) {
            note("event failed");
        }
    });
}

void QtBluetoothTransport::note(const std::string& line) const
{
    if (log)
        log("bluetooth", line);
}

bool QtBluetoothTransport::radioOn() const
{
    return local->isValid() && local->hostMode() != QBluetoothLocalDevice::HostPoweredOff;
}

void QtBluetoothTransport::radioChanged(QBluetoothLocalDevice::HostMode mode)
{
    note("state=" + stateName(mode, local->isValid()));
    if (local->isValid() && mode != QBluetoothLocalDevice::HostPoweredOff) {
        // The wish to scan outlasts a radio that was switched off, so the scan resumes when power
        // returns.
        if (wantsScan)
            beginScan();
        later([](BluetoothTransportOwner& o) { o.radioOn(); });
        return;
    }
    if (agent)
        agent->stop();
    // `peripherals` does not own the controllers, so clearing it alone would leave them running.
    // Single links get no disconnected event here; the owner hears one radioOff for all of them.
    for (auto& [id, p] : peripherals)
        forgetLink(p);
    peripherals.clear();
    later([](BluetoothTransportOwner& o) { o.radioOff(radioText); });
}

// Scanning.

void QtBluetoothTransport::startScan()
{
    // Set before the check: a call with the radio off throws, yet the scan starts once
    // radioChanged reports power.
    wantsScan = true;
    if (!local->isValid() || local->hostMode() == QBluetoothLocalDevice::HostPoweredOff)
        throw TrainerServiceError(TrainerServiceError::Kind::bluetoothUnavailable);
    beginScan();
}

void QtBluetoothTransport::stopScan()
{
    wantsScan = false;
    if (agent)
        agent->stop();
}

void QtBluetoothTransport::beginScan()
{
    // The agent is created once and reused, so its signals are connected once and no device is
    // reported twice.
    if (!agent) {
        agent = new QBluetoothDeviceDiscoveryAgent(this);
        // No time limit: the scan runs until it is stopped.
        agent->setLowEnergyDiscoveryTimeout(0);
        connect(agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, &QtBluetoothTransport::advertised);
        connect(agent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
                [this](const QBluetoothDeviceInfo& info, QBluetoothDeviceInfo::Fields) { advertised(info); });
        connect(agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this, [this](QBluetoothDeviceDiscoveryAgent::Error) {
            note("scan failed: " + agent->errorString().toStdString());
        });
    }
    // A repeated start leaves the running scan alone and sends no second scanStarted.
    if (agent->isActive())
        return;
    later([](BluetoothTransportOwner& o) { o.scanStarted(); });
    agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
}

void QtBluetoothTransport::advertised(const QBluetoothDeviceInfo& info)
{
    if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration))
        return;
    std::set<std::string> services;
    for (const auto& uuid : info.serviceUuids())
        services.insert(canonical(uuid));
    const std::string id = deviceID(info.address());
    // A device already remembered passes without a known service, as a single advertisement need
    // not carry all of its data.
    if (!offersKnownService(services) && !peripherals.contains(id))
        return;
    Peripheral& p = remember(info);
    const Data manufacturer = manufacturerBytes(info);
    if (!manufacturer.empty()) {
        if (const auto model = ZwiftController::modelFromManufacturerData(manufacturer))
            p.model = model;
        const std::string hex = RideDeviceInfo::hex(manufacturer);
        later([id, hex](BluetoothTransportOwner& o) { o.note(id, "adManufacturerData", hex); });
    }
    const auto before = p.advertised.size();
    p.advertised.insert(services.begin(), services.end());
    // The set only grows, so a change in size means a new service. With A, then A and B, then A
    // again, the sizes are 1, 2, 2 and the third advertisement sends no note.
    if (p.advertised.size() != before) {
        std::string joined;
        for (const auto& s : p.advertised)
            joined += (joined.empty() ? "" : ",") + s;
        later([id, joined](BluetoothTransportOwner& o) { o.note(id, "adServices", joined); });
    }
    const std::string name = info.name().isEmpty() ? id : info.name().toStdString();
    const int rssi = info.rssi();
    later([id, name, services, rssi](BluetoothTransportOwner& o) { o.seen(id, name, services, rssi); });
    // Comes last because it may erase entries, while `p` refers into the map.
    bound();
}

// Creates the entry on first sight. While a controller exists, the device info stays the one it
// was created from. The counter gives each sighting its own number, so bound can order entries
// without ties.
QtBluetoothTransport::Peripheral& QtBluetoothTransport::remember(const QBluetoothDeviceInfo& info)
{
    Peripheral& p = peripherals[deviceID(info.address())];
    if (!p.controller)
        p.info = info;
    p.lastSeen = ++seenCounter;
    return p;
}

// Drops the entry with the lowest lastSeen among those without a controller until the limit holds.
// Linked devices are never dropped, so if all entries are linked the map may stay above the limit.
void QtBluetoothTransport::bound()
{
    while (peripherals.size() > maximumPeripherals) {
        auto stalest = peripherals.end();
        for (auto it = peripherals.begin(); it != peripherals.end(); ++it)
            if (!it->second.controller && (stalest == peripherals.end() || it->second.lastSeen < stalest->second.lastSeen))
                stalest = it;
        if (stalest == peripherals.end())
            return;
        peripherals.erase(stalest);
    }
}

// Lookup.

QtBluetoothTransport::Peripheral* QtBluetoothTransport::find(const std::string& id)
{
    const auto key = normalised(id);
    if (!key)
        return nullptr;
    const auto found = peripherals.find(*key);
    return found == peripherals.end() ? nullptr : &found->second;
}

// Shares the lookup of the other overload, which changes nothing, so casting away const is
// harmless.
const QtBluetoothTransport::Peripheral* QtBluetoothTransport::find(const std::string& id) const
{
    return const_cast<QtBluetoothTransport*>(this)->find(id);
}

// An id is a hash and can't be turned back into an address, so this derives the id of each device
// on each adapter and compares. The id must already be normalised, as the comparison is exact.
bool QtBluetoothTransport::retrieve(const std::string& id)
{
    // The device objects BlueZ keeps are named after their addresses ("dev_AA_BB_CC_DD_EE_FF").
    auto bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    const auto children = [&bus](const QString& path) {
        QDBusInterface node("org.bluez", path, "org.freedesktop.DBus.Introspectable", bus);
        const QDBusReply<QString> xml = node.call("Introspect");
        // A failed call yields empty text, which matches no node, so the search ends with false.
        return xml.isValid() ? xml.value() : QString();
    };
    static const QRegularExpression adapterNode("<node name=\"(hci[0-9]+)\"");
    static const QRegularExpression deviceNode("<node name=\"dev_([0-9A-Fa-f_]{17})\"");
    for (auto adapters = adapterNode.globalMatch(children("/org/bluez")); adapters.hasNext();) {
        const QString adapter = "/org/bluez/" + adapters.next().captured(1);
        for (auto devices = deviceNode.globalMatch(children(adapter)); devices.hasNext();) {
            const QString node = devices.next().captured(1);
            // Replaces in a copy, because the D-Bus path below still needs the underscores.
            const QBluetoothAddress address(QString(node).replace('_', ':'));
            if (deviceID(address) != id)
                continue;
            QDBusInterface properties("org.bluez", adapter + "/dev_" + node, "org.freedesktop.DBus.Properties", bus);
            const QDBusReply<QDBusVariant> alias = properties.call("Get", "org.bluez.Device1", "Alias");
            QBluetoothDeviceInfo info(address, alias.isValid() ? alias.value().variant().toString() : QString(), 0);
            info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
            remember(info);
            bound();
            return true;
        }
    }
    return false;
}

// More than a query: on a miss it asks BlueZ and adds the device it finds to `peripherals`, which
// open and reconnect count on. The map is tried first, which spares the D-Bus calls for devices
// already remembered.
bool QtBluetoothTransport::knows(const std::string& id)
{
    const auto key = normalised(id);
    if (!key)
        return false;
    if (find(*key))
        return true;
    return radioOn() && retrieve(*key);
}

bool QtBluetoothTransport::isLinked(const std::string& id) const
{
    const Peripheral* p = find(id);
    // Also true while a connection is still being set up, unlike `connected`, which is set once
    // the link is up.
    return p && p->controller && p->controller->state() != QLowEnergyController::UnconnectedState;
}

std::set<std::string> QtBluetoothTransport::connectedIDs() const
{
    std::set<std::string> ids;
    for (const auto& [id, p] : peripherals)
        if (p.connected)
            ids.insert(id);
    return ids;
}

std::optional<std::string> QtBluetoothTransport::name(const std::string& id) const
{
    const Peripheral* p = find(id);
    if (!p || p->info.name().isEmpty())
        return std::nullopt;
    return p->info.name().toStdString();
}

// A device found through retrieve has no model until an advertisement supplies the model byte.
std::optional<ZwiftController::Model> QtBluetoothTransport::zwiftModel(const std::string& id) const
{
    const Peripheral* p = find(id);
    return p ? p->model : std::nullopt;
}

// Connections.

void QtBluetoothTransport::open(const std::string& id, DeviceType)
{
    if (!knows(id))
        return;
    const std::string key = *normalised(id);
    Peripheral& p = peripherals.at(key);
    // On a link that is up, another open only runs discovery again. While one is still connecting
    // nothing is needed, since the connected handler starts discovery itself.
    if (p.connected) {
        discoverServices(key);
        return;
    }
    if (!isLinked(key))
        connectNow(key);
}

void QtBluetoothTransport::reconnect(const std::string& id)
{
    if (!radioOn() || !knows(id))
        return;
    const std::string key = *normalised(id);
    if (isLinked(key))
        return;
    // BlueZ can refuse a connection at once (adapter busy, device gone); the link asks again
    // right after every failure, so a fresh failure waits before the next attempt.
    Peripheral& p = peripherals.at(key);
    // Without an earlier failure this equals the full delay, so the attempt is made at once. After
    // a failure at 10.0 s, a call at 10.5 s has waited 0.5 s and is put off by another 1.5 s.
    const double waited = p.failedAt ? scheduler.continuousSeconds() - *p.failedAt : retryMilliseconds / 1000.0;
    if (waited < retryMilliseconds / 1000.0) {
        p.retry = scheduler.after(retryMilliseconds / 1000.0 - waited, [this, key] {
            // During the wait the entry may have been dropped, a link opened by another call, or
            // the radio switched off, so all three are checked again.
            if (find(key) && !isLinked(key) && radioOn())
                connectNow(key);
        });
        return;
    }
    connectNow(key);
}

// The entry must exist, as at() throws otherwise.
void QtBluetoothTransport::connectNow(const std::string& id)
{
    Peripheral& p = peripherals.at(id);
    // Removes any controller left from an earlier attempt, so a peripheral has at most one.
    forgetLink(p);
    auto* controller = QLowEnergyController::createCentral(p.info, this);
    p.controller = controller;
    connect(controller, &QLowEnergyController::connected, this, [this, id] {
        Peripheral* p = find(id);
        if (!p)
            return;
        p->connected = true;
        // Keeps the error of an earlier attempt from being given as the reason when this link
        // ends.
        p->failure.reset();
        later([id](BluetoothTransportOwner& o) { o.connected(id); });
        discoverServices(id);
    });
    connect(controller, &QLowEnergyController::errorOccurred, this, [this, id, controller](QLowEnergyController::Error error) {
        Peripheral* p = find(id);
        // A signal from a controller that has since been replaced must not touch the newer link.
        if (!p || p->controller != controller)
            return;
        const std::string reason = controller->errorString().toStdString();
        p->failure = reason.empty() ? std::string("no error") : reason;
        if (!p->connected) {
            // Starts the delay that reconnect measures.
            p->failedAt = scheduler.continuousSeconds();
            forgetLink(*p);
            later([id, reason = *p->failure](BluetoothTransportOwner& o) { o.connectFailed(id, reason); });
            return;
        }
        // Qt reports failed service discovery as an error of the controller while the link stays
        // up; a lost link ends in disconnected instead.
        if (p->discovering && error != QLowEnergyController::RemoteHostClosedError) {
            p->discovering = false;
            later([id](BluetoothTransportOwner& o) { o.discoveryFailed(id, std::nullopt); });
        }
    });
    connect(controller, &QLowEnergyController::disconnected, this, [this, id, controller] {
        Peripheral* p = find(id);
        // An attempt that never connected is reported as connectFailed, so it must not be reported
        // as disconnected too.
        if (!p || p->controller != controller || !p->connected)
            return;
        // With no error recorded, the link counts as ended on request.
        const std::string reason = p->failure.value_or("on request");
        forgetLink(*p);
        later([id, reason](BluetoothTransportOwner& o) { o.disconnected(id, reason); });
    });
    connect(controller, &QLowEnergyController::discoveryFinished, this, [this, id] { servicesFound(id); });
    // Called after the handlers are in place, so no signal of the attempt is missed.
    controller->connectToDevice();
}

// Ends the link but keeps what must outlast it: the model, the failure text, the time of the last
// failure and a waiting retry.
void QtBluetoothTransport::forgetLink(Peripheral& p)
{
    for (auto& s : p.services)
        if (s.service)
            s.service->deleteLater();
    p.services.clear();
    p.pending.clear();
    p.connected = false;
    p.discovering = false;
    if (p.controller) {
        // Disconnecting the signals first keeps the closing link from running the disconnected
        // handler. Deletion is deferred because this can run inside one of the controller's own
        // signals.
        p.controller->disconnect(this);
        p.controller->disconnectFromDevice();
        p.controller->deleteLater();
    }
    // The controller lives until the event loop deletes it, so without this isLinked could still
    // find it.
    p.controller = nullptr;
}

void QtBluetoothTransport::close(const std::string& id)
{
    Peripheral* p = find(id);
    if (!p)
        return;
    // A device released while it waits for another attempt stays released.
    p->retry.cancel();
    // A device that was only waiting for a retry has no controller and ends here without an event.
    if (!p->controller)
        return;
    // Read before forgetLink clears it. The handler no longer hears of this disconnect, so the
    // event is posted here, and only if the link was up.
    const bool wasConnected = p->connected;
    const std::string key = *normalised(id);
    forgetLink(*p);
    if (wasConnected)
        later([key](BluetoothTransportOwner& o) { o.disconnected(key, std::string("on request")); });
}

// Discovery.

// Characteristic operations.

} // namespace tarvik
