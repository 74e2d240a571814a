// The GATT side of the Bluetooth transport: a device's services, their characteristics, and the reads, writes and subscriptions the links ask for.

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

// Services and characteristics are matched by comparing these strings with ==, so each UUID coming
// from Qt has to pass through here before it is stored, compared or reported.
std::string canonical(const QBluetoothUuid& uuid)
{
    return BluetoothIDs::canonical(uuid.toString(QUuid::WithoutBraces).toStdString());
}

// Brings a caller's device id to the single spelling Uuid prints, so that the lookup by string
// succeeds however the id was written. Gives nullopt when the text is not a UUID.
std::optional<std::string> normalised(const std::string& id)
{
    const auto uuid = Uuid::parse(id);
    return uuid ? std::optional(uuid->toString()) : std::nullopt;
}

// Translates Qt's property flags bit by bit into the mask of BluetoothCharacteristic. The two need
// not share bit values, so the mask is built up and not cast. Flags without a counterpart here are
// dropped.
std::uint8_t properties(QLowEnergyCharacteristic::PropertyTypes platform)
{
    std::uint8_t out = 0;
    if (platform & QLowEnergyCharacteristic::Read)
        out |= BluetoothCharacteristic::read;
    if (platform & QLowEnergyCharacteristic::Write)
        out |= BluetoothCharacteristic::write;
    if (platform & QLowEnergyCharacteristic::WriteNoResponse)
        out |= BluetoothCharacteristic::writeWithoutResponse;
    if (platform & QLowEnergyCharacteristic::Notify)
        out |= BluetoothCharacteristic::notify;
    if (platform & QLowEnergyCharacteristic::Indicate)
        out |= BluetoothCharacteristic::indicate;
    return out;
}

Data bytes(const QByteArray& value)
{
    return Data(value.begin(), value.end());
}

} // namespace

// Starts one discovery per device at a time: a call for an unknown device, one without a
// controller or one already discovering does nothing. The result reaches the owner later, through
// servicesFound() and deliver().
void QtBluetoothTransport::discoverServices(const std::string& id)
{
    Peripheral* p = find(id);
    if (!p || !p->controller || p->discovering)
        return;
    // Set before either path below, because servicesFound() returns at once while this is false.
    p->discovering = true;
    // A controller that has already discovered its services is not asked again. The zero timer
    // still runs servicesFound() from the event loop, so the caller sees the same order of events
    // in both cases.
    if (p->controller->state() == QLowEnergyController::DiscoveredState)
        QTimer::singleShot(0, this, [this, id] { servicesFound(id); });
    else
        p->controller->discoverServices();
}

// Rebuilds the device's service list and starts reading the details of each service. `pending`
// holds the names still awaited; the discovery is delivered when the last one leaves it.
void QtBluetoothTransport::servicesFound(const std::string& id)
{
    Peripheral* p = find(id);
    // Not discovering: the discovery failed and the owner has been told.
    if (!p || !p->controller || !p->discovering)
        return;
    // A rediscovery replaces the service objects. deleteLater() puts off the deletion until
    // control is back in the event loop, so an object is not destroyed in the middle of its own
    // signal.
    for (auto& s : p->services)
        if (s.service)
            s.service->deleteLater();
    p->services.clear();
    p->pending.clear();
    for (const QBluetoothUuid& uuid : p->controller->services()) {
        QLowEnergyService* service = p->controller->createServiceObject(uuid, this);
        if (!service)
            continue;
        const std::string name = canonical(uuid);
        p->services.push_back(Service {service, name, {}});
        p->pending.insert(name);
        // The handlers capture the id and name and look the entry up again when they run, since a
        // pointer into `p->services` would not survive the list being rebuilt.
        connect(service, &QLowEnergyService::stateChanged, this, [this, id, name](QLowEnergyService::ServiceState) {
            serviceState(id, name);
        });
        connect(service, &QLowEnergyService::errorOccurred, this,
                [this, id, name](QLowEnergyService::ServiceError error) { serviceError(id, name, error); });
        // Notifications belong to no queued operation, so they go to the owner without passing
        // through answered().
        connect(service, &QLowEnergyService::characteristicChanged, this,
                [this, id](const QLowEnergyCharacteristic& c, const QByteArray& value) {
                    later([id, uuid = canonical(c.uuid()), value = bytes(value)](BluetoothTransportOwner& o) {
                        o.received(id, uuid, value);
                    });
                });
        connect(service, &QLowEnergyService::characteristicRead, this,
                [this, id, name](const QLowEnergyCharacteristic& c, const QByteArray& value) {
                    answered(id, name, Operation::Kind::read, canonical(c.uuid()), bytes(value), std::nullopt);
                });
        connect(service, &QLowEnergyService::characteristicWritten, this,
                [this, id, name](const QLowEnergyCharacteristic& c, const QByteArray&) {
                    answered(id, name, Operation::Kind::write, canonical(c.uuid()), std::nullopt, std::nullopt);
                });
        // Qt reports only the descriptor, so the characteristic is found by comparing its
        // configuration descriptor with the one written.
        connect(service, &QLowEnergyService::descriptorWritten, this,
                [this, id, name, service](const QLowEnergyDescriptor& d, const QByteArray& value) {
                    for (const auto& c : service->characteristics())
                        if (c.clientCharacteristicConfiguration() == d) {
                            // Written back as 0100 or 0200, the subscription is on and no error is
                            // passed. 0000 means it is off, and the owner then hears subscribed()
                            // with false.
                            const bool on = value != QByteArray::fromHex("0000");
                            answered(id, name, Operation::Kind::subscribe, canonical(c.uuid()), std::nullopt,
                                     on ? std::nullopt : std::optional<std::string>("not notifying"));
                            return;
                        }
                });
        service->discoverDetails();
    }
    // Without a pending service, no later signal would finish the discovery, so an empty result is
    // delivered here.
    if (p->pending.empty())
        deliver(id);
}

void QtBluetoothTransport::serviceState(const std::string& id, const std::string& uuid)
{
    Peripheral* p = find(id);
    Service* s = service(id, uuid);
    // Runs on each state change of the service, the intermediate ones included; only completed
    // details count.
    if (!p || !s || !s->service || s->service->state() != QLowEnergyService::RemoteServiceDiscovered)
        return;
    // erase() returns 0 for a name already gone, so a repeated signal cannot deliver twice. With
    // two services pending, the first leaves one name behind and the second empties the set and
    // delivers.
    if (p->pending.erase(uuid) && p->pending.empty())
        deliver(id);
}

// Sorts an error into one of two cases: the failure of a queued read, write or subscription, which
// is handed to answered(), or a failure while the details of a service are still awaited.
void QtBluetoothTransport::serviceError(const std::string& id, const std::string& uuid, int error)
{
    Peripheral* p = find(id);
    Service* s = service(id, uuid);
    if (!p || !s)
        return;
    const std::string text = "error " + std::to_string(error);
    switch (static_cast<QLowEnergyService::ServiceError>(error)) {
    case QLowEnergyService::CharacteristicReadError:
        answered(id, uuid, Operation::Kind::read, {}, std::nullopt, text);
        return;
    case QLowEnergyService::CharacteristicWriteError:
        answered(id, uuid, Operation::Kind::write, {}, std::nullopt, text);
        return;
    case QLowEnergyService::DescriptorWriteError:
        answered(id, uuid, Operation::Kind::subscribe, {}, std::nullopt, text);
        return;
    default: break;
    }
    // Once the details are in, an error of another kind changes nothing here.
    if (!p->pending.contains(uuid))
        return;
    // Details of this service could not be read: the owner decides whether that ends discovery.
    later([this, id, uuid](BluetoothTransportOwner& o) {
        // Looked up again because this runs later: the device may be gone by then, or the details
        // may have arrived after all.
        Peripheral* p = find(id);
        if (!p || !p->pending.contains(uuid))
            return;
        // True from the owner ends the discovery. Emptying `pending` makes details that arrive
        // late find nothing to erase, so they deliver nothing.
        if (o.discoveryFailed(id, uuid)) {
            p->pending.clear();
            return;
        }
        // False from the owner means going on without this service: the others are still awaited,
        // and it stays in the list with whatever characteristics Qt has for it.
        p->pending.erase(uuid);
        if (p->pending.empty())
            deliver(id);
    });
}

// Ends the discovery and hands the owner a copy of the service table. The copy matters because the
// callback runs later, when `p->services` may have been rebuilt.
void QtBluetoothTransport::deliver(const std::string& id)
{
    Peripheral* p = find(id);
    if (!p)
        return;
    p->discovering = false;
    std::vector<BluetoothService> services;
    for (const auto& s : p->services) {
        BluetoothService out {s.uuid, {}};
        if (s.service)
            for (const auto& c : s.service->characteristics())
                out.characteristics.push_back({s.uuid, canonical(c.uuid()), properties(c.properties())});
        services.push_back(std::move(out));
    }
    later([id, services](BluetoothTransportOwner& o) { o.discovered(id, services); });
}

// The returned pointer points into the device's service vector and holds only until
// servicesFound() clears or refills it, so it must not be kept across a return to the event loop.
QtBluetoothTransport::Service* QtBluetoothTransport::service(const std::string& id, const std::string& uuid)
{
    Peripheral* p = find(id);
    if (!p)
        return nullptr;
    const auto found = std::find_if(p->services.begin(), p->services.end(), [&](const Service& s) { return s.uuid == uuid; });
    return found == p->services.end() ? nullptr : &*found;
}

// Turns the caller's plain ids into live Qt objects for read(), subscribe() and write(). The
// result carries the normalised id, which callbacks must use. On nullopt those three return
// without queuing an operation.
std::optional<QtBluetoothTransport::Resolved> QtBluetoothTransport::resolve(const std::string& id,
                                                                            const BluetoothCharacteristic& characteristic)
{
    const auto key = normalised(id);
    Service* s = key ? service(*key, characteristic.service) : nullptr;
    if (!s || !s->service)
        return std::nullopt;
    for (const auto& c : s->service->characteristics())
        if (canonical(c.uuid()) == characteristic.uuid)
            return Resolved {*key, s, c};
    return std::nullopt;
}

void QtBluetoothTransport::answered(const std::string& id, const std::string& serviceID, Operation::Kind kind,
                                    const std::string& characteristic, std::optional<Data> value, std::optional<std::string> error)
{
    Service* s = service(id, serviceID);
    if (!s)
        return;
    // Answers come in the order the operations were asked; an error names no characteristic.
    const auto op = std::find_if(s->operations.begin(), s->operations.end(), [&](const Operation& o) {
        // With reads of A and then B queued, an answer naming B takes B, while a read error, which
        // names nothing, takes A as the oldest read.
        return o.kind == kind && (characteristic.empty() || o.characteristic == characteristic);
    });
    if (op == s->operations.end())
        return;
    // Copied before erase() invalidates `op`. After an error this is also the sole source of the
    // name, as the argument is empty.
    const std::string uuid = op->characteristic;
    s->operations.erase(op);
    switch (kind) {
    // A failed read reaches the owner as received() without a value; the error text is not passed
    // on.
    case Operation::Kind::read:
        later([id, uuid, value](BluetoothTransportOwner& o) { o.received(id, uuid, value); });
        break;
    case Operation::Kind::write:
        later([id, uuid, error](BluetoothTransportOwner& o) { o.written(id, uuid, error); });
        break;
    case Operation::Kind::subscribe:
        later([id, uuid, ok = !error](BluetoothTransportOwner& o) { o.subscribed(id, uuid, ok); });
        break;
    }
}

void QtBluetoothTransport::read(const BluetoothCharacteristic& characteristic, const std::string& id)
{
    const auto r = resolve(id, characteristic);
    if (!r)
        return;
    // Queued before Qt is asked, so that the answer finds its operation whenever it comes.
    r->service->operations.push_back({Operation::Kind::read, characteristic.uuid});
    r->service->service->readCharacteristic(r->characteristic);
}

void QtBluetoothTransport::subscribe(const BluetoothCharacteristic& characteristic, const std::string& id)
{
    const auto r = resolve(id, characteristic);
    if (!r)
        return;
    const QLowEnergyDescriptor ccc = r->characteristic.clientCharacteristicConfiguration();
    // Without this descriptor the device has no switch for notifications, so the refusal is
    // reported directly and nothing is queued.
    if (!ccc.isValid()) {
        later([id = r->id, uuid = characteristic.uuid](BluetoothTransportOwner& o) { o.subscribed(id, uuid, false); });
        return;
    }
    // A characteristic offering both is subscribed with notifications. The value is a
    // little-endian 16-bit number: 0100 is 1, notifications, and 0200 is 2, indications.
    const bool notify = r->characteristic.properties() & QLowEnergyCharacteristic::Notify;
    r->service->operations.push_back({Operation::Kind::subscribe, characteristic.uuid});
    r->service->service->writeDescriptor(ccc, QByteArray::fromHex(notify ? "0100" : "0200"));
}

void QtBluetoothTransport::write(const Data& data, const BluetoothCharacteristic& characteristic, const std::string& id,
                                 bool withResponse)
{
    const auto r = resolve(id, characteristic);
    if (!r)
        return;
    // A write without response gets no confirmation from Qt. If it were queued, its entry would
    // stay and be taken for the answer to a later write.
    if (withResponse)
        r->service->operations.push_back({Operation::Kind::write, characteristic.uuid});
    const QByteArray value(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    r->service->service->writeCharacteristic(r->characteristic, value,
                                             withResponse ? QLowEnergyService::WriteWithResponse : QLowEnergyService::WriteWithoutResponse);
}

} // namespace tarvik
