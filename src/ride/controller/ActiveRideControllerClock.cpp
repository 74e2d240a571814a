/*
 * Advances an active ride second by second and carries it through trainer outages. Timer wakes and
 * trainer samples both end in driveRideClock, which measures from the shared rideClockAt, so the
 * two sources cannot count the same second twice. Trainer notices reach receiveConnection through
 * the scheduler; it marks the ride dropped or back and starts or ends the chain of reconnect
 * waits. While dropped is set, no tick runs. Samples count only once startEngine has succeeded,
 * and a failed start is tried again when the trainer reports connected.
 */
#include "ride/controller/ActiveRideController.h"

#include "devices/DemoDeviceTrainerService.h"
#include "devices/SimulatedTrainerService.h"
#include "devices/TrainerServiceError.h"
#include "diagnostics/LogEvent.h"
#include "ride/recording/RidePersistenceError.h"

#include <QPointer>

#include <cmath>

namespace tarvik {

namespace {

constexpr double rideSecond = 1.0;
constexpr double resetGap = 2.0;
constexpr double catchUpSlack = 0.5;
constexpr double wakeMargin = 1.02;
constexpr double idleSleep = 1.0;
constexpr double deviceRefreshPeriod = 5.0;

// Truncates, so 59.9 gives "59s". NaN and infinity become 0 first, because converting them to an
// integer is undefined.
std::string wholeSeconds(double seconds)
{
    return std::to_string(static_cast<long long>(std::isfinite(seconds) ? seconds : 0)) + "s";
}

} // namespace

// --- Ride clock

void ActiveRideController::driveRideClock(Date at)
{
    if (currentStatus != Status::active || !started || !rideEngine)
        return;
    // Comes before the dropped check so that devices are refreshed during an outage too. fabs also
    // catches a clock that was set back.
    if (!devicesRefreshedAt || std::fabs(at.secondsSince(*devicesRefreshedAt)) >= deviceRefreshPeriod) {
        devicesRefreshedAt = at;
        refreshDevices();
    }
    if (dropped)
        return;
    if (!rideClockAt) {
        rideClockAt = at;
        return;
    }
    const double gap = at.secondsSince(*rideClockAt);
    // A clock that ran backwards or a gap of two seconds or more is skipped, not replayed: the
    // reference moves up and no tick runs.
    if (gap < 0 || gap >= resetGap) {
        rideClockAt = at;
        rideEngine->invalidateTelemetry();
        publishState();
        return;
    }
    if (gap < rideSecond)
        return;
    const Date tickAt = std::max(rideClockAt->addingSeconds(rideSecond), at.addingSeconds(-catchUpSlack));
    rideClockAt = tickAt;
    if (!rideEngine->state().isComplete) {
        // The typeid test admits only the exact class; a derived type passes the dynamic_cast but
        // is not ticked here. The call uses the elapsed time from before this engine tick.
        if (auto* simulated = dynamic_cast<SimulatedTrainerService*>(trainer.get());
            simulated && typeid(*trainer) == typeid(SimulatedTrainerService))
            simulated->tick(rideEngine->state().elapsed);
        const bool wasPaused = rideEngine->state().isPaused;
        const bool wasAutoPaused = rideEngine->state().isAutoPaused;
        const auto recordCount = rideEngine->records().size();
        try {
            rideEngine->tick(tickAt);
            const auto added = rideEngine->records().size() - recordCount;
            if (added > 0 && focusProvider)
                if (auto key = focusProvider())
                    focus[*key] += static_cast<int>(added);
            if (rideEngine->state().isPaused != wasPaused || rideEngine->state().isAutoPaused != wasAutoPaused)
                setRuntimeError(rideEngine->trainerControlError());
            persist();
            publishState();
            if (onRideSecond)
                onRideSecond();
        } catch (const std::exception& error) {
            // A persistence failure is no trainer problem, so the ride is paused plainly and no
            // reconnect is scheduled. Other exceptions are handled as a lost trainer: dropped is
            // set, which holds back further ticks.
            const bool storage = dynamic_cast<const RidePersistenceError*>(&error) != nullptr;
            setTrainerDropped(!storage);
            setRuntimeError(std::string("Ride paused: ") + error.what());
            if (storage) {
                rideEngine->pause();
            } else {
                rideEngine->pauseForDropout();
                scheduleTrainerReconnect();
            }
            persist();
            publishState();
        }
    }
    if (rideEngine && rideEngine->state().isComplete) {
        finish();
        return;
    }
    if (currentStatus == Status::active)
        rideClockAt = tickAt;
    else
        rideClockAt.reset();
}

// Raising the generation makes a pass left from an earlier start end itself in timerFired, so only
// one chain of wakes goes on.
void ActiveRideController::startTimer()
{
    timerTask.cancel();
    clockRunning = true;
    scheduleClockPass(++clockGeneration);
}

// With the reference at 10.0 and now at 10.3, the wait is 0.72 s. The cap covers a reference that
// lies ahead of now after the clock was set back. An overdue second, as during an outage, falls
// back to idleSleep, so the wait is never zero or negative.
double ActiveRideController::clockSleep() const
{
    // Just after the next second is due, so a tick normally comes on the first wake.
    if (!rideClockAt)
        return idleSleep;
    const double remaining = rideClockAt->addingSeconds(wakeMargin).secondsSince(now());
    return remaining > 0 ? std::min(remaining, wakeMargin) : idleSleep;
}

void ActiveRideController::scheduleClockPass(unsigned generation)
{
    timerTask = scheduler.after(clockSleep(), [this, generation] { timerFired(generation); });
}

void ActiveRideController::timerFired(unsigned generation)
{
    if (generation != clockGeneration || !clockRunning)
        return;
    driveRideClock(now());
    // The pass may have finished the ride or restarted the clock.
    if (generation != clockGeneration || !clockRunning)
        return;
    scheduleClockPass(generation);
}

// Cancelling alone would not be enough when called from inside a pass: timerFired would schedule
// the next wake afterwards. The flag and the new generation prevent that.
void ActiveRideController::stopClock()
{
    clockRunning = false;
    ++clockGeneration;
    timerTask.cancel();
}

// The engine gets the arrival time, but the clock is driven with the present time. A due second
// can therefore tick here without waiting for the timer.
void ActiveRideController::receiveSample(const TrainerSample& sample, Date receivedAt)
{
    if (currentStatus != Status::active || !started || dropped)
        return;
    if (rideEngine)
        rideEngine->receive(sample, receivedAt);
    publishState();
    driveRideClock(now());
}

bool ActiveRideController::trainerReady() const
{
    if (rideEngine && !rideEngine->state().controlsTrainer)
        return true;
    return trainer->connectionState() == TrainerConnection::connected;
}

// If the engine throws, started stays false and the ride counts as dropped, so the connected case
// of receiveConnection calls this again. On success the reference is set to now, so the time spent
// waiting is not ridden.
void ActiveRideController::startEngine()
{
    if (currentStatus != Status::active || started || waitsForWorld || !rideEngine)
        return;
    try {
        rideEngine->start(false);
    } catch (const std::exception& error) {
        noteRide(std::string("engine start failed: ") + error.what());
        setTrainerDropped(true);
        setRuntimeError(std::string(error.what()));
        rideEngine->pauseForDropout();
        persist();
        publishState();
        scheduleTrainerReconnect();
        return;
    }
    setEngineStarted(true);
    setTrainerDropped(false);
    rideClockAt = now();
    startTimer();
    persist();
    publishState();
}

void ActiveRideController::markForeground()
{
    if (currentStatus != Status::active)
        return;
    rideClockAt = now();
    if (rideEngine)
        rideEngine->invalidateTelemetry();
}

// --- Trainer connection

void ActiveRideController::subscribeToTrainer()
{
    connectionSubscription.cancel();
    sampleSubscription.cancel();
    // Deliveries posted under the old subscription may still be queued; the new ID makes them fail
    // the comparison below.
    trainerSubscriptionID = Uuid::random();
    const Uuid id = trainerSubscriptionID;
    QPointer<ActiveRideController> self(this);
    Scheduler* hop = &scheduler;
    // With a trainer that is already connected, the first value delivered is swallowed, so it is
    // not handled as a new connection.
    auto skip = std::make_shared<bool>(trainer->connectionState() == TrainerConnection::connected);
    connectionSubscription = trainer->connection().subscribe([self, hop, id, skip](const TrainerConnection& value) {
        if (std::exchange(*skip, false))
            return;
        hop->post([self, id, value] {
            if (self && self->trainerSubscriptionID == id)
                self->receiveConnection(value);
        });
    });
    sampleSubscription = trainer->samples().subscribe([self, hop, id](const TrainerSample& sample) {
        // Taken before the hop, so that time spent in the queue does not make the sample look
        // newer.
        const Date receivedAt = self ? self->now() : Date::systemNow();
        hop->post([self, id, sample, receivedAt] {
            if (self && self->trainerSubscriptionID == id)
                self->receiveSample(sample, receivedAt);
        });
    });
}

void ActiveRideController::receiveConnection(TrainerConnection connection)
{
    if (currentStatus == Status::complete && connection == TrainerConnection::disconnected) {
        if (auto error = trainer->connectionError())
            setRuntimeError("Ride ended, but trainer release was not confirmed: " + *error);
        return;
    }
    if (currentStatus != Status::active)
        return;
    const auto elapsed = [this] { return wholeSeconds(rideEngine ? rideEngine->state().elapsed : 0); };
    // A ride that does not control the trainer ignores connecting and disconnected. A connected
    // notice attaches the trainer and continues into the normal path below.
    if (rideEngine && !rideEngine->state().controlsTrainer) {
        if (connection != TrainerConnection::connected)
            return;
        rideEngine->attachTrainer(*trainer);
        noteRide("trainer joined power-meter ride at=" + elapsed());
    }
    // Time up to this notice must not be ridden, so measuring starts afresh here.
    rideClockAt = now();
    if (rideEngine)
        rideEngine->invalidateTelemetry();
    switch (connection) {
    case TrainerConnection::connecting: setTrainerDropped(true); break;
    case TrainerConnection::connected: {
        if (dropped) {
            noteRide("trainer back at=" + elapsed() + " attempts=" + std::to_string(attempts));
            setTrainerDropped(false);
        }
        // The handle is emptied as well because scheduleTrainerReconnect refuses to start a wait
        // while it holds work. attempts is not reset here, so the next outage continues with the
        // wait this one reached.
        reconnectTask.cancel();
        reconnectTask = {};
        if (auto id = trainer->connectedTrainerID())
            setActiveTrainerID(id);
        refreshDevices();
        if (!started) {
            startEngine();
            return;
        }
        try {
            rideEngine->restoreErgTarget();
        } catch (const std::exception& error) {
            noteRide(std::string("erg restore failed: ") + error.what());
            setTrainerDropped(true);
            setRuntimeError(std::string(error.what()));
            publishState();
            return;
        }
        persist();
        setRuntimeError(std::nullopt);
        publishState();
        break;
    }
    case TrainerConnection::disconnected: {
        setRuntimeError(trainer->connectionError());
        if (!rideEngine || rideEngine->state().isComplete)
            return;
        // Later notices in the same outage find dropped already set, so they add neither a count
        // nor a report entry.
        if (!dropped) {
            noteRide(std::string(LogEvent::trainerDropped[0]) + " " + std::string(LogEvent::trainerDropped[1]) +
                     " at=" + elapsed() + " error=" + trainer->connectionError().value_or("none"));
            ++dropCount;
            auto report = devices;
            report.recordTrainerDrop(trainerID);
            setDeviceReport(std::move(report));
            storeDevices();
            setTrainerDropped(true);
        }
        scheduleTrainerReconnect();
        if (started)
            rideEngine->pauseForDropout();
        persist();
        publishState();
        break;
    }
    }
}

bool ActiveRideController::retriesTrainerAutomatically() const
{
    return trainer->connectionError() != TrainerServiceError(TrainerServiceError::Kind::controlTaken).description();
}

// attempts of 0, 1, 2 and 3 give 2, 4, 8 and 16 s; from 4 on, 2^5 = 32 is cut to 30.
double ActiveRideController::reconnectWait() const
{
    return std::min(30.0, std::pow(2.0, std::min(attempts, 4) + 1));
}

void ActiveRideController::scheduleTrainerReconnect()
{
    if (!retriesTrainerAutomatically() || reconnectTask.holdsWork())
        return;
    reconnectTask = scheduler.after(reconnectWait(), [this] { reconnectFired(); });
}

void ActiveRideController::reconnectFired()
{
    // The handle of the wait that just ended; a new wait replaces it below.
    if (!attemptTrainerReconnect())
        return;
    reconnectTask = scheduler.after(reconnectWait(), [this] { reconnectFired(); });
}

// Returns whether the chain of waits should go on. A connect already under way is neither repeated
// nor counted, and one that throws is only logged; both still return true. False means the ride is
// not active, not dropped or has no known trainer.
bool ActiveRideController::attemptTrainerReconnect()
{
    if (currentStatus == Status::active && dropped && trainerID) {
        if (trainer->connectionState() != TrainerConnection::connecting) {
            ++attempts;
            try {
                trainer->connect(*trainerID);
            } catch (const std::exception& error) {
                noteRide(std::string("trainer reconnect failed: ") + error.what());
            }
        }
        return true;
    }
    reconnectTask = {};
    return false;
}

// Starts the waits over at 2 s and, unlike the automatic attempt, lets a connect error reach the
// caller.
void ActiveRideController::reconnect()
{
    if (!trainerID)
        throw TrainerServiceError(TrainerServiceError::Kind::unknownDevice);
    attempts = 0;
    trainer->connect(*trainerID);
}

void ActiveRideController::rememberTrainer(const std::string& id)
{
    setActiveTrainerID(id);
}

std::set<std::string> ActiveRideController::connectedDeviceIDs() const
{
    std::set<std::string> ids;
    if (const auto* reporter = effectiveReporter())
        ids = reporter->connectedDeviceIDs();
    if (const auto* demo = dynamic_cast<const DemoDeviceTrainerService*>(trainer.get()); demo && demo->demoEnabled())
        for (const auto& device : rememberedDevices())
            if (device.id.starts_with(DemoDeviceTrainerService::demoPrefix) && device.active &&
                device.type != DeviceType::trainer)
                ids.insert(device.id);
    return ids;
}

} // namespace tarvik
