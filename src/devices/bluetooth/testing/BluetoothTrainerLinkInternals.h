#pragma once

#include "devices/bluetooth/BluetoothTrainerLink.h"

namespace tarvik {

// What the tests read inside BluetoothTrainerLink: state the program keeps to itself.
struct BluetoothTrainerLinkInternals {
    // The roles each device is opened for, and the controllers being driven.
    static const auto& deviceRoles(const BluetoothTrainerLink& it) { return it.roles; }
    static const auto& controllerLinks(const BluetoothTrainerLink& it) { return it.controllers; }
    static const auto& ftmsControl(const BluetoothTrainerLink& it) { return it.controlSession; }
};

} // namespace tarvik
