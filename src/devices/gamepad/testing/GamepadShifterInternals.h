#pragma once

#include "devices/gamepad/GamepadShifter.h"

namespace tarvik {

// What the tests read inside GamepadShifter: state the program keeps to itself.
struct GamepadShifterInternals {
    // The controllers with handlers attached.
    static std::size_t attachedCount(const GamepadShifter& it) { return it.controllers.size(); }
};

} // namespace tarvik
