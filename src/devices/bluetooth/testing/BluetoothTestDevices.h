#pragma once

#include "devices/bluetooth/testing/FakeBluetoothTransport.h"

#include <string>

namespace tarvik {

// GATT layouts of typical devices for the fake transport: an FTMS trainer, a heart-rate strap,
// an FE-C over Bluetooth trainer, a Saris trainer and handlebar controllers, with the responders
// that answer like the real ones.
class BluetoothTestDevices {
public:
    using Peripheral = FakeBluetoothTransport::Peripheral;

    // Acknowledges every control point write (80, opcode, 01) unless `refusals` names a result
    // for the opcode; `silent` opcodes get no answer at all.
    struct FTMSAnswers {
        std::map<std::uint8_t, std::uint8_t> refusals;
        std::set<std::uint8_t> silent;
    };

    static Peripheral ftmsTrainer(const std::string& id, const std::string& name, std::shared_ptr<FTMSAnswers> answers);
    static Peripheral heartRateStrap(const std::string& id, const std::string& name);
    // The send characteristic has `sendProperties`.
    static Peripheral fecTrainer(const std::string& id, const std::string& name, std::uint8_t sendProperties);
    // Echoes the mode written, or `echoMode` when given.
    static Peripheral sarisTrainer(const std::string& id, const std::string& name, std::shared_ptr<std::optional<std::uint8_t>> echoMode);
    // A Zwift unit answering the handshake with `reply` (nothing: no answer).
    static Peripheral zwiftController(const std::string& id, const std::string& name, std::optional<Data> reply);
    static Peripheral openBikeControl(const std::string& id, const std::string& name, bool withAppInfo);

    // Indoor Bike Data with speed, cadence and power.
    static Data indoorBikeData(double kph, double rpm, int watts);
    // An ANT broadcast frame carrying `page` on `channel`.
    static Data fecFrame(std::uint8_t channel, const std::array<std::uint8_t, 8>& page);
};

} // namespace tarvik
