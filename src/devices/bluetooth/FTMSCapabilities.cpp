/*
 * Decodes two little-endian trainer values into capability fields and formats those fields for a
 * log. Each reader leaves the other's field alone.
 */
#include "devices/bluetooth/FTMSCapabilities.h"

#include <algorithm>

namespace tarvik {

namespace {

int s16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    // The cast restores the sign: 9C FF is 0xFF9C, which becomes -100.
    return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

} // namespace

void FTMSCapabilities::read(std::span<const std::uint8_t> supportedPowerRange)
{
    if (supportedPowerRange.size() < 4)
        return;
    const int lower = std::max(0, s16(supportedPowerRange, 0));
    const int maximum = s16(supportedPowerRange, 2);
    // A complete but unusable value also clears a range read earlier.
    if (maximum > lower)
        powerRange = PowerRange {lower, maximum};
    else
        powerRange.reset();
}

void FTMSCapabilities::readFeature(std::span<const std::uint8_t> feature)
{
    if (feature.size() < 8)
        return;
    // Bit 13 of the field starting at byte 4 is bit 5 of byte 5.
    simulation = (feature[5] & 0x20) != 0; // target setting bit 13
}

std::string FTMSCapabilities::logLine() const
{
    std::string line = "simulation=";
    line += simulation ? (*simulation ? "yes" : "no") : "unknown";
    line += " power=";
    if (powerRange)
        line += std::to_string(powerRange->lower) + "-" + std::to_string(powerRange->upper);
    else
        line += "unknown";
    return line;
}

} // namespace tarvik
