/*
 * Decides which control point command goes out next and interprets the answers. A caller sets the
 * desired state or a queued mode and calls nextCommand(), which compares desired with actual and
 * makes at most one command pending. A matching answer in receive() updates the actual state,
 * clears the pending command and asks nextCommand() again, so sequences such as unload then pause
 * or stop then reset advance one answer at a time. Refusals are either tolerated, which continues
 * the sequence, or reset the session and throw.
 */
#include "devices/bluetooth/FTMSControlSession.h"

#include "devices/TrainerServiceError.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

Data targetPower(int watts)
{
    // The signed step keeps negative watts in two's complement: -10 becomes 0xFFF6 and is sent as
    // F6 FF.
    const auto value = static_cast<std::uint16_t>(static_cast<std::int16_t>(watts));
    return {FTMSControlSession::setTargetPowerOpcode, static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
}

const Data startOrResume {FTMSControlSession::startOrResumeOpcode};
const Data stop {FTMSControlSession::stopOrPauseOpcode, 0x01};
const Data pause {FTMSControlSession::stopOrPauseOpcode, 0x02};
const Data resetCommand {FTMSControlSession::resetOpcode};
const Data requestControl {FTMSControlSession::requestControlOpcode};

} // namespace

bool FTMSControlSession::Mode::operator==(const Mode& other) const
{
    if (kind != other.kind)
        return false;
    // Only the value belonging to the kind is compared; the other one carries no meaning.
    return kind == Kind::power ? watts == other.watts : fraction == other.fraction;
}

void FTMSControlSession::reset()
{
    // Starting from a fresh object returns the other fields to their defaults; only what was
    // learned about the trainer is carried over.
    FTMSControlSession fresh;
    fresh.capabilities = capabilities;
    fresh.pauseRefused = pauseRefused;
    *this = std::move(fresh);
}

Data FTMSControlSession::begin()
{
    reset();
    pending = requestControl;
    return *pending;
}

Data FTMSControlSession::simulationCommand(double grade)
{
    // NaN and infinity become a level road, as converting them to an integer would be undefined. A
    // grade of 0.05 gives 500, sent as F4 01.
    double hundredths = std::isfinite(grade) ? std::round(grade * 10000.0) : 0.0;
    hundredths = std::clamp(hundredths, -32768.0, 32767.0);
    const auto value = static_cast<std::uint16_t>(static_cast<std::int16_t>(hundredths));
    // Wind speed 0, grade in 0.01 %, rolling and wind resistance coefficients 0.
    return {setSimulationOpcode, 0x00, 0x00, static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8), 0x00, 0x00};
}

Data FTMSControlSession::unloadCommand() const
{
    // A range of -10 to 500 W gives 0, one of 30 to 500 W gives 30.
    int watts = 0;
    if (capabilities.powerRange)
        watts = std::min(std::max(capabilities.powerRange->lower, 0), capabilities.powerRange->upper);
    return targetPower(watts);
}

Data FTMSControlSession::command(const Mode& mode) const
{
    if (mode.kind == Mode::Kind::power) {
        int watts = mode.watts;
        if (capabilities.powerRange)
            watts = std::clamp(watts, capabilities.powerRange->lower, capabilities.powerRange->upper);
        else
            watts = watts < 1 ? 0 : std::min(watts, 32767);
        return targetPower(watts);
    }
    // Only an explicit false counts; unknown support still tries the simulation command.
    if (capabilities.simulation == false)
        return unloadCommand();
    return simulationCommand(mode.fraction);
}

std::optional<Data> FTMSControlSession::nextCommand()
{
    if (pending || !isReady)
        return std::nullopt;
    std::optional<Data> chosen;
    switch (desired) {
    case State::running:
        if (actual == State::running) {
            if (queuedMode) {
                chosen = command(*queuedMode);
                queuedMode.reset();
            }
        } else {
            // A queued mode stays queued and goes out after Start is acknowledged.
            chosen = startOrResume;
        }
        break;
    case State::paused:
        if (actual == State::running) {
            if (!unloaded) {
                chosen = unloadCommand();
                // Set before the answer arrives, so that a tolerated refusal moves on to the pause
                // instead of sending the unload target again.
                unloaded = true;
            } else if (!pauseRefused) {
                chosen = pause;
            }
        }
        break;
    case State::ended:
        if (actual == State::running)
            chosen = pauseRefused ? resetCommand : stop;
        else
            chosen = resetCommand;
        break;
    }
    pending = chosen;
    return chosen;
}

std::optional<Data> FTMSControlSession::receive(std::span<const std::uint8_t> indication)
{
    if (indication.size() < 3 || indication[0] != responseCode || !pending || pending->empty() || indication[1] != pending->front())
        return std::nullopt;
    // A matching refusal counts as a sign of life too, so only unanswered writes add up.
    timedOutOnce = false;
    const std::uint8_t opcode = indication[1];
    const std::uint8_t result = indication[2];
    // Copied because pending is cleared before the branches below compare what was answered.
    const Data answered = *pending;

    if (result == 1) {
        pending.reset();
        switch (opcode) {
        case requestControlOpcode:
            // Set directly, because nextCommand() chooses nothing until isReady is true.
            pending = startOrResume;
            return pending;
        case resetOpcode:
            isReady = false;
            isReleased = true;
            return std::nullopt;
        // A rider's target equal to the unload wattage counts as unloaded too, so a later pause
        // needs no second unload.
        case setTargetPowerOpcode: unloaded = answered == unloadCommand(); break;
        case startOrResumeOpcode:
            isReady = true;
            actual = State::running;
            break;
        // Stop and pause share an opcode; the last byte sent tells them apart.
        case stopOrPauseOpcode: actual = answered.back() == 0x02 ? State::paused : State::ended; break;
        case setSimulationOpcode: unloaded = false; break;
        default: break;
        }
        return nextCommand();
    }

    bool tolerated = false;
    if (opcode == setTargetPowerOpcode && answered == unloadCommand()) {
        tolerated = result != controlNotPermitted;
    } else if (opcode == setTargetPowerOpcode) {
        // Result 3, invalid parameter, drops just this target; a queued one still gets its chance.
        tolerated = result == 3;
    } else if (answered == pause) {
        tolerated = result != controlNotPermitted;
        if (tolerated)
            pauseRefused = true;
    } else if (answered == stop) {
        tolerated = result != controlNotPermitted;
        if (tolerated)
            actual = State::paused; // so Reset follows
    } else if (opcode == setSimulationOpcode && result == 2) {
        tolerated = true;
        capabilities.simulation = false;
        // A newer queued target takes precedence over the refused grade, and nothing is requeued
        // while pausing or ending.
        if (!queuedMode && desired == State::running)
            queuedMode = lastMode; // now goes out as target power
    } else if (opcode == setSimulationOpcode && result == 3) {
        tolerated = true;
    }

    if (!tolerated) {
        // Reset before throwing, so the caller finds no command pending and the session not ready.
        reset();
        throw TrainerServiceError::commandRejected(opcode, result);
    }
    pending.reset();
    return nextCommand();
}

std::optional<Data> FTMSControlSession::timedOut()
{
    if (!pending)
        return std::nullopt;
    if (timedOutOnce) {
        reset();
        throw TrainerServiceError(TrainerServiceError::Kind::controlUnavailable);
    }
    timedOutOnce = true;
    const std::uint8_t opcode = pending->empty() ? 0 : pending->front();
    // Only a target may be swapped for a newer one; a handshake, pause, stop or reset must be
    // repeated as it is.
    if ((opcode == setTargetPowerOpcode || opcode == setSimulationOpcode) && queuedMode) {
        pending = command(*queuedMode);
        queuedMode.reset();
    }
    return pending;
}

} // namespace tarvik
