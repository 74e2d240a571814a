/*
 * Turns a climb phase and a route position into ready-made texts and a strip for the climb widget.
 * `make` chooses its branch by the phase's kind: ahead of the climb it fills `details`, on the
 * climb it fills `readings`, and the other list stays empty. Both branches give `strip` in ride
 * distance, although a climb's own start and end are lap distances.
 */
#include "ride/hud/DeskClimbCard.h"

#include "ride/analysis/RideClockTime.h"
#include "ride/courses/DecimalSymbols.h"

#include <algorithm>
#include <cmath>

namespace tarvik {
namespace {

std::string whole(double v) { return std::to_string(std::llround(v)); }
std::string oneDecimal(double v) { return DecimalSymbols::display().decimal(v, 1); }

} // namespace

DeskClimbReading DeskClimbCard::distance(double meters)
{
    if (meters >= 1000)
        return {oneDecimal(meters / 1000), "km", std::nullopt};
    return {whole(std::round(meters / 10) * 10), "m", std::nullopt};
}

std::vector<DeskLabeledReading> DeskClimbCard::detailsOf(const Climb& climb)
{
    const double length = climb.endMeters - climb.startMeters;
    const double gain = climb.topElevation - climb.startElevation;
    const auto len = distance(length);
    // A climb without length reads 0 % instead of dividing by zero. A gain of 81.4 m over 1250 m
    // gives 6.5 %.
    return {{len.value, len.unit, "long"},
            {oneDecimal(length > 0 ? gain / length * 100 : 0), "%", "average"},
            {whole(gain), "m", "to climb"},
            {oneDecimal(climb.maxGrade * 100), "%", "steepest"}};
}

std::optional<DeskClimbCard> DeskClimbCard::make(const ClimbPhase& phase, const RoutePosition& position,
                                                 std::optional<double> secondsOnClimb)
{
    if (phase.kind == ClimbPhase::Kind::none || !phase.climb)
        return std::nullopt;
    DeskClimbCard card;
    card.climb = *phase.climb;
    const Climb& c = card.climb;
    const double length = c.endMeters - c.startMeters;
    if (phase.kind == ClimbPhase::Kind::ahead) {
        card.stage = Stage::ahead;
        // `phase.meters` is the way still to go to the foot here; in the branch below it is the
        // way already ridden on the climb.
        const double foot = position.distanceMeters + phase.meters;
        card.strip = {foot, foot + length};
        // Rounded to tens but never below 10, so 4 m before the foot still reads "in 10 m".
        card.status = "in " + whole(std::max(10.0, std::round(phase.meters / 10) * 10)) + " m";
        card.details = detailsOf(c);
        return card;
    }
    card.stage = Stage::on;
    // Ride distance at which this lap began: 7400 m ridden with 2400 m in the lap gives 5000, so a
    // climb starting at 2000 m lies at 7000.
    const double lapStart = position.distanceMeters - position.lapDistanceMeters;
    card.strip = {lapStart + c.startMeters, lapStart + c.endMeters};
    card.status = secondsOnClimb ? rideClockTime(*secondsOnClimb) : std::string();
    // Held at zero, as the phase may still be on the climb a little past its top; the height left
    // below is held likewise.
    auto left = distance(std::max(length - phase.meters, 0.0));
    left.icon = DeskClimbReading::Icon::toTop;
    card.readings = {left, {whole(std::max(c.topElevation - position.elevationMeters, 0.0)), "m", DeskClimbReading::Icon::climbLeft}};
    return card;
}

} // namespace tarvik
