#pragma once

#include "devices/bluetooth/BluetoothCharacteristic.h"

#include <string>
#include <vector>

namespace tarvik {

// One discovered GATT service with its characteristics in the order the platform reports them.
struct BluetoothService {
    std::string uuid; // canonical
    std::vector<BluetoothCharacteristic> characteristics;

    bool operator==(const BluetoothService&) const = default;
};

} // namespace tarvik
