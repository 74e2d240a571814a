#pragma once

#include "overlay/OverlayCornerStyle.h"
#include "overlay/OverlayMode.h"

#include <string>

namespace tarvik {

class KeyValueStore;

// The overlay's seven settings read at once, as the coordinator takes them when it is made.
struct RideOverlayPrefs {
    bool visible = true;
    bool locked = false;
    double opacity = 1.0;
    double scale = 1.0;
    OverlayCornerStyle style = OverlayCornerStyle::normal;
    OverlayMode mode = OverlayMode::top;
    std::string screen;

    explicit RideOverlayPrefs(KeyValueStore& defaults);
};

} // namespace tarvik
