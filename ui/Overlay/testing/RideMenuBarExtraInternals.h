#pragma once

#include "Overlay/RideMenuBarExtra.h"

#include <QSystemTrayIcon>

namespace tarvik {

// What the tests read inside RideMenuBarExtra: state the program keeps to itself.
struct RideMenuBarExtraInternals {
    static bool isShown(const RideMenuBarExtra& it) { return it.tray && it.tray->isVisible(); }
};

} // namespace tarvik
