#pragma once

#include <cstdint>
#include <span>

namespace tarvik {

// The CRC-16 of the FIT protocol (reflected polynomial 0xA001, start value 0, no final
// inversion), computed a nibble at a time with the protocol's 16-entry table. Incremental, so a
// writer can checksum a file as it streams it out.
class FitCrc {
public:
    void update(std::uint8_t byte);
    void update(std::span<const std::uint8_t> bytes);
    std::uint16_t value() const { return crc; }

private:
    std::uint16_t crc = 0;
};

// The FIT CRC-16 over all of `bytes`; never fails.
std::uint16_t fitCRC(std::span<const std::uint8_t> bytes);

} // namespace tarvik
