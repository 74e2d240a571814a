/*
 * Turns rider commands into engine calls while a ride is active. A command typically changes the
 * engine first, then saves with persist where needed and shows the result with publishState.
 * Commands that can end the ride go on to finish, and resume hands over to the reconnect path
 * while the trainer is dropped.
 */
#include "ride/controller/ActiveRideController.h"

#include <cmath>
#include <limits>

namespace tarvik {

namespace {

std::string whole(double value)
{
    return std::to_string(static_cast<long long>(std::isfinite(value) ? value : 0));
}

} // namespace

void ActiveRideController::pause()
{
    if (currentStatus != Status::active || !rideEngine)
        return;
    noteRide("pause at=" + whole(rideEngine->state().elapsed) + "s");
    rideEngine->pause();
    setRuntimeError(rideEngine->trainerControlError());
    persist();
    publishState();
}

void ActiveRideController::resume()
{
    if (currentStatus != Status::active || !rideEngine)
        return;
    // The ride cannot go on without its trainer, so this asks for a connection at once and leaves
    // the pause in place.
    if (dropped) {
        attemptTrainerReconnect();
        return;
    }
    if (!started)
        return;
    noteRide("resume at=" + whole(rideEngine->state().elapsed) + "s");
    // Measuring restarts here, so the first tick after resuming needs a full second of its own.
    rideClockAt = now();
    rideEngine->resume();
    setRuntimeError(rideEngine->trainerControlError());
    persist();
    publishState();
}

void ActiveRideController::hold(double meters)
{
    // Repeating the same hold is ignored, which also keeps it out of the ride notes.
    if (currentStatus != Status::active || !rideEngine || rideEngine->heldAt() == meters)
        return;
    noteRide("hold at=" + whole(meters) + "m");
    rideEngine->hold(meters);
    publishState();
}

void ActiveRideController::setBunch(RideEngine::BunchProvider provider)
{
    if (rideEngine)
        rideEngine->setBunch(std::move(provider));
}

void ActiveRideController::place(double meters)
{
    if (currentStatus != Status::active || !rideEngine)
        return;
    noteRide("placed at=" + whole(meters) + "m");
    rideEngine->place(meters);
    publishState();
}

void ActiveRideController::release()
{
    if (currentStatus != Status::active || !rideEngine || !rideEngine->heldAt())
        return;
    noteRide("release at=" + whole(rideEngine->state().elapsed) + "s");
    rideEngine->releaseHold();
    publishState();
}

void ActiveRideController::stop()
{
    if (currentStatus != Status::active || !rideEngine)
        return;
    // A ride that had already completed keeps the ending it has; only one cut short is marked as
    // ended by the rider.
    if (!rideEngine->state().isComplete) {
        rideEnding = RideEnding::endedByRider;
        rideEngine->finish();
    }
    publishState();
    finish();
}

void ActiveRideController::setPowerTarget(int watts)
{
    if (currentStatus != Status::active || !rideEngine)
        return;
    rideEngine->setPowerTarget(watts);
    // Setting a target also switches ERG on, after the new value is in place. The second argument
    // is true only when the engine has started and the trainer is not dropped.
    if (!rideEngine->state().ergEnabled)
        rideEngine->setErgEnabled(true, !dropped && started);
    persist();
    publishState();
}

void ActiveRideController::setErgEnabled(bool on)
{
    if (currentStatus != Status::active || !rideEngine)
        return;
    rideEngine->setErgEnabled(on, !dropped && started);
    persist();
    publishState();
}

void ActiveRideController::skipCurrentSegment()
{
    if (currentStatus != Status::active || !rideEngine)
        return;
    rideEngine->skipCurrentSegment();
    ++skipCount;
    persist();
    publishState();
    if (rideEngine->state().isComplete)
        finish();
}

void ActiveRideController::shift(const ShiftInput& input)
{
    if (currentStatus != Status::active || !rideEngine)
        return;
    switch (input.kind) {
    case ShiftInput::Kind::set:
        rideEngine->setGear(input.gear);
        break;
    case ShiftInput::Kind::up:
        rideEngine->shift(1);
        break;
    case ShiftInput::Kind::down:
        rideEngine->shift(-1);
        break;
    case ShiftInput::Kind::skip: {
        const auto& s = rideEngine->state();
        const auto* segment = rideEngine->schedule().segment(s.elapsed);
        // Without a segment the end is infinite, so the test below fails and nothing is skipped.
        // The last segment is kept too: with a total of 600, one ending at 300 can be skipped, but
        // one ending at 600 cannot.
        const double end = segment ? segment->end : std::numeric_limits<double>::infinity();
        if (canSkip() && end < s.total)
            skipCurrentSegment();
        return;
    }
    case ShiftInput::Kind::pause:
        if (rideEngine->paused())
            resume();
        else
            pause();
        return;
    case ShiftInput::Kind::resume:
        resume();
        return;
    case ShiftInput::Kind::toggleErg:
        setErgEnabled(!rideEngine->state().ergEnabled);
        return;
    }
    // Only the gear changes get here; the other cases return early because the methods they call
    // save and publish themselves.
    persist();
    publishState();
}

void ActiveRideController::flushAtRiskMoment()
{
    if (!underway())
        return;
    // Runs even without a recorder. A failed flush is shown as a runtime error and does not stop
    // the ride.
    persist();
    if (!recorder)
        return;
    try {
        recorder->flush();
    } catch (const std::exception& error) {
        setRuntimeError(std::string("Could not secure ride data: ") + error.what());
    }
}

} // namespace tarvik
