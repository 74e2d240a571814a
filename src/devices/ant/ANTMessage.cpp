/*
 * Turns a message into its wire frame, refusing a payload whose size would not fit the length
 * byte.
 */
#include "devices/ant/ANTMessage.h"

#include "foundation/Error.h"

namespace tarvik {

Data ANTMessage::bytes() const
{
    if (payload.size() > maximumPayload)
        throw MessageError("An ANT message payload cannot be longer than 255 bytes.");
    Data frame;
    frame.reserve(payload.size() + 4);
    frame.push_back(syncByte);
    frame.push_back(static_cast<std::uint8_t>(payload.size()));
    frame.push_back(id);
    frame.insert(frame.end(), payload.begin(), payload.end());
    // Taken before the checksum is appended and including the sync byte: A4 ^ 01 ^ 4A ^ 00 = EF.
    std::uint8_t checksum = 0;
    for (std::uint8_t byte : frame)
        checksum ^= byte;
    frame.push_back(checksum);
    return frame;
}

} // namespace tarvik
