#pragma once

#include "Home/DesktopHomeLogic.h"

namespace tarvik {

// What the tests read inside DesktopHomeLogic: state the program keeps to itself.
struct DesktopHomeLogicInternals {
    static HomeReadiness* homeReadiness(const DesktopHomeLogic& it) { return it.readiness.get(); }
};

} // namespace tarvik
