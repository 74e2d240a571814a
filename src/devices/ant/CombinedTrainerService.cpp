/*
 * Puts two trainer services, one per radio, behind one interface. Commands are routed by id prefix
 * or by trainerSide, while sensorSides remembers which side holds a sensor role. An incoming
 * sample runs through sampleFrom into offer, which feeds the merger, and then merged builds the
 * sample that is published. Since offer and merged consult trainerSide and sensorSides, a call to
 * connect, connectExtra or disconnectExtra also changes how later samples are attributed.
 */
#include "devices/ant/CombinedTrainerService.h"

#include "devices/ant/ANTDeviceID.h"
#include "devices/ant/ANTPlusTrainerService.h"
#include "foundation/Error.h"
#include "foundation/FailureNote.h"

#include <type_traits>

namespace tarvik {

// The initial connection state is read through the bluetooth member, not the parameter, which has
// been moved from by then. This relies on bluetooth being declared before connectionSubject.
CombinedTrainerService::CombinedTrainerService(std::shared_ptr<TrainerService> bluetoothSide,
                                               std::shared_ptr<TrainerService> antPlusSide, std::function<Date()> clock)
    : bluetooth(std::move(bluetoothSide)), antPlus(std::move(antPlusSide)), now(std::move(clock)),
      connectionSubject(bluetooth->connectionState())
{
    // Both sides replay their state and list, so the joined list is published here already.
    for (const Side s : {Side::bluetooth, Side::antPlus}) {
        // The handlers can run inside subscribe, so they are registered in the body, when every
        // member they touch is already initialised.
        auto& side = service(s);
        subscriptions.push_back(side.connection().subscribe([this, s](const TrainerConnection& c) { connectionFrom(s, c); }));
        subscriptions.push_back(side.discovered().subscribe([this, s](const auto& list) { devicesFrom(s, list); }));
        subscriptions.push_back(side.samples().subscribe([this, s](const TrainerSample& sample) { sampleFrom(s, sample); }));
    }
}

// The prefix alone decides; the rest of the id is not checked, so a malformed id still goes to a
// side and is left for that side to handle.
CombinedTrainerService::Side CombinedTrainerService::side(const std::string& id)
{
    return id.starts_with("ant:") ? Side::antPlus : Side::bluetooth;
}

void CombinedTrainerService::connectionFrom(Side s, TrainerConnection state)
{
    // States of the side without the trainer are dropped, not stored. When the trainer changes
    // sides, connect asks the new side for its current state instead.
    if (s == trainerSide)
        connectionSubject.send(state);
}

void CombinedTrainerService::devicesFrom(Side s, const std::vector<DiscoveredDevice>& devices)
{
    // A side reports its whole list, so its previous one is replaced and the other side's last
    // list is joined on again, Bluetooth first. A device that both radios see appears twice, under
    // two ids.
    found[s] = devices;
    std::vector<DiscoveredDevice> joined = found[Side::bluetooth];
    const auto& ant = found[Side::antPlus];
    joined.insert(joined.end(), ant.begin(), ant.end());
    discoveredSubject.send(std::move(joined));
}

void CombinedTrainerService::sampleFrom(Side s, const TrainerSample& sample)
{
    // The arrival time is read once so that latest and the merger agree on it. Both must be
    // updated before merged runs, or the published sample would lack the values that just arrived.
    const Date t = now();
    latest[s] = Latest {sample, t};
    offer(sample, s, t);
    sampleSubject.send(merged());
}

void CombinedTrainerService::startScan()
{
    try {
        antPlus->startScan();
    } catch (const Error&) {
        FailureNote::caughtOnce("start the ANT+ scan");
        // A missing ANT+ stick does not stop a Bluetooth scan.
    }
    bluetooth->startScan();
}

void CombinedTrainerService::stopScan()
{
    bluetooth->stopScan();
    antPlus->stopScan();
}

void CombinedTrainerService::connect(const std::string& id)
{
    const Side s = side(id);
    // The order matters: the old side is released while trainerSide still names it, so the states
    // it sends on release are passed on. trainerSide then changes before the new side connects, so
    // that connectionFrom lets through the states sent during that connect. A failed release does
    // not stop the switch.
    if (s != trainerSide) {
        auto& old = service(trainerSide);
        if (const auto held = old.connectedTrainerID()) {
            try {
                old.disconnectExtra(*held, DeviceType::trainer);
            } catch (const Error&) {
                FailureNote::caught("disconnect trainer on the other radio");
            }
        }
        trainerSide = s;
        connectionSubject.send(service(s).connectionState());
    }
    service(s).connect(id);
}

void CombinedTrainerService::connectExtra(const std::string& id, DeviceType role)
{
    if (role == DeviceType::trainer) {
        connect(id);
        return;
    }
    const Side s = side(id);
    // If this throws, sensorSides keeps its previous entry, so the role is not credited to a side
    // that refused the device.
    service(s).connectExtra(id, role);
    if (role != DeviceType::controller)
        sensorSides[role] = s;
}

void CombinedTrainerService::disconnectExtra(const std::string& id, DeviceType role)
{
    const Side s = side(id);
    service(s).disconnectExtra(id, role);
    // Erase only when the role belongs to the side just released. With a heart rate strap held on
    // ANT+, releasing a Bluetooth heart rate device must leave the ANT+ entry alone.
    if (const auto held = sensorSides.find(role); held != sensorSides.end() && held->second == s)
        sensorSides.erase(held);
}

void CombinedTrainerService::configureRider(double weightKG, double bikeWeightKG)
{
    bluetooth->configureRider(weightKG, bikeWeightKG);
    antPlus->configureRider(weightKG, bikeWeightKG);
}

// Guesses the source of a value that its side left unnamed, from the roles that side holds. For
// cadence a cadence sensor goes before a power meter; with neither role the value counts as the
// trainer's own.
SensorSource CombinedTrainerService::fallbackSource(SensorField field, Side s) const
{
    const auto holds = [&](DeviceType role) {
        const auto found = sensorSides.find(role);
        return found != sensorSides.end() && found->second == s;
    };
    switch (field) {
    case SensorField::power: return holds(DeviceType::power) ? SensorSource::powerMeter : SensorSource::trainer;
    case SensorField::cadence:
        if (holds(DeviceType::cadence))
            return SensorSource::sensor;
        return holds(DeviceType::power) ? SensorSource::powerMeter : SensorSource::trainer;
    case SensorField::heartRate: return holds(DeviceType::heartRate) ? SensorSource::sensor : SensorSource::trainer;
    }
    return SensorSource::trainer;
}

// Splits one sample into readings by source and gives them to the merger, leaving out absent
// values, trainer values from the side without the trainer, and repeats of a measurement already
// offered.
void CombinedTrainerService::offer(const TrainerSample& sample, Side s, Date at)
{
    struct Pending {
        SensorReading reading;
        std::set<SensorField> vetted;
    };
    std::map<SensorSource, Pending> pending;
    struct Quantity {
        SensorField field;
        bool present;
        std::optional<Date> measuredAt;
        std::optional<SensorSource> named;
    };
    const Quantity quantities[] = {
        {SensorField::power, sample.powerWatts.has_value(), sample.powerMeasuredAt, sample.sources.power},
        {SensorField::cadence, sample.cadenceRPM.has_value(), sample.cadenceMeasuredAt, sample.sources.cadence},
        {SensorField::heartRate, sample.heartRateBPM.has_value(), sample.heartRateMeasuredAt, sample.sources.heartRate},
    };
    for (const auto& q : quantities) {
        if (!q.present)
            continue;
        const SensorSource src = q.named ? *q.named : fallbackSource(q.field, s);
        // Trainer values count only from the side that holds the trainer.
        if (src == SensorSource::trainer && s != trainerSide)
            continue;
        // A sample may repeat an old power beside a new heart rate. Same measuring time and source
        // means a repeat, which must not be merged again under the new arrival time. A value
        // without a measuring time cannot be recognised as a repeat and is taken as new.
        auto& side = offered[s];
        const auto prevEntry = side.find(q.field);
        const bool offeredBefore = prevEntry != side.end();
        if (q.measuredAt && offeredBefore && prevEntry->second.at == q.measuredAt && prevEntry->second.source == src)
            continue;
        // Must be worked out before the next line, because prevEntry points to the very entry that
        // line overwrites.
        const bool sourceSwitched = offeredBefore && prevEntry->second.source != src;
        side[q.field] = Offered {q.measuredAt, src};
        auto& entry = pending[src];
        switch (q.field) {
        case SensorField::power: entry.reading.powerWatts = sample.powerWatts; break;
        case SensorField::cadence: entry.reading.cadenceRPM = sample.cadenceRPM; break;
        case SensorField::heartRate: entry.reading.heartRateBPM = sample.heartRateBPM; break;
        }
        // The side's own merger has switched sources already: do not hold the new one back.
        if (sourceSwitched && q.named)
            entry.vetted.insert(q.field);
    }
    // The merger takes one source per call, so a sample with trainer power and strap heart rate
    // makes two calls, in this fixed order.
    for (const SensorSource source : {SensorSource::trainer, SensorSource::powerMeter, SensorSource::sensor}) {
        if (const auto entry = pending.find(source); entry != pending.end())
            merger.merge(entry->second.reading, source, at, entry->second.vetted);
    }
    // Runs even if every quantity was skipped, so the merger hears of the time of every sample.
    merger.merge(SensorReading {}, SensorSource::trainer, at);
}

// Power, cadence and heart rate come from the merger; speeds and balance bypass it and are picked
// from the stored samples of the two sides. A sample whose age has reached expirySeconds no longer
// counts.
TrainerSample CombinedTrainerService::merged() const
{
    const Date t = now();
    std::map<Side, const TrainerSample*> fresh;
    for (const auto& [s, entry] : latest)
        if (t.secondsSince(entry.at) < SensorMerger::expirySeconds)
            fresh[s] = &entry.sample;
    TrainerSample out = merger.sample();
    // Takes the field from the preferred side and falls back to the other if the preferred sample
    // is stale or lacks it. The return type is spelled out because the two return statements
    // differ in type, and decltype of a member-pointer access is a reference.
    const auto pick = [&](auto field, Side preferred) -> std::remove_reference_t<decltype(out.*field)> {
        const Side other = preferred == Side::bluetooth ? Side::antPlus : Side::bluetooth;
        for (const Side s : {preferred, other}) {
            if (const auto found = fresh.find(s); found != fresh.end() && (found->second->*field))
                return found->second->*field;
        }
        return std::nullopt;
    };
    out.speedKPH = pick(&TrainerSample::speedKPH, trainerSide);
    out.trainerSpeedKPH = pick(&TrainerSample::trainerSpeedKPH, trainerSide);
    // Balance belongs to the pedals, so it follows the side holding the power meter, even when the
    // trainer is on the other side.
    const auto power = sensorSides.find(DeviceType::power);
    out.leftBalanceHalfPercent = pick(&TrainerSample::leftBalanceHalfPercent, power != sensorSides.end() ? power->second : trainerSide);
    return out;
}

std::set<std::string> CombinedTrainerService::connectedDeviceIDs() const
{
    // Reporting is an optional interface; a Bluetooth service without it yields an empty set.
    if (const auto* reporting = dynamic_cast<const ConnectedDeviceReporting*>(bluetooth.get()))
        return reporting->connectedDeviceIDs();
    return {};
}

std::optional<std::string> CombinedTrainerService::trainerProtocol() const
{
    if (trainerSide != Side::bluetooth)
        return std::nullopt;
    if (const auto* reporting = dynamic_cast<const ConnectedDeviceReporting*>(bluetooth.get()))
        return reporting->trainerProtocol();
    return std::nullopt;
}

std::map<std::string, std::string> CombinedTrainerService::deviceInfo(const std::string& id) const
{
    // For an ANT+ id the answer needs both a service of the concrete ANT+ class and an id that
    // parses; otherwise the result is empty, as it is for a device that has reported nothing.
    if (side(id) == Side::antPlus) {
        const auto* ant = dynamic_cast<const ANTPlusTrainerService*>(antPlus.get());
        const auto parsed = ANTDeviceID::parse(id);
        if (!ant || !parsed)
            return {};
        const auto found = ant->infoLog().reported.find(*parsed);
        return found != ant->infoLog().reported.end() ? found->second : std::map<std::string, std::string> {};
    }
    if (const auto* reporting = dynamic_cast<const ConnectedDeviceReporting*>(bluetooth.get()))
        return reporting->deviceInfo(id);
    return {};
}

} // namespace tarvik
