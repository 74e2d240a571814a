/*
 * Plays a Bluetooth central in memory: calls change the link state at once, and what follows from
 * them reaches the owner as events posted through later(). A connection runs from open() or
 * reconnect() through connectNow() to discover(), each step leading to the next. Events bound to a
 * connection carry the generation they were posted in and are discarded once drop(), close() or
 * setRadio() has raised it. Reads, subscriptions and writes need a connected link whose script
 * holds the characteristic.
 */
#include "devices/bluetooth/testing/FakeBluetoothTransport.h"

#include "devices/TrainerServiceError.h"
#include "foundation/Error.h"
#include "foundation/Uuid.h"

#include <algorithm>

namespace tarvik {

FakeBluetoothTransport::FakeBluetoothTransport(Scheduler& scheduler, Radio radio) : scheduler(scheduler), radio(radio) {}

FakeBluetoothTransport::~FakeBluetoothTransport()
{
    *alive = false;
}

void FakeBluetoothTransport::later(std::function<void(BluetoothTransportOwner&)> event)
{
    // The scheduler can hold the event longer than this object lives, so the flag is checked
    // before owner, which is a member. The owner is looked up when the event runs, not when it is
    // posted; without one the event is lost.
    scheduler.post([this, alive = std::weak_ptr<bool>(alive), event = std::move(event)] {
        const auto living = alive.lock();
        if (!living || !*living || !owner)
            return;
        event(*owner);
    });
}

// Spellings of one UUID that parse alike give the same text, so they find the same map entry. Text
// that doesn't parse gives nothing; add() throws on that, the other callers treat it as an unknown
// device.
std::optional<std::string> FakeBluetoothTransport::key(const std::string& id) const
{
    const auto uuid = Uuid::parse(id);
    if (!uuid)
        return std::nullopt;
    return uuid->toString();
}

void FakeBluetoothTransport::add(Peripheral peripheral)
{
    const auto id = key(peripheral.id);
    if (!id)
        throw MessageError("not a device id: " + peripheral.id);
    peripheral.id = *id;
    known[*id] = std::move(peripheral);
}

FakeBluetoothTransport::Peripheral* FakeBluetoothTransport::peripheral(const std::string& id)
{
    const auto k = key(id);
    if (!k)
        return nullptr;
    const auto found = known.find(*k);
    return found == known.end() ? nullptr : &found->second;
}

void FakeBluetoothTransport::setRadio(Radio next)
{
    radio = next;
    if (radio == Radio::on) {
        // A scan asked for while the radio was not on starts now, because wantsScan outlives the
        // outage. scanStarted is posted ahead of radioOn.
        if (wantsScan)
            beginScan();
        later([](BluetoothTransportOwner& o) { o.radioOn(); });
        return;
    }
    // Peripherals are forgotten and links end without events, as the platform does.
    isScanning = false;
    stored.clear();
    // Raising the generation silences what is still queued: an event posted at generation 0 finds
    // 1 when it runs and returns. The counters outlive links, so a new connection can't be
    // mistaken for an old one.
    for (auto& [id, link] : links)
        generation[id] += 1;
    links.clear();
    later([](BluetoothTransportOwner& o) { o.radioOff(radioText); });
}

void FakeBluetoothTransport::beginScan()
{
    isScanning = true;
    later([](BluetoothTransportOwner& o) { o.scanStarted(); });
}

void FakeBluetoothTransport::startScan()
{
    // Set before the switch, so the wish stands even when the call throws, and setRadio() starts
    // the scan once the radio is on.
    wantsScan = true;
    switch (radio) {
    case Radio::unknown: return;
    case Radio::on: beginScan(); return;
    case Radio::unauthorized: throw TrainerServiceError(TrainerServiceError::Kind::bluetoothDenied);
    case Radio::off:
    case Radio::unsupported: throw TrainerServiceError(TrainerServiceError::Kind::bluetoothUnavailable);
    }
}

void FakeBluetoothTransport::stopScan()
{
    wantsScan = false;
    isScanning = false;
}

void FakeBluetoothTransport::advertise(const std::string& id, int rssi)
{
    const Peripheral* p = peripheral(id);
    if (!p || !isScanning)
        return;
    stored.insert(p->id);
    const std::string name = p->name && !p->name->empty() ? *p->name : p->id;
    const std::set<std::string> services = p->advertisedServices;
    const std::string device = p->id;
    later([device, name, services, rssi](BluetoothTransportOwner& o) { o.seen(device, name, services, rssi); });
}

void FakeBluetoothTransport::readSignal(const std::string& id, int rssi)
{
    const Peripheral* p = peripheral(id);
    if (!p || links[p->id] != Link::connected)
        return;
    const std::string name = p->name && !p->name->empty() ? *p->name : p->id;
    const std::string device = p->id;
    later([device, name, rssi](BluetoothTransportOwner& o) { o.seen(device, name, {}, rssi); });
}

// Not a plain query: a device the radio can find is stored on its first lookup, and zwiftModel()
// answers only for stored devices. The radio needs no check for stored ids, since setRadio()
// empties the set when it switches to anything but on.
bool FakeBluetoothTransport::knows(const std::string& id)
{
    const auto k = key(id);
    if (!k)
        return false;
    if (stored.contains(*k))
        return true;
    if (radio != Radio::on || !known.contains(*k))
        return false;
    stored.insert(*k);
    return true;
}

// Counts each call for a known device, also one that starts no connection. A connected device is
// discovered again; an attempt under way is left to run.
void FakeBluetoothTransport::open(const std::string& id, DeviceType)
{
    if (!knows(id))
        return;
    const std::string k = *key(id);
    openCount[k] += 1;
    switch (links[k]) {
    case Link::connected: discover(k); return;
    case Link::connecting: return;
    case Link::none: connectNow(k); return;
    }
}

void FakeBluetoothTransport::reconnect(const std::string& id)
{
    if (radio != Radio::on || !knows(id))
        return;
    const std::string k = *key(id);
    if (links[k] == Link::none)
        connectNow(k);
}

void FakeBluetoothTransport::connectNow(const std::string& id)
{
    const Peripheral& p = known.at(id);
    // Set before anything is posted, so a second open() in the same turn finds the attempt and
    // starts no other. With answersConnect false the link stays in this state until drop(),
    // close() or a radio switched away from on ends it.
    links[id] = Link::connecting;
    if (!p.answersConnect)
        return;
    const int g = generation[id];
    if (p.refusesConnect) {
        const std::string reason = *p.refusesConnect;
        later([this, id, g, reason](BluetoothTransportOwner& o) {
            if (generation[id] != g)
                return;
            links[id] = Link::none;
            o.connectFailed(id, reason);
        });
        return;
    }
    later([this, id, g](BluetoothTransportOwner& o) {
        if (generation[id] != g)
            return;
        links[id] = Link::connected;
        o.connected(id);
        // The owner may close the link inside connected(). discover() then captures the already
        // raised generation, so its check of the link state is what stops it.
        discover(id);
    });
}

void FakeBluetoothTransport::discover(const std::string& id)
{
    const int g = generation[id];
    later([this, id, g](BluetoothTransportOwner& o) {
        if (generation[id] != g || links[id] != Link::connected)
            return;
        const Peripheral& p = known.at(id);
        if (p.failsServiceDiscovery) {
            o.discoveryFailed(id, std::nullopt);
            return;
        }
        std::vector<BluetoothService> services;
        for (BluetoothService service : p.services) {
            if (p.failsCharacteristicDiscovery.contains(service.uuid)) {
                // The owner decides whether one failed service ends the discovery. It may also
                // close the link during this call, hence the second look at the generation.
                // Otherwise the service is reported without characteristics; service is a copy, so
                // the script keeps its own.
                const bool abandon = o.discoveryFailed(id, service.uuid);
                if (abandon || generation[id] != g)
                    return;
                service.characteristics.clear();
            }
            services.push_back(std::move(service));
        }
        o.discovered(id, services);
    });
}

void FakeBluetoothTransport::rediscover(const std::string& id)
{
    if (const auto k = key(id); k && links[*k] == Link::connected)
        discover(*k);
}

void FakeBluetoothTransport::drop(const std::string& id, const std::optional<std::string>& reason)
{
    const auto k = key(id);
    if (!k || links[*k] == Link::none)
        return;
    // Answers already posted carry the old generation and are discarded. The disconnected event
    // below has no such check and still arrives, also for a link that was only connecting.
    generation[*k] += 1;
    links[*k] = Link::none;
    const std::string device = *k;
    later([device, reason](BluetoothTransportOwner& o) { o.disconnected(device, reason); });
}

void FakeBluetoothTransport::close(const std::string& id)
{
    const auto k = key(id);
    if (!k || !known.contains(*k))
        return;
    closeCount[*k] += 1;
    const Link was = links[*k];
    generation[*k] += 1;
    links[*k] = Link::none;
    const std::string device = *k;
    // Giving up an attempt that had not connected is silent; only an established link ends with an
    // event, and that one carries no reason.
    if (was == Link::connected)
        later([device](BluetoothTransportOwner& o) { o.disconnected(device, std::nullopt); });
}

// True for a link that is still connecting, unlike membership in connectedIDs().
bool FakeBluetoothTransport::isLinked(const std::string& id) const
{
    const auto k = key(id);
    if (!k)
        return false;
    const auto found = links.find(*k);
    return found != links.end() && found->second != Link::none;
}

std::set<std::string> FakeBluetoothTransport::connectedIDs() const
{
    std::set<std::string> ids;
    for (const auto& [id, link] : links)
        if (link == Link::connected)
            ids.insert(id);
    return ids;
}

std::optional<std::string> FakeBluetoothTransport::name(const std::string& id) const
{
    const auto k = key(id);
    if (!k || !known.contains(*k))
        return std::nullopt;
    return known.at(*k).name;
}

std::optional<ZwiftController::Model> FakeBluetoothTransport::zwiftModel(const std::string& id) const
{
    const auto k = key(id);
    // Needs a scan or lookup since the radio came on, whereas name() answers for any added device.
    if (!k || !known.contains(*k) || !stored.contains(*k))
        return std::nullopt;
    return known.at(*k).model;
}

// Expects an id already converted by key(). The service must match too, so the same characteristic
// UUID under another service doesn't count.
bool FakeBluetoothTransport::has(const std::string& id, const BluetoothCharacteristic& characteristic) const
{
    const auto found = links.find(id);
    if (found == links.end() || found->second != Link::connected)
        return false;
    for (const auto& service : known.at(id).services)
        if (service.uuid == characteristic.service)
            for (const auto& c : service.characteristics)
                if (c.uuid == characteristic.uuid)
                    return true;
    return false;
}

void FakeBluetoothTransport::read(const BluetoothCharacteristic& characteristic, const std::string& id)
{
    const auto k = key(id);
    if (!k || !has(*k, characteristic))
        return;
    readsAsked.emplace_back(*k, characteristic.uuid);
    const auto& values = known.at(*k).values;
    const auto value = values.find(characteristic.uuid);
    // A characteristic without a scripted value is still answered, with an empty optional. The
    // value is taken at the time of the call and arrives as received, like a notification.
    const std::optional<Data> data = value == values.end() ? std::nullopt : std::optional<Data>(value->second);
    notify(*k, characteristic.uuid, data);
}

void FakeBluetoothTransport::subscribe(const BluetoothCharacteristic& characteristic, const std::string& id)
{
    const auto k = key(id);
    if (!k || !has(*k, characteristic))
        return;
    subscribed.emplace_back(*k, characteristic.uuid);
    const bool ok = characteristic.canNotify() && !known.at(*k).refusesSubscription.contains(characteristic.uuid);
    const int g = generation[*k];
    const std::string device = *k;
    const std::string uuid = characteristic.uuid;
    later([this, device, uuid, ok, g](BluetoothTransportOwner& o) {
        if (generation[device] == g)
            o.subscribed(device, uuid, ok);
    });
}

void FakeBluetoothTransport::write(const Data& bytes, const BluetoothCharacteristic& characteristic, const std::string& id,
                                   bool withResponse)
{
    const auto k = key(id);
    if (!k || !has(*k, characteristic))
        return;
    const Write w {*k, characteristic.uuid, bytes, withResponse};
    written.push_back(w);
    const Peripheral& p = known.at(*k);
    // The responder runs at once, inside this call; only its effects on the owner are posted.
    // Without a responder, a write with response reports no error.
    const Reply reply = p.responder ? p.responder(w) : Reply {};
    const int g = generation[*k];
    const std::string device = *k;
    const std::string uuid = characteristic.uuid;
    // Posted before the notifications, so the owner learns the write's result first. Without a
    // response the writeError is not reported, but the notifications go out either way.
    if (withResponse) {
        const auto error = reply.writeError;
        later([this, device, uuid, error, g](BluetoothTransportOwner& o) {
            if (generation[device] == g)
                o.written(device, uuid, error);
        });
    }
    for (const auto& [c, value] : reply.notifications)
        notify(device, c, value);
}

// Delivers without consulting the subscriptions, which lets read() use it too. The link is checked
// when the event runs, so a value sent while connecting arrives if the connection is up by then.
void FakeBluetoothTransport::notify(const std::string& id, const std::string& characteristic, std::optional<Data> value)
{
    const auto k = key(id);
    if (!k)
        return;
    const int g = generation[*k];
    const std::string device = *k;
    later([this, device, characteristic, value = std::move(value), g](BluetoothTransportOwner& o) {
        if (generation[device] == g && links[device] == Link::connected)
            o.received(device, characteristic, value);
    });
}

std::vector<FakeBluetoothTransport::Write> FakeBluetoothTransport::writes(const std::string& characteristic) const
{
    std::vector<Write> out;
    std::copy_if(written.begin(), written.end(), std::back_inserter(out),
                 [&](const Write& w) { return w.characteristic == characteristic; });
    return out;
}

int FakeBluetoothTransport::opens(const std::string& id) const
{
    const auto k = key(id);
    const auto found = k ? openCount.find(*k) : openCount.end();
    return found == openCount.end() ? 0 : found->second;
}

int FakeBluetoothTransport::closes(const std::string& id) const
{
    const auto k = key(id);
    const auto found = k ? closeCount.find(*k) : closeCount.end();
    return found == closeCount.end() ? 0 : found->second;
}

// The open and close counts stay, so opens() and closes() cover the transport's whole life.
void FakeBluetoothTransport::clearRecords()
{
    written.clear();
    subscribed.clear();
    readsAsked.clear();
}

} // namespace tarvik
