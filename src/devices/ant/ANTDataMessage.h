#pragma once

#include "devices/ant/ANTDeviceID.h"
#include "devices/ant/ANTMessage.h"
#include "devices/ant/ANTPage.h"

#include <cstdint>
#include <optional>

namespace tarvik {

// A broadcast, acknowledged or burst data message with its extended fields.
struct ANTDataMessage {
    std::uint8_t channel = 0; // low 5 bits of payload byte 0 (the burst sequence bits dropped)
    ANTPage page {};
    std::optional<ANTDeviceID> device; // the sender's channel id, when the extended data has it
    std::optional<int> rssi;           // dBm, when the extended data has it

    // The data message in `message`, or nothing for another id or a payload under 9 bytes.
    static std::optional<ANTDataMessage> from(const ANTMessage& message);

    bool operator==(const ANTDataMessage&) const = default;
};

} // namespace tarvik
