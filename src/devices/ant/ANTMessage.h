#pragma once

#include "foundation/Data.h"

#include <cstdint>

namespace tarvik {

// One ANT serial message. On the wire: A4, payload length, id, payload, XOR checksum.
struct ANTMessage {
    // Message ids the system sends or reads.
    static constexpr std::uint8_t channelResponse = 0x40;
    static constexpr std::uint8_t unassignChannel = 0x41;
    static constexpr std::uint8_t assignChannel = 0x42;
    static constexpr std::uint8_t channelPeriod = 0x43;
    static constexpr std::uint8_t searchTimeout = 0x44;
    static constexpr std::uint8_t channelRFFrequency = 0x45;
    static constexpr std::uint8_t setNetworkKey = 0x46;
    static constexpr std::uint8_t resetSystem = 0x4A;
    static constexpr std::uint8_t openChannel = 0x4B;
    static constexpr std::uint8_t closeChannel = 0x4C;
    static constexpr std::uint8_t requestMessage = 0x4D;
    static constexpr std::uint8_t broadcastData = 0x4E;
    static constexpr std::uint8_t acknowledgedData = 0x4F;
    static constexpr std::uint8_t burstData = 0x50;
    static constexpr std::uint8_t channelID = 0x51;
    static constexpr std::uint8_t capabilities = 0x54;
    static constexpr std::uint8_t addChannelIDToList = 0x59;
    static constexpr std::uint8_t configureIDList = 0x5A;
    static constexpr std::uint8_t lowPrioritySearchTimeout = 0x63;
    static constexpr std::uint8_t libraryConfiguration = 0x6E;
    static constexpr std::uint8_t startup = 0x6F;

    static constexpr std::uint8_t syncByte = 0xA4;
    static constexpr std::size_t maximumPayload = 255;

    std::uint8_t id = 0;
    Data payload;

    // The frame of this message. Throws MessageError for a payload longer than 255 bytes, which
    // the length byte cannot carry (no message the system builds comes near it).
    Data bytes() const;

    // Whether `id` is one of the three data message ids.
    static bool isDataMessage(std::uint8_t id) { return id == broadcastData || id == acknowledgedData || id == burstData; }

    bool operator==(const ANTMessage&) const = default;
};

} // namespace tarvik
