#pragma once

#include "devices/ControlCommandTrace.h"
#include "devices/SensorReading.h"
#include "devices/ant/ANTMessage.h"
#include "devices/ant/ANTPage.h"
#include "devices/ant/FECControl.h"
#include "foundation/Data.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The state of one FE-C over Bluetooth connection: whole ANT frames travel through a GATT
// service, notifications carrying the trainer's pages and writes carrying acknowledged data
// messages with control pages. Wraps every page its FE-C control returns into a frame.
class FECBLELink {
public:
    static constexpr std::string_view service = "6e40fec1-b5a3-f393-e0a9-e50e24dcca9e";
    static constexpr std::string_view receiveCharacteristic = "6e40fec2-b5a3-f393-e0a9-e50e24dcca9e"; // notify
    static constexpr std::string_view sendCharacteristic = "6e40fec3-b5a3-f393-e0a9-e50e24dcca9e";    // write

    static constexpr std::uint8_t initialChannel = 5;

    struct Decoded {
        std::vector<ANTMessage> messages;
        std::vector<std::string> rejected; // at most one reason
    };

    // What one notification gave.
    struct Received {
        std::vector<SensorReading> readings;     // general and trainer pages, in order
        std::optional<Data> frame;               // to write next (the last one produced)
        std::vector<std::string> rejected;       // descriptions of the frames dropped
        std::map<std::string, std::string> info; // from the common device pages
    };

    // A change the owner applies to the control, returning the page to send (one of the owner
    // steps: FECControl::setErgTarget, setSimulation, pauseTraining, ...).
    using Change = std::function<std::optional<ANTPage>(FECControl&)>;

    // `trace` traces the control's commands (fec link).
    explicit FECBLELink(ControlCommandTrace trace);

    std::uint8_t channel = initialChannel; // afterwards the channel of the trainer's data messages
    FECControl control;
    int rejectedCount = 0;

    // The notify characteristic is subscribed: starts the control's sequence.
    std::optional<Data> start(std::optional<FECControl::Rider> rider);
    // The owner's report on the last frame written.
    std::optional<Data> written(bool ok);
    std::optional<Data> command(const Change& change);

    // Turns one notification into readings, the frame to write and device information; the
    // channel follows the trainer's data messages and rejected frames are counted.
    Received receive(std::span<const std::uint8_t> bytes);

    // The acknowledged data frame carrying `page` on `channel` (13 bytes).
    Data frame(const ANTPage& page) const;

    // Splits one notification into ANT messages, stopping at the first malformed frame with its
    // reason. Channel responses are skipped; nothing carries over between notifications.
    static Decoded decode(std::span<const std::uint8_t> bytes);

private:
    std::optional<Data> framed(const std::optional<ANTPage>& page) const;
};

} // namespace tarvik
