#pragma once

#include <functional>

namespace tarvik {

// The rider's commands as the ride screen hands them to the display: the display calls only
// these, never the ride controller. An empty `setPowerTarget` or `openPresetSettings` means the
// ride offers none.
struct RideHUDActions {
    std::function<void(int)> adjust; // +1 harder, -1 easier
    std::function<void()> pauseResume;
    std::function<void()> toggleErg;
    std::function<void(int)> setPowerTarget;
    std::function<void()> openPresetSettings;
    std::function<void()> skip;
    std::function<void()> stop; // opens the end-ride prompt
    std::function<void()> reconnect;
    std::function<void()> minimize;
};

} // namespace tarvik
