#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

// The states of a guided trainer-pairing sheet. Only the records exist: no page shows the sheet,
// and trainers are paired through the devices page's slots and source lists.
struct PairingSheet {
    enum class Case { bluetooth,
                      found,
                      several,
                      connecting,
                      connected,
                      looking,
                      stillLooking };
    enum class BluetoothReason { denied,
                                 off };
    enum class BluetoothStatus { ok,
                                 pending,
                                 denied,
                                 off };

    struct PowerSource {
        enum class Kind { trainer,
                          powerMeter };
        std::string id;
        std::string name;
        Kind kind = Kind::trainer;
        std::optional<int> rssi;
        bool operator==(const PowerSource&) const = default;
    };

    struct Input {
        BluetoothStatus bluetooth = BluetoothStatus::pending;
        std::vector<PowerSource> nearby;
        std::optional<PowerSource> connected;
        std::optional<PowerSource> reconnecting;
        double now = 0;
        bool operator==(const Input&) const = default;
    };

    struct Session {
        std::set<std::string> dismissed;
        std::shared_ptr<const PairingSheet> connecting; // a `connecting` state, or none
        bool failed = false;
        std::optional<double> lookingSince;
        bool operator==(const Session& other) const;
    };

    Case state = Case::looking;
    BluetoothReason reason = BluetoothReason::off; // bluetooth
    std::vector<PowerSource> sources;              // found, connected and connecting: one; several: all
    std::shared_ptr<const PairingSheet> over;      // connecting: the state beneath

    bool operator==(const PairingSheet& other) const;
};

} // namespace tarvik
