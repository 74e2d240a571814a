/*
 * Splits a raw ANT data message into channel, page and the optional sender id and signal strength.
 * The fields after the page shift with the flag byte, so they are read in order.
 */
#include "devices/ant/ANTDataMessage.h"

#include <algorithm>

namespace tarvik {

std::optional<ANTDataMessage> ANTDataMessage::from(const ANTMessage& message)
{
    const Data& payload = message.payload;
    if (!ANTMessage::isDataMessage(message.id) || payload.size() < 9)
        return std::nullopt;
    ANTDataMessage data;
    data.channel = payload[0] & 0x1F;
    std::copy(payload.begin() + 1, payload.begin() + 9, data.page.begin());
    if (payload.size() == 9)
        return data;

    const std::uint8_t flags = payload[9];
    std::size_t rssiAt = 10;
    // The id fills bytes 10 to 13; if it is absent or cut short, the RSSI block is looked for at
    // byte 10 instead.
    if ((flags & 0x80) && payload.size() >= 14) {
        data.device = ANTDeviceID {
            static_cast<std::uint8_t>(payload[12] & 0x7F),
            static_cast<std::uint16_t>(payload[10] | (payload[11] << 8)),
            payload[13],
        };
        rssiAt = 14;
    }
    if ((flags & 0x40) && payload.size() >= rssiAt + 3)
        data.rssi = static_cast<std::int8_t>(payload[rssiAt + 1]);
    return data;
}

} // namespace tarvik
