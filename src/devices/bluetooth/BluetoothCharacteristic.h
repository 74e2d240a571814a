#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvik {

// One GATT characteristic as the link sees it: plain canonical UUID strings and the properties
// the link cares about, so nothing above the transport touches a platform object.
struct BluetoothCharacteristic {
    // What the characteristic supports; other platform properties are dropped.
    enum Property : std::uint8_t {
        read = 1,
        write = 2, // with response
        writeWithoutResponse = 4,
        notify = 8,
        indicate = 16,
    };

    std::string service; // canonical UUID of the service holding it
    std::string uuid;    // canonical UUID
    std::uint8_t properties = 0;

    bool has(Property property) const { return (properties & property) != 0; }
    bool canNotify() const { return has(notify) || has(indicate); }

    bool operator==(const BluetoothCharacteristic&) const = default;
    auto operator<=>(const BluetoothCharacteristic&) const = default;
};

} // namespace tarvik
