/*
 * Works out the phase of a start, the grid place of a slot and the joining spot of a late rider.
 * These are pure functions of their arguments and share no state.
 */
#include "world_session/EventLine.h"

#include "ride/engine/KeepTogether.h"
#include "world_session/WorldMessage.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

EventLine::Phase EventLine::phase(double t)
{
    if (t > callUpSeconds)
        return Phase::warmUp;
    if (t > 0)
        return Phase::callUp;
    return Phase::started;
}

bool EventLine::keepsTogether(const WorldEventInfo& event)
{
    if (event.kind == "workout_together")
        return true;
    if (event.kind == "group_ride")
        return event.keepTogether.value_or(true);
    return false;
}

double EventLine::heldDistance(int64_t slot, bool loop)
{
    const int64_t row = slot / 5;
    // Slot 7 is in row 1, so it is held at 20 m, or at -5 m on a loop.
    return (loop ? -2.5 : 22.5) - 2.5 * static_cast<double>(row);
}

double EventLine::laneMeters(int64_t slot)
{
    return static_cast<double>(slot % 5 - 2) * 0.8;
}

std::optional<double> EventLine::lateSpot(const std::vector<double>& others)
{
    const auto m1 = KeepTogether::median(others);
    if (!m1)
        return std::nullopt;
    std::vector<double> near;
    for (double x : others) {
        if (std::fabs(x - *m1) <= 40)
            near.push_back(x);
    }
    // No rider need lie within 40 m of the first median; it then stands unrefined.
    const double m2 = KeepTogether::median(near).value_or(*m1);
    std::optional<double> back;
    for (double x : others) {
        if (std::fabs(x - m2) <= 40 && (!back || x < *back))
            back = x;
    }
    // For 100, 110, 120 and 500 the straggler drops out, the rearmost is 100 and the spot 90.
    return back.value_or(m2) - 10;
}

} // namespace tarvik
