/*
 * Runs the start of a ride as one chain: prepare() looks up the remembered devices,
 * trainerConnected() settles the course, and start() hands the workout to the ride controller.
 * With a course the chain halts in the loading phase until start() is called again; without one it
 * goes straight on to riding. Failures caught on the way become the connection error text, and a
 * failed start goes back to connecting, where the next connected event runs the chain again. Once
 * the ride runs, follow() copies the controller's status into the phase.
 */
#include "ride/start/RideStartFlow.h"

#include "foundation/Error.h"
#include "foundation/FailureNote.h"
#include "training/RampTest.h"
#include "training/WorkoutSchedule.h"

namespace tarvik {

namespace {

// An idle controller maps to connecting, which only matters to the constructor, since follow()
// drops idle before it gets here.
RideStartFlow::Phase mirrored(ActiveRideController::Status status)
{
    switch (status) {
    case ActiveRideController::Status::active: return RideStartFlow::Phase::riding;
    case ActiveRideController::Status::saving: return RideStartFlow::Phase::saving;
    case ActiveRideController::Status::complete: return RideStartFlow::Phase::complete;
    case ActiveRideController::Status::idle: break;
    }
    return RideStartFlow::Phase::connecting;
}

} // namespace

RideStartFlow::RideStartFlow(Workout workout, std::optional<std::string> workoutID, int ftp,
                             std::shared_ptr<TrainerService> trainer, LocalRememberedDevicesRepository devices,
                             ActiveRideController& activeRide, Setup setup, QObject* parent)
    : QObject(parent), workout(std::move(workout)), workoutID(std::move(workoutID)), ftp(ftp), trainer(std::move(trainer)),
      devices(std::move(devices)), activeRide(activeRide), setup(std::move(setup))
{
    // The parameter of the same name has already been moved from, so the member must be read
    // through this.
    cues = WorkoutSchedule(this->workout).cues;
    // A screen opened over a running or finishing ride shows it at once.
    currentPhase = mirrored(activeRide.status());
}

const char* RideStartFlow::toString(Phase phase)
{
    switch (phase) {
    case Phase::connecting: return "connecting";
    case Phase::noTrainer: return "noTrainer";
    case Phase::loading: return "loading";
    case Phase::riding: return "riding";
    case Phase::saving: return "saving";
    case Phase::complete: return "complete";
    }
    return "connecting";
}

// Like the setters below, stores the value before it emits, so a slot reads the new one, and stays
// silent when nothing changed.
void RideStartFlow::setPhase(Phase value)
{
    if (currentPhase == value)
        return;
    currentPhase = value;
    emit phaseChanged();
}

void RideStartFlow::setConnectionError(std::optional<std::string> text)
{
    if (failure == text)
        return;
    failure = std::move(text);
    emit connectionErrorChanged();
}

void RideStartFlow::setActiveTrainer(std::optional<RememberedDevice> device)
{
    if (trainerDevice == device)
        return;
    trainerDevice = std::move(device);
    emit activeTrainerChanged();
}

void RideStartFlow::setLoadingRoute(std::optional<Route> value)
{
    if (loading == value)
        return;
    loading = std::move(value);
    emit loadingRouteChanged();
}

// The end time is renewed even when the text is the same: a repeated message stays up longer
// without a second signal.
void RideStartFlow::setWorkoutCue(std::optional<std::string> text, double until)
{
    const bool changed = workoutCue != text;
    workoutCue = std::move(text);
    workoutCueUntil = until;
    if (changed)
        emit cueChanged();
}

// The text is set first, so whoever reacts to the phase change already finds the reason.
void RideStartFlow::fail(const std::exception& error)
{
    setConnectionError(describe(error));
    setPhase(Phase::connecting);
}

// Can be called again from connecting or noTrainer, for instance after a device was chosen; a ride
// that is loading or under way is left alone. A remembered trainer goes before a power meter,
// which is looked up only when there is no trainer.
void RideStartFlow::prepare()
{
    if (currentPhase == Phase::riding || currentPhase == Phase::loading || currentPhase == Phase::complete)
        return;
    if (activeRide.status() != ActiveRideController::Status::idle)
        return;
    if (!setup.storageOpen) {
        setConnectionError(setup.storageError.value_or("Ride storage is unavailable. Open Settings and try again."));
        setPhase(Phase::connecting);
        return;
    }
    try {
        setActiveTrainer(devices.active(DeviceType::trainer));
        setConnectionError(std::nullopt);
        if (trainerDevice) {
            setPhase(Phase::connecting);
            // A trainer that is already connected brings no further connection change to wait for,
            // so the chain goes on from here.
            if (trainer->connectionState() == TrainerConnection::connected) {
                trainerConnected();
                return;
            }
            // Marks the scan as the flow's own, which is what lets stopOwnScan() end it later.
            startedScan = true;
            trainer->startScan();
            return;
        }
        if (devices.active(DeviceType::power)) {
            // A power meter alone: the ride starts without trainer control.
            trainerConnected();
            return;
        }
        setPhase(Phase::noTrainer);
    } catch (const std::exception& error) {
        fail(error);
    }
}

// Also reached with a power meter alone; no trainer is found then and trainerDevice stays empty,
// which start() passes on as a ride without a trainer.
void RideStartFlow::trainerConnected()
{
    try {
        if (auto found = devices.active(DeviceType::trainer))
            setActiveTrainer(std::move(found));
    } catch (const std::exception&) {
        FailureNote::caught("read the connected trainer");
        // The trainer known so far stays.
    }
    // A course fixed by the caller wins over the chosen one. With neither, loading becomes empty
    // and the ride starts at once.
    setLoadingRoute(route ? route : (setup.chosenRoute ? setup.chosenRoute() : std::nullopt));
    if (loading) {
        stopOwnScan();
        setPhase(Phase::loading);
        if (onLoading)
            onLoading();
        return;
    }
    start();
}

void RideStartFlow::start()
{
    if (currentPhase == Phase::riding || currentPhase == Phase::complete)
        return;
    if (trainerDevice)
        activeRide.rememberTrainer(trainerDevice->id);
    try {
        // The course that was loaded is the one ridden; route only counts when start() is called
        // with nothing loaded.
        activeRide.start(workout, ftp, false, loading ? loading : route, workoutID, trainerDevice.has_value());
    } catch (const std::exception& error) {
        setConnectionError("Could not start ERG control: " + describe(error));
        // The host hears of the dropped loading while the phase still reads loading.
        if (currentPhase == Phase::loading && onLoadingDropped)
            onLoadingDropped();
        setPhase(Phase::connecting);
        return;
    }
    stopOwnScan();
    setPhase(Phase::riding);
    setConnectionError(std::nullopt);
    // Cues count from the start of each ride, and a message left from before is cleared.
    nextCueIndex = 0;
    setWorkoutCue(std::nullopt, workoutCueUntil);
    if (onStarted)
        onStarted();
}

void RideStartFlow::receive(TrainerConnection state)
{
    switch (state) {
    case TrainerConnection::connected:
        if (currentPhase == Phase::connecting)
            trainerConnected();
        else
            setConnectionError(std::nullopt);
        break;
    case TrainerConnection::disconnected:
        // The phase stays at connecting, so a later connected event can still carry the flow on.
        if (currentPhase == Phase::connecting) {
            if (auto text = trainer->connectionError())
                setConnectionError(std::move(text));
        } else if (currentPhase == Phase::loading && trainerDevice) {
            // Only a flow with a trainer falls back here; a ride on a power meter alone keeps
            // loading.
            setConnectionError(trainer->connectionError().value_or("Trainer disconnected"));
            if (onLoadingDropped)
                onLoadingDropped();
            setPhase(Phase::connecting);
        }
        // A running ride's reconnection is the controller's work.
        break;
    case TrainerConnection::connecting:
        break;
    }
}

bool RideStartFlow::endsDevicesDetour(TrainerConnection state) const
{
    return state == TrainerConnection::connected && (currentPhase == Phase::connecting || currentPhase == Phase::noTrainer);
}

// Scan results can name the same trainer repeatedly. Requiring a disconnected service keeps a
// second connect from being sent while one is in progress. Success is not handled here: it arrives
// through receive().
void RideStartFlow::trainerAppeared(const std::vector<DiscoveredDevice>& list)
{
    if (currentPhase != Phase::connecting || trainer->connectionState() != TrainerConnection::disconnected || !trainerDevice)
        return;
    for (const auto& device : list) {
        if (device.id != trainerDevice->id)
            continue;
        try {
            trainer->connect(device.id);
        } catch (const std::exception& error) {
            setConnectionError(describe(error));
        }
        return;
    }
}

// Needs the cues in order of time, because the loop stops at the first one not yet due. With cues
// at 10 and 12 s and a call at 13, both are used up, only the later is shown, and it stays until
// 18; a call at 18 or after clears it. The result is worked out in locals so that cueChanged fires
// at most once a call.
void RideStartFlow::fireDueCues(double t)
{
    std::optional<std::string> shown = workoutCue;
    double until = workoutCueUntil;
    if (shown && t >= until)
        shown.reset();
    std::optional<std::string> taken;
    while (nextCueIndex < cues.size() && cues[nextCueIndex].time <= t) {
        taken = cues[nextCueIndex].message;
        ++nextCueIndex;
    }
    if (taken) {
        shown = std::move(taken);
        until = t + 5;
    }
    setWorkoutCue(std::move(shown), until);
}

std::optional<std::string> RideStartFlow::cue() const
{
    if (auto done = RampTest::doneCue(activeRide.state() ? &*activeRide.state() : nullptr, activeRide.isSimulation()))
        return done;
    return workoutCue;
}

void RideStartFlow::shift(int steps)
{
    try {
        // Only the direction counts: 3 gives a single step up, 0 or less a single step down.
        activeRide.shift(steps >= 1 ? ShiftInput::up() : ShiftInput::down());
    } catch (const std::exception& error) {
        const auto& state = activeRide.state();
        // In ERG with a target the step changes watts, otherwise the gear, and the error names the
        // one that failed. With no ride state it speaks of the target.
        const bool target = !state || (state->ergEnabled && state->targetWatts);
        setConnectionError((target ? "Could not change target: " : "Could not change gear: ") + describe(error));
    }
}

void RideStartFlow::toggleErg()
{
    try {
        const auto& state = activeRide.state();
        // Without a ride state there is nothing to invert, so ERG is asked to go off.
        activeRide.setErgEnabled(state ? !state->ergEnabled : false);
        setConnectionError(std::nullopt);
    } catch (const std::exception& error) {
        setConnectionError(describe(error));
    }
}

void RideStartFlow::setPowerTarget(int watts)
{
    try {
        activeRide.setPowerTarget(watts);
        setConnectionError(std::nullopt);
    } catch (const std::exception& error) {
        setConnectionError("Could not change target: " + describe(error));
    }
}

void RideStartFlow::pauseResume()
{
    const auto& state = activeRide.state();
    if (state && state->isPaused)
        activeRide.resume();
    else
        activeRide.pause();
}

void RideStartFlow::skip()
{
    try {
        activeRide.skipCurrentSegment();
    } catch (const std::exception& error) {
        setConnectionError("Could not skip block: " + describe(error));
    }
}

void RideStartFlow::reconnect()
{
    try {
        activeRide.reconnect();
    } catch (const std::exception& error) {
        // When the controller cannot reconnect, a scan is tried instead; if that fails too, its
        // error replaces the first.
        setConnectionError(describe(error));
        startedScan = true;
        try {
            trainer->startScan();
        } catch (const std::exception& scanError) {
            setConnectionError(describe(scanError));
        }
    }
}

bool RideStartFlow::follow(ActiveRideController::Status status)
{
    // Idle would map to connecting and throw a screen that is loading or has no trainer back to
    // the wrong phase.
    if (status == ActiveRideController::Status::idle)
        return false;
    const Phase next = mirrored(status);
    if (next == currentPhase)
        return false;
    setPhase(next);
    return true;
}

// The ride has to be stopped first, as only then is there a completed ride to discard. If
// discarding throws, prepareNewRide() is not reached, though the phase has already followed the
// stop.
void RideStartFlow::endAndDiscard()
{
    activeRide.stop();
    follow(activeRide.status());
    if (const auto& completed = activeRide.completedRide()) {
        // Copied, because completed refers to the controller's own ride, which the discard may
        // clear.
        const std::string id = completed->summary.id;
        activeRide.discardRide(id);
    }
    activeRide.prepareNewRide();
}

// The new values must be in place before prepare(), which can run through to start() in the same
// call and reads them there. If the trainer is not connected yet, the flow waits in connecting as
// usual.
void RideStartFlow::adoptRide(Workout next, std::optional<std::string> nextID, int nextFTP, std::optional<Route> nextRoute)
{
    workout = std::move(next);
    workoutID = std::move(nextID);
    ftp = nextFTP;
    route = std::move(nextRoute);
    cues = WorkoutSchedule(workout).cues;
    nextCueIndex = 0;
    prepare();
    // The warm-up's course is already on screen.
    if (currentPhase == Phase::loading)
        start();
}

// Does nothing unless the flow itself asked for a scan, so one begun elsewhere is not cut off; a
// second call has no effect.
void RideStartFlow::stopOwnScan()
{
    if (!startedScan)
        return;
    startedScan = false;
    trainer->stopScan();
}

} // namespace tarvik
