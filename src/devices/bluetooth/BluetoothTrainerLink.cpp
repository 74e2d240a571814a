/*
 * Tracks which devices are in use and drives the trainer, with caller commands on one side and
 * transport events on the other. The roles map holds what a device is open for and trainerID which
 * one is the trainer; transport events are judged against both. A connection attempt succeeds
 * through reportConnected and fails through failTrainer, which the connection timer also calls.
 * Commands pass through one dispatcher that picks FE-C, Saris or FTMS, and FTMS bytes go out
 * through sendControl under a single reply timer. When a trainer is connected, released or lost,
 * resetControl empties the shared control state.
 */
#include "devices/bluetooth/BluetoothTrainerLink.h"

#include "devices/RideAnalyticsFamily.h"
#include "devices/RideDeviceFamily.h"
#include "devices/RideDeviceInfo.h"
#include "devices/TrainerServiceError.h"
#include "devices/bluetooth/DiscoveryList.h"
#include "foundation/FailureNote.h"
#include "foundation/TextFormat.h"
#include "foundation/Uuid.h"

#include <algorithm>

namespace tarvik {

namespace {

constexpr const char* connectFailedText = "Could not connect to the trainer. Wake it up and try again.";
// The 15 is written out in the text and has to follow connectTimeoutSeconds.
constexpr const char* connectTimeoutText = "Could not connect to the trainer within 15 seconds. Wake it up and try again.";
constexpr const char* controlUnavailableText = "Trainer control is unavailable. Reconnect and try again.";
constexpr const char* commandTimeoutText = "The trainer did not respond to a control command. Close other trainer apps, then reconnect.";

// The platform form of a device id: the UUID in upper case.
std::optional<std::string> normalised(const std::string& id)
{
    // Text that does not parse gives nullopt: connect turns that into unknownDevice,
    // disconnectExtra ignores it, and deviceInfo falls back to the raw text.
    const auto uuid = Uuid::parse(id);
    if (!uuid)
        return std::nullopt;
    return uuid->toString();
}

// Reports a bad request to the caller by throwing, where failTrainer publishes a failure and drops
// the trainer. Since it never returns, connect may dereference its id right after the check.
[[noreturn]] void refuse(TrainerServiceError::Kind kind)
{
    throw TrainerServiceError(kind);
}

} // namespace

// The call to trace reads the members now and log, so both must stay declared before
// controlSession in the class: members are initialised in declaration order, whatever the order
// written here.
BluetoothTrainerLink::BluetoothTrainerLink(std::shared_ptr<BluetoothTransport> transport, Scheduler& scheduler,
                                           std::function<Date()> now, Log log, Analytics analytics,
                                           std::optional<std::string> version)
    : transport(std::move(transport)), scheduler(scheduler), now(std::move(now)), log(std::move(log)),
      analytics(std::move(analytics)), appVersion(version && !version->empty() ? *version : "0"),
      controlSession(trace(ControlCommandTrace::Link::ftms)), self(std::make_shared<BluetoothTrainerLink*>(this))
{
    // The parameter of the same name has been moved from by now, so the member has to be named
    // through this.
    this->transport->setOwner(this);
}

BluetoothTrainerLink::~BluetoothTrainerLink()
{
    // The transport is shared and may outlive the link, so it must let go of the owner pointer
    // before the members are torn down.
    transport->setOwner(nullptr);
    connectionTimer.cancel();
    commandTimer.cancel();
    sarisTimer.cancel();
    for (auto& [id, controller] : controllers) {
        controller.handshakeTimeout.cancel();
        controller.keepAlive.cancel();
    }
}

void BluetoothTrainerLink::write(std::string_view area, const std::string& line) const
{
    // Log may be left out, and calling an empty std::function would throw.
    if (log)
        log(area, line);
}

ControlCommandTrace BluetoothTrainerLink::trace(ControlCommandTrace::Link link) const
{
    // The trace lives inside values the link replaces; it holds copies, never the link.
    return ControlCommandTrace(link, now, [log = log](const std::string& line) {
        if (log)
            log("trainer", line);
    });
}

bool BluetoothTrainerLink::hasRole(const std::string& id, DeviceType role) const
{
    const auto found = roles.find(id);
    // Looks up with find, because operator[] would add an empty roles entry for a device that was
    // merely asked about.
    return found != roles.end() && found->second.contains(role);
}

std::string BluetoothTrainerLink::family(const std::string& id) const
{
    const auto name = transport->name(id);
    return RideDeviceFamily::family(name ? std::optional<std::string_view>(*name) : std::nullopt);
}

std::string BluetoothTrainerLink::analyticsFamily() const
{
    const auto name = trainerID ? transport->name(*trainerID) : std::nullopt;
    return RideAnalyticsFamily::trainerFamily(name ? std::optional<std::string_view>(*name) : std::nullopt);
}

std::string BluetoothTrainerLink::logName(const std::string& id) const
{
    std::vector<std::string> names;
    if (const auto found = roles.find(id); found != roles.end())
        for (const DeviceType role : found->second)
            names.emplace_back(toString(role));
    // Sorted by text, so the name does not depend on the order of the enum: heartRate and power
    // give "heartRate+power" followed by the family.
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const auto& name : names)
        joined += (joined.empty() ? "" : "+") + name;
    return (joined.empty() ? std::string("device") : joined) + " " + family(id);
}

// Scanning and the device list.

void BluetoothTrainerLink::startScan()
{
    transport->startScan();
}

void BluetoothTrainerLink::stopScan()
{
    transport->stopScan();
}

void BluetoothTrainerLink::scanStarted()
{
    write("bluetooth", "scan");
    // The recency marks go with the old list, but observations keeps counting, so later marks are
    // still higher than earlier ones.
    lastSeen.clear();
    discoveredSubject.send({});
}

void BluetoothTrainerLink::seen(const std::string& id, const std::string& name, const std::set<std::string>& services, int rssi)
{
    // When folding returns nothing, the list is not published again and the device's recency mark
    // stays as it was.
    auto folded = DiscoveryList::folding(id, name, services, rssi, discoveredSubject.value());
    if (!folded)
        return;
    // Recency is a running count, not a clock time: the device marked 7 was heard before the one
    // marked 9.
    lastSeen[id] = ++observations;
    // A device that rotates its random address shows up under ever new ids: beyond the bound the
    // devices heard least recently go, except those the rider uses.
    while (folded->size() > maximumDiscovered) {
        // Here end() means that no candidate has been found yet. Devices with a roles entry and
        // the one just heard are passed over; among the rest the lowest mark wins. With 65 entries
        // and a bound of 64, one such device goes.
        auto stalest = folded->end();
        for (auto it = folded->begin(); it != folded->end(); ++it) {
            if (roles.contains(it->id) || it->id == id)
                continue;
            if (stalest == folded->end() || lastSeen[it->id] < lastSeen[stalest->id])
                stalest = it;
        }
        // If all entries are protected, the list is left above the bound; without this exit the
        // loop would never end.
        if (stalest == folded->end())
            break;
        // The mark has to go first, since erasing from the list invalidates the iterator that
        // supplies the id.
        lastSeen.erase(stalest->id);
        folded->erase(stalest);
    }
    discoveredSubject.send(std::move(*folded));
}

void BluetoothTrainerLink::note(const std::string& id, const std::string& key, const std::string& value)
{
    noteInfo(id, {{key, value}});
}

void BluetoothTrainerLink::noteInfo(const std::string& id, const std::map<std::string, std::string>& info)
{
    if (info.empty())
        return;
    const auto found = reportedInfo.find(id);
    // Copies the stored facts, so the merged result can be compared with them and written back
    // only when something changed or the device is new.
    const auto base = found == reportedInfo.end() ? std::nullopt : std::optional(found->second);
    auto next = RideDeviceInfo::merged(base, info);
    if (!base || next != *base)
        reportedInfo[id] = std::move(next);
}

std::map<std::string, std::string> BluetoothTrainerLink::deviceInfo(const std::string& id) const
{
    const std::string key = normalised(id).value_or(id);
    const auto found = reportedInfo.find(key);
    return found == reportedInfo.end() ? std::map<std::string, std::string> {} : found->second;
}

// An FTMS trainer also gives nullopt, as does a trainer whose protocol has not been set up yet, so
// an empty result does not mean that no trainer is chosen.
std::optional<std::string> BluetoothTrainerLink::trainerProtocol() const
{
    if (!trainerID)
        return std::nullopt;
    if (fec)
        return "fec";
    if (saris)
        return "saris";
    return std::nullopt;
}

// Connecting and releasing devices.

void BluetoothTrainerLink::connect(const std::string& text)
{
    // Both refusals come before any state changes, so a bad id leaves the current trainer as it
    // is.
    const auto id = normalised(text);
    if (!id || !transport->knows(*id))
        refuse(TrainerServiceError::Kind::unknownDevice);
    if (isTrainer(*id)) {
        // A repeated request leaves the running attempt and its timer alone; starting over would
        // push the time-out back with each tap.
        if (connectionState() == TrainerConnection::connecting)
            return;
        if (connectionState() == TrainerConnection::connected) {
            connectionSubject.send(TrainerConnection::connected);
            return;
        }
    }
    // Gives up only the trainer role of the previous device. If that device also serves as a power
    // meter, it stays open for that.
    if (trainerID && *trainerID != *id)
        disconnectExtra(*trainerID, DeviceType::trainer);
    // Must come before open, which arms the connection timer that this call cancels.
    resetControl();
    failure.reset();
    trainerID = *id;
    write("trainer", "trainer " + family(*id) + " connect" + (transport->isLinked(*id) ? " (already linked)" : ""));
    connectionSubject.send(TrainerConnection::connecting);
    open(*id, DeviceType::trainer);
}

void BluetoothTrainerLink::connectExtra(const std::string& text, DeviceType role)
{
    if (role == DeviceType::trainer) {
        connect(text);
        return;
    }
    const auto id = normalised(text);
    if (!id)
        refuse(TrainerServiceError::Kind::unknownDevice);
    if (!transport->knows(*id)) {
        // Kept, so the device is tried again when the radio next comes on.
        roles[*id].insert(role);
        refuse(TrainerServiceError::Kind::unknownDevice);
    }
    // A linked device gaining a new role still goes on to open; only a role it already holds ends
    // here.
    if (hasRole(*id, role) && transport->isLinked(*id))
        return;
    // Starts with a fresh tracker, so crank history from an earlier link is not carried into this
    // one.
    if (role == DeviceType::cadence)
        crank = {};
    if (role == DeviceType::power)
        powerCrank = {};
    const std::string line = std::string(toString(role)) + " " + family(*id) + " connect";
    if (role == DeviceType::controller) {
        setControllerStatus(*id, std::string(ZwiftController::asleep));
        write("controller", line);
    } else {
        write("sensor", line);
    }
    open(*id, role);
}

void BluetoothTrainerLink::disconnectExtra(const std::string& text, DeviceType role)
{
    // The id is copied before anything else because text may refer to trainerID itself, as it does
    // from disconnect, and the trainer case below resets that.
    const auto id = normalised(text);
    if (!id || !roles.contains(*id))
        return;
    auto& held = roles[*id];
    held.erase(role);
    switch (role) {
    case DeviceType::power:
        if (isTrainer(*id))
            trainerCrank = {};
        break;
    case DeviceType::controller: dropController(*id); break;
    case DeviceType::trainer:
        if (isTrainer(*id)) {
            // Cleared before the device is closed, so the disconnect that follows no longer
            // matches isTrainer.
            trainerID.reset();
            resetControl();
            connectionSubject.send(TrainerConnection::disconnected);
        }
        break;
    case DeviceType::heartRate:
    case DeviceType::cadence: break;
    }
    // Looked up afresh rather than through held, which would dangle if a subscriber told of the
    // disconnect had removed the entry. The emptied entry stays after close until forgetIfIdle
    // erases it.
    if (roles[*id].empty())
        close(*id);
}

void BluetoothTrainerLink::disconnect()
{
    if (trainerID)
        disconnectExtra(*trainerID, DeviceType::trainer);
}

// The timer and the role are in place before the transport is called, so events raised during that
// call already find them.
void BluetoothTrainerLink::open(const std::string& id, DeviceType role)
{
    if (role == DeviceType::trainer)
        armConnectionTimeout(id);
    roles[id].insert(role);
    transport->open(id, role);
}

void BluetoothTrainerLink::close(const std::string& id)
{
    // Marked before closing, so that even an immediate report is recognised. A device that is not
    // connected gets no mark, because a mark left over could make a later real loss look like the
    // link's own doing.
    if (transport->connectedIDs().contains(id))
        closedByLink.insert(id);
    transport->close(id);
}

// Returns whether a reconnect was requested. A device that holds the trainer role is turned down
// even if it is a sensor as well, so a lost trainer waits for a new connect.
bool BluetoothTrainerLink::reconnectSensor(const std::string& id)
{
    const auto found = roles.find(id);
    if (found == roles.end() || found->second.empty() || found->second.contains(DeviceType::trainer))
        return false;
    if (found->second.contains(DeviceType::cadence))
        crank = {};
    if (found->second.contains(DeviceType::power))
        powerCrank = {};
    transport->reconnect(id);
    return true;
}

// Keeps the roles entry if the device is being reconnected or is still the chosen trainer;
// otherwise, as after its last role was released, the entry is erased.
void BluetoothTrainerLink::forgetIfIdle(const std::string& id)
{
    if (!reconnectSensor(id) && !isTrainer(id))
        roles.erase(id);
}

// Goes through the same states as connect but does not call open: the transport itself reported
// this device. The time-out still applies, so a restored trainer that never becomes ready fails
// like any other.
void BluetoothTrainerLink::restore(const std::string& id)
{
    resetControl();
    trainerID = id;
    connectionSubject.send(TrainerConnection::connecting);
    armConnectionTimeout(id);
    roles[id].insert(DeviceType::trainer);
}

// Radio and link events.

void BluetoothTrainerLink::radioOn()
{
    // Works on a copy, since a reconnect may raise events that erase entries from roles during the
    // loop.
    const auto known = roles;
    for (const auto& [id, held] : known)
        if (!transport->isLinked(id))
            reconnectSensor(id);
}

void BluetoothTrainerLink::radioOff(const std::string& message)
{
    // The ids are collected first so that dropController can change controllers without upsetting
    // the iteration.
    std::vector<std::string> driven;
    for (const auto& [id, controller] : controllers)
        driven.push_back(id);
    for (const auto& id : driven)
        dropController(id);
    for (const auto& [id, held] : roles)
        if (held.contains(DeviceType::controller))
            setControllerStatus(id, std::string(ZwiftController::asleep));
    infoRead.clear();
    resetControl();
    // Set before the state is sent, so a subscriber that reacts by reading connectionError() finds
    // the reason. The roles and trainerID are kept, and radioOn uses those roles to reopen the
    // sensors.
    failure = message;
    connectionSubject.send(TrainerConnection::disconnected);
}

void BluetoothTrainerLink::connected(const std::string& id)
{
    // A new link makes an earlier close mark out of date; left in place, it would hide the next
    // real disconnect.
    closedByLink.erase(id);
    write("bluetooth", logName(id) + " connected");
}

void BluetoothTrainerLink::connectFailed(const std::string& id, const std::optional<std::string>& reason)
{
    // Logged first, because forgetIfIdle may erase the roles from which logName builds the name.
    write("bluetooth", logName(id) + " connect failed" + (reason ? ": " + *reason : ""));
    closedByLink.erase(id);
    infoRead.erase(id);
    forgetIfIdle(id);
    if (isTrainer(id))
        failTrainer(connectFailedText, "other");
}

void BluetoothTrainerLink::disconnected(const std::string& id, const std::optional<std::string>& reason)
{
    write("bluetooth", logName(id) + " disconnected" + (reason ? ": " + *reason : ""));
    // Reads and removes the mark in one step. If the rider releases a connected trainer and
    // connects it again at once, the late report of the first close finds the mark and leaves the
    // new connecting state alone.
    const bool echo = closedByLink.erase(id) > 0;
    infoRead.erase(id);
    if (hasRole(id, DeviceType::controller)) {
        dropController(id);
        setControllerStatus(id, std::string(ZwiftController::asleep));
    }
    forgetIfIdle(id);
    if (isTrainer(id) && !echo) {
        // The trainerID survives a lost link; with the state now disconnected, connecting the same
        // id again passes the early returns in connect and starts a new attempt.
        resetControl();
        connectionSubject.send(TrainerConnection::disconnected);
    }
}

// Failures, reset and time-outs.

void BluetoothTrainerLink::failTrainer(const std::string& message, const std::string& code)
{
    // The stage is read from the state before it is changed below: a failure while connected
    // counts as "control", otherwise as "connect".
    const std::string stage = connectionState() == TrainerConnection::connected ? "control" : "connect";
    const std::string name = trainerID ? family(*trainerID) : "other";
    write("trainer", "trainer " + name + " failed stage=" + stage + " code=" + code + ": " + message);
    if (trainerID && analytics)
        analytics("trainer_failed", {{"family", analyticsFamily()}, {"stage", stage}, {"code", code}});
    // Stored before the disconnected state goes out, so connectionError() already explains it to
    // subscribers.
    failure = message;
    resetControl();
    if (trainerID)
        close(*trainerID);
    connectionSubject.send(TrainerConnection::disconnected);
}

// Clears protocol, timers and merged measurements, including what extra sensors contributed to the
// merger. It leaves trainerID, roles, rider and the published state alone, so callers set the
// state themselves, and connect and restore arm their timer afterwards.
void BluetoothTrainerLink::resetControl()
{
    connectionTimer.cancel();
    commandTimer.cancel();
    sarisTimer.cancel();
    controlPoint.reset();
    fec.reset();
    fecWrite.reset();
    saris.reset();
    sarisPoint.reset();
    trainerCrank = {};
    controlSession = FTMSControlLifecycle(trace(ControlCommandTrace::Link::ftms));
    bikeNotificationsReady = false;
    bikeDataHasPower = false;
    merger = {};
}

void BluetoothTrainerLink::armConnectionTimeout(const std::string& id)
{
    connectionTimer.cancel();
    connectionTimer = scheduler.after(connectTimeoutSeconds, [weak = std::weak_ptr(self), id] {
        const auto link = weak.lock();
        if (!link)
            return;
        BluetoothTrainerLink& l = **link;
        // Both checks matter when the callback runs: the rider may have changed trainer, or the
        // connection may have finished, since the timer was armed.
        if (l.isTrainer(id) && l.connectionState() == TrainerConnection::connecting)
            l.failTrainer(connectTimeoutText, "connect_timeout");
    });
}

// Needs trainerID to be set, as it is dereferenced without a check; publishReadyIfPossible tests
// it beforehand.
void BluetoothTrainerLink::reportConnected(const std::string& protocol, const std::string& readyLine)
{
    connectionTimer.cancel();
    write("trainer", "trainer " + family(*trainerID) + " ready " + readyLine);
    connectionSubject.send(TrainerConnection::connected);
    if (analytics)
        analytics("trainer_connected", {{"family", analyticsFamily()}, {"protocol", protocol}});
}

// FTMS control.

void BluetoothTrainerLink::sendControl(const Data& bytes)
{
    if (!trainerID || !controlPoint) {
        failTrainer(controlUnavailableText, "other");
        return;
    }
    // One timer serves all FTMS commands, so a newer command replaces the watch on the one before
    // it.
    commandTimer.cancel();
    commandTimer = scheduler.after(FTMSControlLifecycle::commandTimeout, [weak = std::weak_ptr(self), id = *trainerID] {
        const auto link = weak.lock();
        if (link && (*link)->isTrainer(id))
            (*link)->controlTimedOut();
    });
    transport->write(bytes, *controlPoint, *trainerID, true);
}

void BluetoothTrainerLink::controlTimedOut()
{
    write("trainer", "control command timed out");
    std::optional<Data> again;
    try {
        // The session decides what happens: it returns bytes to send again, returns nothing, or
        // throws to give up, which fails the trainer. A resend goes through sendControl and so
        // gets a full new time-out.
        again = controlSession.timedOut();
    } catch (const Error&) {
        FailureNote::caught("resend trainer control command");
        failTrainer(commandTimeoutText, "command_timeout");
        return;
    }
    if (again)
        sendControl(*again);
}

void BluetoothTrainerLink::publishReadyIfPossible()
{
    // Notifications and control become ready separately, so both are tested here whichever came
    // last. The test for connected keeps later answers from reporting the same connection twice.
    if (!bikeNotificationsReady || controlSession.state != FTMSControlLifecycle::State::ready || !controlSession.session.isReady || connectionState() == TrainerConnection::connected || !trainerID)
        return;
    reportConnected("ftms", controlSession.session.capabilities.logLine());
}

void BluetoothTrainerLink::controlAnswered(const std::optional<Data>& value)
{
    if (!value) {
        failTrainer("Could not read the trainer response. Reconnect and try again.", "other");
        return;
    }
    const auto pendingBefore = controlSession.session.pending;
    std::optional<Data> next;
    try {
        next = controlSession.receive(*value);
    } catch (const Error& error) {
        failTrainer(error.description(), "other");
        return;
    }
    // Only a change in the pending command stops its timer; a message that leaves it pending must
    // not end the wait for the real answer. This has to precede sendControl below, or it would
    // cancel the timer just armed for the next command.
    if (controlSession.session.pending != pendingBefore)
        commandTimer.cancel();
    if (next)
        sendControl(*next);
    publishReadyIfPossible();
}

// Commands.

void BluetoothTrainerLink::requireConnected() const
{
    if (connectionState() != TrainerConnection::connected)
        refuse(TrainerServiceError::Kind::controlUnavailable);
}

// Exactly one of the three steps runs, with FE-C tried before Saris and FTMS as the remaining
// case. An exception from the FTMS step reaches the caller before anything is logged or sent.
void BluetoothTrainerLink::command(const FECBLELink::Change& fecChange, const std::function<void()>& sarisStep,
                                   const std::function<std::optional<Data>(FTMSControlLifecycle&)>& ftmsStep,
                                   const std::string& line)
{
    requireConnected();
    if (fec) {
        fecCommand(fecChange);
        return;
    }
    if (saris) {
        sarisStep();
        return;
    }
    const auto bytes = ftmsStep(controlSession);
    if (!line.empty())
        write("trainer", line);
    // The step may accept a command without giving bytes, in which case it is logged but nothing
    // is written here.
    if (bytes)
        sendControl(*bytes);
}

void BluetoothTrainerLink::setErgTarget(int watts)
{
    // Only the Saris step limits the value here, so -20 W becomes 0; FE-C and FTMS are handed the
    // number as given.
    command([watts](FECControl& c) { return c.setErgTarget(watts); },
            [this, watts] { sarisCommand([watts](SarisControl& s) { s.target = std::clamp(watts, 0, SarisControl::maximumWatts); }); },
            [watts](FTMSControlLifecycle& f) { return f.setTarget(watts); }, formatText("erg %dW", watts));
}

// Passes an empty log line, so grade changes sent over FTMS are not written to the log by command.
void BluetoothTrainerLink::setSimulation(double grade)
{
    // The vendor control has no grade: the trainer runs its own resistance.
    command([grade](FECControl& c) { return c.setSimulation(grade); },
            [this] { sarisCommand([](SarisControl& s) { s.target.reset(); }); },
            [grade](FTMSControlLifecycle& f) { return f.setSimulation(grade); }, {});
}

void BluetoothTrainerLink::pauseTraining()
{
    // For Saris only the paused flag changes and the target is kept, so resuming does not need it
    // set again.
    command([](FECControl& c) { return c.pauseTraining(); }, [this] { sarisCommand([](SarisControl& s) { s.paused = true; }); },
            [](FTMSControlLifecycle& f) { return f.pause(); }, "pause training");
}

void BluetoothTrainerLink::resumeTraining()
{
    // Over the vendor control nothing is written until the next target or grade.
    command([](FECControl& c) { return c.resumeTraining(); },
            [this] {
                // No test of saris is needed, because command runs this step only when it is set.
                if (trainerID && sarisPoint)
                    saris->paused = false;
            },
            [](FTMSControlLifecycle& f) { return f.resume(); }, "resume training");
}

void BluetoothTrainerLink::endTraining()
{
    command([](FECControl& c) { return c.end(); },
            [this] {
                // Clears the pause along with the target, so a ride ended while paused does not
                // leave the next one paused.
                sarisCommand([](SarisControl& s) {
                    s.target.reset();
                    s.paused = false;
                });
            },
            [](FTMSControlLifecycle& f) { return f.end(); }, "end training");
}

void BluetoothTrainerLink::configureRider(double weightKG, double bikeWeightKG)
{
    // Remembered even without a trainer, and untouched by resetControl. It is sent at once only
    // over a connected FE-C link.
    rider = FECControl::Rider {weightKG, bikeWeightKG};
    if (fec && connectionState() == TrainerConnection::connected)
        fecCommand([weightKG, bikeWeightKG](FECControl& c) { return c.configureRider(weightKG, bikeWeightKG); });
}

// Samples.

void BluetoothTrainerLink::publish(const SensorReading& reading, SensorSource source)
{
    // Subscribers receive the merged sample rather than the single reading, so the merge has to
    // come first.
    merger.merge(reading, source, now());
    sampleSubject.send(merger.sample());
}

} // namespace tarvik
