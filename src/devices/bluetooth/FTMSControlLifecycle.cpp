/*
 * Keeps control of a trainer on top of a control session. Calls return the bytes to write next, or
 * nothing, and the trainer's answers come back through receive and status. Commands go to the
 * session while control is held; otherwise they wait in a deferred list that receive applies once
 * the session is ready. When the trainer withdraws control, the last mode or pause is deferred in
 * the same way and control is requested again.
 */
#include "devices/bluetooth/FTMSControlLifecycle.h"

#include "devices/TrainerServiceError.h"

namespace tarvik {

namespace {

using Mode = FTMSControlSession::Mode;
using SessionState = FTMSControlSession::State;

[[noreturn]] void controlUnavailable()
{
    throw TrainerServiceError(TrainerServiceError::Kind::controlUnavailable);
}

} // namespace

// Only the value the kind uses is compared, so two pause commands are equal whatever their watts
// and fraction hold.
bool FTMSControlLifecycle::Command::operator==(const Command& other) const
{
    if (kind != other.kind)
        return false;
    if (kind == Kind::target)
        return watts == other.watts;
    if (kind == Kind::simulation)
        return fraction == other.fraction;
    return true;
}

FTMSControlLifecycle::FTMSControlLifecycle(ControlCommandTrace trace) : trace(std::move(trace)) {}

std::optional<Data> FTMSControlLifecycle::sent(std::optional<Data> bytes)
{
    if (bytes)
        trace.sent(*bytes);
    return bytes;
}

// The bytes are not traced here; callers pass them through sent.
std::optional<Data> FTMSControlLifecycle::acquire()
{
    state = State::acquiring;
    return session.begin();
}

Data FTMSControlLifecycle::begin()
{
    trace.flush();
    FTMSControlSession fresh;
    // Only the capabilities carry over, so a mode set before begin is not replayed afterwards.
    fresh.capabilities = session.capabilities;
    session = std::move(fresh);
    deferred.clear();
    reacquisitions = 0;
    return *sent(acquire());
}

std::vector<FTMSControlLifecycle::Command> FTMSControlLifecycle::replay() const
{
    // Pause wins over the last mode, so a paused trainer is not given a target when control
    // returns.
    if (session.desired == SessionState::paused)
        return {Command::pause()};
    if (!session.lastMode)
        return {};
    if (session.lastMode->kind == Mode::Kind::grade)
        return {Command::simulation(session.lastMode->fraction)};
    return {Command::target(session.lastMode->watts)};
}

void FTMSControlLifecycle::controlLost()
{
    reacquisitions += 1;
    // The count is raised before the test, so exactly maximumReacquisitions losses are tolerated
    // after begin and the next one throws.
    if (reacquisitions > maximumReacquisitions)
        throw TrainerServiceError(TrainerServiceError::Kind::controlTaken);
}

std::optional<Data> FTMSControlLifecycle::apply(const Command& command)
{
    switch (command.kind) {
    case Command::Kind::target:
    case Command::Kind::simulation:
        // A target or grade is refused while paused; resume has to come first.
        if (!session.isReady || session.desired != SessionState::running)
            controlUnavailable();
        session.lastMode = command.kind == Command::Kind::target ? Mode::power(command.watts) : Mode::grade(command.fraction);
        // lastMode is what replay uses after a loss, while queuedMode is still to be sent; pausing
        // clears only queuedMode.
        session.queuedMode = session.lastMode;
        return session.nextCommand();
    case Command::Kind::pause:
        if (!session.isReady || session.desired == SessionState::ended)
            controlUnavailable();
        session.queuedMode.reset();
        session.desired = SessionState::paused;
        return session.nextCommand();
    case Command::Kind::resume:
        if (!session.isReady || session.desired == SessionState::ended)
            controlUnavailable();
        session.desired = SessionState::running;
        return session.nextCommand();
    }
    return std::nullopt;
}

std::optional<Data> FTMSControlLifecycle::receive(std::span<const std::uint8_t> indication)
{
    // Byte 1 names the command being answered and byte 2 the result, 1 meaning success. The match
    // needs session.pending as it stands before session.receive runs.
    const bool answersPending = indication.size() >= 3 && indication[0] == FTMSControlSession::responseCode && session.pending && !session.pending->empty() && indication[1] == session.pending->front();
    if (answersPending)
        trace.answered(indication[2] == 1, ControlCommandTrace::ftmsResult(indication[2]));

    // Taken before session.receive can alter the desired state or last mode, so a rejection
    // replays what held before it.
    const std::vector<Command> replayed = replay();
    std::optional<Data> out;
    try {
        out = session.receive(indication);
    } catch (const TrainerServiceError& error) {
        // Only this rejection while ready leads to another acquisition; other errors, and the same
        // one during acquiring or releasing, reach the caller.
        if (error.kind == TrainerServiceError::Kind::commandRejected && error.result == FTMSControlSession::controlNotPermitted && state == State::ready) {
            controlLost();
            deferred = replayed;
            return sent(acquire());
        }
        throw;
    }

    if (session.isReleased) {
        state = State::released;
        // Commands requested during the release make the lifecycle take control again at once.
        if (!deferred.empty())
            return sent(acquire());
        return sent(out);
    }
    if (session.isReady && state == State::acquiring) {
        state = State::ready;
        // The list is emptied before the loop, so if apply throws, the commands are not kept for a
        // later acquisition.
        const std::vector<Command> commands = std::move(deferred);
        deferred.clear();
        std::optional<Data> produced;
        for (const Command& command : commands) {
            std::optional<Data> bytes = apply(command);
            if (!produced)
                produced = std::move(bytes);
        }
        // One call returns at most one command: the first that apply produced, or else the
        // session's own output.
        return sent(produced ? produced : out);
    }
    // An end() made during acquisition takes effect here, once the session is ready and has
    // nothing more to send.
    if (session.isReady && state == State::releasing && !out) {
        session.queuedMode.reset();
        session.desired = SessionState::ended;
        return sent(session.nextCommand());
    }
    return sent(out);
}

std::optional<Data> FTMSControlLifecycle::status(std::span<const std::uint8_t> value)
{
    if (value.empty() || value[0] != 0xFF)
        return std::nullopt;
    trace.write("ftms control lost (status 0xFF)");
    // A loss reported while acquiring or releasing is traced but does not count as a
    // reacquisition.
    if (state != State::ready)
        return std::nullopt;
    controlLost();
    // Replay is read before acquire calls session.begin, so it reflects the mode held at the loss.
    deferred = replay();
    return sent(acquire());
}

std::optional<Data> FTMSControlLifecycle::request(const Command& command)
{
    switch (state) {
    case State::ready: return sent(apply(command));
    case State::acquiring:
    case State::releasing: deferred.push_back(command); return std::nullopt;
    // setTarget(200) after a release returns the acquisition bytes; receive applies the 200 W once
    // the session is ready.
    case State::released: deferred.push_back(command); return sent(acquire());
    }
    return std::nullopt;
}

std::optional<Data> FTMSControlLifecycle::setTarget(int watts)
{
    return request(Command::target(watts));
}

std::optional<Data> FTMSControlLifecycle::setSimulation(double grade)
{
    return request(Command::simulation(grade));
}

std::optional<Data> FTMSControlLifecycle::pause()
{
    return request(Command::pause());
}

std::optional<Data> FTMSControlLifecycle::resume()
{
    return request(Command::resume());
}

std::optional<Data> FTMSControlLifecycle::end()
{
    // Commands waiting from before end are dropped; later ones are deferred and bring control back
    // after the release.
    deferred.clear();
    switch (state) {
    case State::acquiring: state = State::releasing; return std::nullopt;
    case State::ready:
        state = State::releasing;
        if (!session.isReady)
            controlUnavailable();
        session.queuedMode.reset();
        session.desired = SessionState::ended;
        return sent(session.nextCommand());
    case State::releasing:
    case State::released: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Data> FTMSControlLifecycle::timedOut()
{
    trace.timedOut();
    return sent(session.timedOut());
}

} // namespace tarvik
