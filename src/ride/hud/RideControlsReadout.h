#pragma once

#include "ride/engine/RideState.h"

#include <optional>
#include <string>

namespace tarvik {

// The texts and flags of the live controls: the level (gear, intensity or power target), the
// easier and harder buttons, the ERG toggle and the pause button.
struct RideControlsReadout {
    std::string level;
    std::string levelAccessibility;
    std::optional<std::string> levelHelp;
    bool levelRolls = false;
    double levelValue = 0;
    std::string minus;
    std::string plus;
    bool showsErg = false;
    bool showsShifter = false;
    std::string ergHelp;
    std::string pause;
    std::string pauseHelp;

    explicit RideControlsReadout(const RideState& state);
    friend bool operator==(const RideControlsReadout&, const RideControlsReadout&) = default;
};

// The two lines of the pause card; none unless paused with the trainer still there.
struct RidePauseReadout {
    std::string title;
    std::string hint;

    static std::optional<RidePauseReadout> of(const RideState& state, bool trainerDropped, bool touch);
    friend bool operator==(const RidePauseReadout&, const RidePauseReadout&) = default;
};

// Where the card row sits across the display, clear of a right-hand column.
struct RideCardRowPlacement {
    double x = 0;
    double width = 300;
    bool isWide = false;

    static RideCardRowPlacement of(double width, bool nearby);
    friend bool operator==(const RideCardRowPlacement&, const RideCardRowPlacement&) = default;
};

} // namespace tarvik
