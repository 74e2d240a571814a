/*
 * Turns the ride state into the words, flags and placement that the live controls and cards
 * display. The readout's constructor picks one of three level modes and then fills in the buttons;
 * the pause card and the card row are worked out separately. Nothing here keeps state, so each
 * result depends only on the arguments.
 */
#include "ride/hud/RideControlsReadout.h"

#include "foundation/TextFormat.h"
#include "ride/engine/VirtualGears.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

RideControlsReadout::RideControlsReadout(const RideState& state)
{
    // ERG without a target has no watts to show, so it falls back to the gear. The later branches
    // rely on this check when they dereference `targetWatts`.
    if (!state.ergEnabled || !state.targetWatts) {
        level = "G" + std::to_string(state.gear);
        levelAccessibility = formatText("Gear %lld of %lld", static_cast<long long>(state.gear), 24LL);
        levelHelp = "Virtual gear \u2014 + and \u2212 shift";
        levelRolls = true;
        levelValue = state.gear;
        minus = "Easier gear";
        plus = "Harder gear";
    } else if (!state.powerTargetBaseWatts) {
        // Halves round away from zero: a bias of 1.125 gives 112.5 and shows as 113%.
        const long long p = std::llround(state.intensityBias * 100);
        level = std::to_string(p) + "%";
        levelAccessibility = formatText("Workout intensity, %lld percent", p);
        levelRolls = false;
        // The value is the target in watts although the text shows a percentage.
        levelValue = *state.targetWatts;
        minus = "Decrease intensity";
        plus = "Increase intensity";
    } else {
        level = std::to_string(*state.targetWatts) + " W";
        levelAccessibility = formatText("Power target, %lld watts", static_cast<long long>(*state.targetWatts));
        levelHelp = formatText("Power target \u2014 + and \u2212 move it %lld W", 5LL);
        levelRolls = true;
        levelValue = *state.targetWatts;
        minus = "Decrease intensity";
        plus = "Increase intensity";
    }
    showsErg = state.controlsTrainer && state.hasTargets;
    showsShifter = state.controlsTrainer;
    ergHelp = state.ergEnabled ? "Turn off ERG and ride on your gears" : "Resume ERG at the workout target";
    pause = state.isPaused ? "Resume" : "Pause";
    pauseHelp = state.isPaused ? "Resume (space)" : "Pause (space)";
}

std::optional<RidePauseReadout> RidePauseReadout::of(const RideState& state, bool trainerDropped, bool touch)
{
    if (!state.isPaused || trainerDropped)
        return std::nullopt;
    if (state.isAutoPaused)
        return RidePauseReadout {"AUTO-PAUSED", "Pedal to carry on"};
    return RidePauseReadout {"PAUSED", touch ? "Tap play to resume" : "Press space to resume"};
}

RideCardRowPlacement RideCardRowPlacement::of(double w, bool nearby)
{
    constexpr double margin = 24, column = 320, wide = 620, narrow = 300;
    // Right edge the row may reach: at 1200 with the column, 1200 - 24 - 320 = 856.
    const double limit = w - margin - (nearby ? column : 0);
    if (double x = (w - wide) / 2; x >= margin && x + wide <= limit)
        return {x, wide, true};
    // Centred would end at 910, past 856, so the wide row moves left to 856 - 620 = 236. Narrow is
    // tried only after both wide places fail.
    if (limit - wide >= margin)
        return {limit - wide, wide, true};
    if (double x = (w - narrow) / 2; x >= margin && x + narrow <= limit)
        return {x, narrow, false};
    if (limit - narrow >= margin)
        return {limit - narrow, narrow, false};
    // No place fits within the limit, so the narrow row is centred but starts no further left than
    // the margin.
    return {std::max((w - narrow) / 2, margin), narrow, false};
}

} // namespace tarvik
