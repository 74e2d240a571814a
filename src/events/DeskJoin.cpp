/*
 * Works out how a rider may enter an event and words it for the screen. state() settles the matter
 * from sign-up, kind, pen phase and time left, in that order; line() calls it and adds the start
 * time, while title() needs just the resulting state.
 */
#include "events/DeskJoin.h"

#include "foundation/StringTable.h"
#include "events/DeskEventFormat.h"
#include "events/DeskPenPhase.h"

namespace tarvik {

DeskJoin DeskJoin::state(const DeskEvent& event, Date now)
{
    // Tested before the clock, so a race stays closed even while its pen phase would be open.
    if (!event.isGoing || event.kind == DeskEvent::Kind::race)
        return {State::closed};
    const DeskPenPhase phase(event.startsAt, now);
    switch (phase.kind) {
    case DeskPenPhase::Kind::warmUp:
    case DeskPenPhase::Kind::callUp: return {State::penOpen};
    case DeskPenPhase::Kind::notOpen: return {State::closed};
    case DeskPenPhase::Kind::started: break;
    }
    // Only an event with a length has time left: one counted in laps is over from its start.
    if (!DeskEventFormat::left(event, now))
        return {State::over};
    // Reached only once started with time left; any kind other than a group ride counts as
    // mid-workout.
    return {event.kind == DeskEvent::Kind::groupRide ? State::rideIn : State::midWorkout};
}

std::string DeskJoin::title(DeskJoin join)
{
    // Closed and over get the pen wording too, so the title alone does not show that joining is
    // possible.
    return StringTable::lookup(join.value == State::rideIn ? "Join the ride" : "Join the pen");
}

std::optional<std::string> DeskJoin::line(const DeskEvent& event, Date now)
{
    const std::string time = DeskEventFormat::time(event.startsAt).toStdString();
    switch (state(event, now).value) {
    case State::closed: return std::nullopt;
    case State::penOpen: return StringTable::lookup("The pen is open. Warm up on the course until the start at ") + time + ".";
    case State::rideIn: return StringTable::lookup("Started at ") + time + StringTable::lookup(". You'll ride in with the group.");
    case State::midWorkout:
        return StringTable::lookup("Started at ") + time +
               StringTable::lookup(". Everyone's on the same step, so you can't join mid-workout.");
    case State::over: return StringTable::lookup("This ride is over.");
    }
    return std::nullopt;
}

} // namespace tarvik
