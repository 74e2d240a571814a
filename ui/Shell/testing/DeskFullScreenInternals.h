#pragma once

#include "Shell/DeskFullScreen.h"

namespace tarvik {

// What the tests read inside DeskFullScreen: state the program keeps to itself.
struct DeskFullScreenInternals {
    static bool enteredForRide(const DeskFullScreen& it) { return it.entered; }
};

} // namespace tarvik
