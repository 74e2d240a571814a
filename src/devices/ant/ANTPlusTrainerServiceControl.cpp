// Connection, samples and trainer control of the ANT+ trainer service.
#include "devices/TrainerServiceError.h"
#include "devices/ANTPlusError.h"
#include "devices/ant/ANTPlusTrainerService.h"
#include "devices/ant/BikePowerPage.h"
#include "devices/ant/FECPage.h"
#include "devices/ant/SpeedCadencePage.h"
#include "foundation/FailureNote.h"

namespace tarvik {

namespace {
// The 15 is spelled out by hand, so it has to change together with connectTimeoutSeconds; the
// time-out test compares the whole sentence.
constexpr const char* connectTimeoutText = "Could not connect to the trainer within 15 seconds. Wake it up and try again.";
}

// The trace callback holds its own copy of the log function instead of a pointer to the service,
// and tolerates an empty one.
FECControl ANTPlusTrainerService::freshControl() const
{
    return FECControl(ControlCommandTrace(ControlCommandTrace::Link::fec, now, [log = log](const std::string& line) {
        if (log)
            log("trainer", line);
    }));
}

std::optional<std::string> ANTPlusTrainerService::connectedTrainerID() const
{
    return trainerID ? std::optional(trainerID->string()) : std::nullopt;
}

// The id and the stick status are checked before any state changes, so a call that throws leaves
// the current trainer and its timers as they were. A malformed id is reported first, even when
// there is no stick or key.
void ANTPlusTrainerService::connect(const std::string& text)
{
    const auto id = ANTDeviceID::parse(text);
    if (!id)
        throw TrainerServiceError(TrainerServiceError::Kind::unknownDevice);
    const auto status = statusSubject.value().kind;
    if (status == ANTPlusStatus::Kind::noStick)
        throw ANTPlusError(ANTPlusError::Kind::noStick);
    if (status == ANTPlusStatus::Kind::needsKey)
        throw ANTPlusError(ANTPlusError::Kind::needsKey);
    // Asking again for the trainer that is connecting or connected just repeats the current state
    // to subscribers. The running time-out is not restarted: a second call at 14.9 s still fails
    // at 15 s. After a drop the state is disconnected, so the same id falls through and starts a
    // new attempt.
    if (trainerID == id && connectionSubject.value() != TrainerConnection::disconnected) {
        connectionSubject.send(connectionSubject.value());
        return;
    }
    // Giving up the old trainer goes through disconnectExtra, so its timers and queued commands
    // are gone and subscribers see disconnected before the connecting of the new one.
    if (trainerID && trainerID != id) {
        try {
            disconnectExtra(trainerID->string(), DeviceType::trainer);
        } catch (const Error&) {
            FailureNote::caught("disconnect previous trainer");
        }
    }
    trainerID = id;
    failure.reset();
    merger = SensorMerger();
    wanted[*id].insert(DeviceType::trainer);
    note("trainer", "trainer ant connect");
    connectionSubject.send(TrainerConnection::connecting);
    connectTimer.cancel();
    std::weak_ptr<ANTPlusTrainerService*> weak = self;
    // The callback outlives neither a replaced trainer nor a finished attempt in effect: it acts
    // only if the service still exists, the id is still the current one and the state is still
    // connecting.
    connectTimer = scheduler.after(connectTimeoutSeconds, [weak, id = *id] {
        const auto alive = weak.lock();
        if (!alive)
            return;
        auto& service = **alive;
        if (service.trainerID == id && service.connectionSubject.value() == TrainerConnection::connecting)
            service.failTrainer(connectTimeoutText, "connect_timeout");
    });
    reconcile();
}

// The error text is stored before disconnected is sent, so a subscriber that reads
// connectionError() from its callback finds it. trainerID and the wanted entry stay, but
// trainerHeard() ignores pages unless the state is connecting.
void ANTPlusTrainerService::failTrainer(const std::string& text, const std::string& code)
{
    if (analytics)
        analytics("trainer_failed", {{"family", "ant"}, {"stage", "connect"}, {"code", code}});
    note("trainer", "trainer ant failed code=" + code + ": " + text);
    failure = text;
    connectionSubject.send(TrainerConnection::disconnected);
}

void ANTPlusTrainerService::connectExtra(const std::string& text, DeviceType deviceRole)
{
    if (deviceRole == DeviceType::trainer) {
        connect(text);
        return;
    }
    const auto id = ANTDeviceID::parse(text);
    if (!id)
        throw TrainerServiceError(TrainerServiceError::Kind::unknownDevice);
    auto& roles = wanted[*id];
    // A newly added role starts from empty history. Otherwise the first power page could carry the
    // event count remembered from earlier use and be discarded as a repeat, or cadence could be
    // measured against an old crank reading. Repeating a role already held keeps the history.
    if (!roles.contains(deviceRole)) {
        cranks.erase(*id);
        powerEvents.erase(*id);
    }
    roles.insert(deviceRole);
    reconcile();
}

// Removes one role, not the whole device. An id that does not parse is ignored here, whereas
// connectExtra throws for it.
void ANTPlusTrainerService::disconnectExtra(const std::string& text, DeviceType deviceRole)
{
    const auto id = ANTDeviceID::parse(text);
    if (!id)
        return;
    if (const auto entry = wanted.find(*id); entry != wanted.end()) {
        entry->second.erase(deviceRole);
        // Empty role sets are removed so that presence in wanted means at least one role, which
        // the channel check below relies on.
        if (entry->second.empty())
            wanted.erase(entry);
    }
    if (deviceRole == DeviceType::trainer && trainerID == id) {
        dropTrainer();
        connectionSubject.send(TrainerConnection::disconnected);
    }
    // The channel is shared by all roles of the device, so it closes when the last one goes.
    if (!wanted.contains(*id))
        if (const auto number = channel(*id))
            close(*number);
}

// Forgets the trainer altogether: a new control discards queued pages, the paused flag and the
// last mode, and a new merger discards old values. It publishes no state, which is left to the
// caller.
void ANTPlusTrainerService::dropTrainer()
{
    trainerID.reset();
    connectTimer.cancel();
    watchdog.cancel();
    transferTimer.cancel();
    control = freshControl();
    merger = SensorMerger();
}

// Turns one page into a sample or a control step, depending on the profile of the sending device
// and the roles it is wanted for. Pages from devices without a role are ignored.
void ANTPlusTrainerService::handle(const ANTPage& page, const ANTDeviceID& id)
{
    const auto profile = antPlusProfile(id.deviceType);
    const auto roles = wanted.find(id);
    if (!profile || roles == wanted.end())
        return;
    // A device connected by its id alone may not have been found by a scan, so its first page puts
    // it in the discovered list, with no signal strength yet.
    if (!found.contains(id))
        remember(id, std::nullopt);
    const auto has = [&](DeviceType r) { return roles->second.contains(r); };
    SensorReading reading;
    switch (*profile) {
    case ANTPlusProfile::speedCadence:
    case ANTPlusProfile::cadence: {
        if (!has(DeviceType::cadence))
            return;
        std::optional<CrankData> crank;
        if (*profile == ANTPlusProfile::speedCadence) {
            if (const auto combined = SpeedCadencePage::combined(page))
                crank = combined->crank;
        } else {
            crank = SpeedCadencePage::single(page);
        }
        if (!crank)
            return;
        // Each device has its own tracker, created on its first page. A page that yields no
        // cadence gives no sample.
        const auto cadence = cranks[id].update(*crank);
        if (!cadence)
            return;
        reading.cadenceRPM = cadence;
        publish(reading, SensorSource::sensor);
        return;
    }
    case ANTPlusProfile::heartRate:
        // A heart rate of 0 is treated as no reading, so it does not reach the merger.
        if (!has(DeviceType::heartRate) || page[7] == 0)
            return;
        reading.heartRateBPM = page[7];
        publish(reading, SensorSource::sensor);
        return;
    case ANTPlusProfile::bikePower: {
        if (!has(DeviceType::power))
            return;
        const auto power = BikePowerPage::power(page);
        if (!power)
            return;
        const auto last = powerEvents.find(id);
        // The same event count as last time means the same measurement sent again. With counts 1,
        // 1, 2 the second page is dropped. Only equality is tested, so a count that wraps to a
        // lower number still passes.
        const bool repeated = last != powerEvents.end() && last->second == power->eventCount;
        powerEvents[id] = power->eventCount;
        if (repeated)
            return;
        reading.powerWatts = power->powerWatts;
        reading.cadenceRPM = power->cadenceRPM;
        reading.leftBalanceHalfPercent = power->leftBalanceHalfPercent;
        publish(reading, SensorSource::powerMeter);
        return;
    }
    case ANTPlusProfile::fitnessEquipment: {
        if (!has(DeviceType::trainer) || trainerID != id)
            return;
        // Runs before the page is decoded, so subscribers get connected ahead of the first sample,
        // and a page of any kind completes the connection.
        trainerHeard();
        if (const auto general = FECPage::general(page)) {
            reading.speedKPH = general->speedKPH;
            reading.heartRateBPM = general->heartRateBPM;
            publish(reading, SensorSource::trainer);
        } else if (const auto trainer = FECPage::trainer(page)) {
            reading.powerWatts = trainer->powerWatts;
            reading.cadenceRPM = trainer->cadenceRPM;
            publish(reading, SensorSource::trainer);
        } else if (const auto capabilities = FECPage::capabilities(page)) {
            // Capabilities and command status give no sample; they go to the control, whose
            // answer, if there is one, is sent at once.
            transmit(control.received(*capabilities));
        } else if (const auto status = FECPage::commandStatus(page)) {
            transmit(control.received(*status));
        }
        return;
    }
    case ANTPlusProfile::speed: return;
    }
}

void ANTPlusTrainerService::publish(const SensorReading& reading, SensorSource source)
{
    merger.merge(reading, source, now());
    TrainerSample sample = merger.sample();
    // handle() sets a speed only for pages of the trainer, so the merged speed is also the
    // trainer's speed.
    sample.trainerSpeedKPH = sample.speedKPH;
    sampleSubject.send(sample);
}

// Acts on the first page of an attempt; later pages return here because the state is no longer
// connecting.
void ANTPlusTrainerService::trainerHeard()
{
    if (connectionSubject.value() != TrainerConnection::connecting || !trainerID)
        return;
    connectTimer.cancel();
    note("trainer", "trainer ant ready");
    connectionSubject.send(TrainerConnection::connected);
    if (analytics)
        analytics("trainer_connected", {{"family", "ant"}});
    // The rider has to be in place before connected() is called, since the user configuration is
    // then the first page sent, ahead of the capabilities request.
    if (rider)
        control.rider = rider;
    transmit(control.connected());
    armWatchdog(*trainerID);
}

// A one-shot timer that re-arms itself while the trainer is heard. Checks come 1 s apart, so the
// drop falls 5 to 6 s after the last page: one heard 0.3 s after a check is 4.7 s old at the fifth
// check from then and 5.7 s at the sixth.
void ANTPlusTrainerService::armWatchdog(const ANTDeviceID& id)
{
    watchdog.cancel();
    std::weak_ptr<ANTPlusTrainerService*> weak = self;
    watchdog = scheduler.after(watchdogSeconds, [weak, id] {
        const auto alive = weak.lock();
        if (!alive)
            return;
        auto& service = **alive;
        if (service.trainerID != id || service.connectionSubject.value() != TrainerConnection::connected)
            return;
        const auto heard = service.lastHeard.find(id);
        if (heard != service.lastHeard.end() && service.now().secondsSince(heard->second) >= silenceSeconds)
            service.trainerDropped();
        else
            service.armWatchdog(id);
    });
}

// Unlike dropTrainer(), this keeps trainerID, the wanted role and the control. The state check
// makes a second report of the same loss harmless.
void ANTPlusTrainerService::trainerDropped()
{
    if (connectionSubject.value() != TrainerConnection::connected)
        return;
    note("trainer", "trainer ant dropped (no data for " + std::to_string(static_cast<int>(silenceSeconds)) + "s or search lost)");
    transferTimer.cancel();
    connectionSubject.send(TrainerConnection::disconnected);
}

// Transfer results matter for the trainer's channel alone. The time-out is cancelled before the
// control is told, or the same transfer could be reported to it twice.
void ANTPlusTrainerService::channelEvent(std::uint8_t number, std::uint8_t event)
{
    if (!trainerID || channel(*trainerID) != number)
        return;
    switch (event) {
    case 8: trainerDropped(); return;
    case 6:
        transferTimer.cancel();
        transmit(control.transferFailed());
        return;
    case 5:
        transferTimer.cancel();
        transmit(control.transferCompleted());
        return;
    default: return;
    }
}

// Sends what the control handed over, if anything, and gives the transfer 2 s to be answered. Each
// new transfer replaces the previous time-out.
void ANTPlusTrainerService::transmit(const std::optional<ANTPage>& page)
{
    if (!page || !trainerID)
        return;
    const auto number = channel(*trainerID);
    if (!number)
        return;
    node.sendAcknowledged(*number, *page);
    transferTimer.cancel();
    std::weak_ptr<ANTPlusTrainerService*> weak = self;
    transferTimer = scheduler.after(transferTimeoutSeconds, [weak] {
        const auto alive = weak.lock();
        if (!alive)
            return;
        auto& service = **alive;
        // Sends the retry (or nothing once the control gave up) and arms the next time-out.
        const auto retry = service.control.transferFailed();
        if (retry && service.trainerID && service.channel(*service.trainerID))
            service.transmit(retry);
    });
}

void ANTPlusTrainerService::requireConnected() const
{
    if (connectionSubject.value() != TrainerConnection::connected)
        throw TrainerServiceError(TrainerServiceError::Kind::controlUnavailable);
}

void ANTPlusTrainerService::setErgTarget(int watts)
{
    requireConnected();
    const auto mode = FECControl::Mode::power(watts);
    // The mode is recorded before the pause check, so a target set during a pause is what
    // resumeTraining() sends.
    control.lastMode = mode;
    if (control.paused)
        return;
    control.enqueueMode(mode);
    const auto page = control.next();
    // Logged only when the control releases a page now, which may not happen on every call.
    if (page)
        note("trainer", "erg " + std::to_string(watts) + "W");
    transmit(page);
}

void ANTPlusTrainerService::setSimulation(double grade)
{
    requireConnected();
    const auto mode = FECControl::Mode::grade(grade);
    control.lastMode = mode;
    if (control.paused)
        return;
    control.enqueueMode(mode);
    transmit(control.next());
}

void ANTPlusTrainerService::pauseTraining()
{
    requireConnected();
    // lastMode is left alone, so the 0 W target used for the pause does not replace the one to
    // restore.
    control.paused = true;
    control.enqueue(FECPage::targetPower(0));
    transmit(control.next());
}

void ANTPlusTrainerService::resumeTraining()
{
    requireConnected();
    if (!control.paused)
        return;
    control.paused = false;
    if (control.lastMode)
        control.enqueueMode(*control.lastMode);
    transmit(control.next());
}

void ANTPlusTrainerService::endTraining()
{
    requireConnected();
    transmit(control.end());
}

// The rider is kept in the service because a fresh control has none. Without a connection this
// does not throw; trainerHeard() hands the values over later.
void ANTPlusTrainerService::configureRider(double weightKG, double bikeWeightKG)
{
    rider = FECControl::Rider {weightKG, bikeWeightKG};
    if (connectionSubject.value() != TrainerConnection::connected)
        return;
    control.rider = rider;
    control.enqueue(FECPage::userConfiguration(weightKG, bikeWeightKG, FECControl::wheelDiameterM));
    transmit(control.next());
}

} // namespace tarvik
