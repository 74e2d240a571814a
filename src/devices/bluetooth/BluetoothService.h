#pragma once

#include "devices/bluetooth/BluetoothCharacteristic.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// One discovered GATT service with its characteristics in the order the platform reports them.
struct BluetoothService {
    std::string uuid; // canonical
    std::vector<BluetoothCharacteristic> characteristics;

    // The first characteristic with this canonical UUID, or null.
    const BluetoothCharacteristic* characteristic(std::string_view uuid) const
    {
        for (const auto& c : characteristics)
            if (c.uuid == uuid)
                return &c;
        return nullptr;
    }

    bool operator==(const BluetoothService&) const = default;
};

} // namespace tarvik
