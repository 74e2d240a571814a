#pragma once

#include "devices/ShiftInput.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"

#include <functional>
#include <map>
#include <set>
#include <utility>

struct _SDL_GameController;

namespace tarvik {

// Shifts the virtual gears from a game controller: the right shoulder button shifts up, the left
// one down. Works with every controller SDL knows as a game controller (it has a gamepad mapping),
// also one that was connected before the shifter was made; other joysticks are ignored. SDL's
// game-controller events are polled on the main thread's scheduler, and delivered while another
// window has the focus. Holding a button gives one input; releases give none. One shifter at a
// time: the app model of the current rider holds it. Main thread only.
class GamepadShifter {
    friend struct GamepadShifterInternals;

public:
    static constexpr double pollSeconds = 1.0 / 60.0;

    // Opens SDL's game-controller subsystem; without it (no SDL joystick support) the shifter
    // stays idle.
    GamepadShifter(Scheduler& scheduler, std::function<void(ShiftInput)> shift);
    ~GamepadShifter();
    GamepadShifter(const GamepadShifter&) = delete;
    GamepadShifter& operator=(const GamepadShifter&) = delete;

    bool isActive() const { return active; }

    // One turn: takes SDL's pending events.
    void poll();

private:
    // Attaches a newly connected controller by its device index; a second attach of the same one
    // changes nothing.
    void attach(int deviceIndex);

    std::function<void(ShiftInput)> shift;
    bool active = false;
    std::map<int, _SDL_GameController*> controllers; // by joystick instance id
    std::set<std::pair<int, int>> held;              // instance id, button
    ScheduledWork polling;
};

} // namespace tarvik
