#pragma once

#include "devices/ShiftInput.h"

#include <functional>

namespace tarvik {

// Turns game-controller buttons into shift inputs. Until the controller support exists no button
// ever arrives; the shift action is kept for it.
class GamepadShifter {
public:
    explicit GamepadShifter(std::function<void(ShiftInput)> shift) : shift(std::move(shift)) {}

    std::function<void(ShiftInput)> shift;
};

} // namespace tarvik
