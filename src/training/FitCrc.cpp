/*
 * Folds bytes into a running 16-bit checksum, two table lookups per byte; the span overload and
 * the one-shot function both go through the single-byte update.
 */
#include "training/FitCrc.h"

#include <array>

namespace tarvik {

namespace {

constexpr std::array<std::uint16_t, 16> table {
    0x0000,
    0xCC01,
    0xD801,
    0x1400,
    0xF001,
    0x3C00,
    0x2800,
    0xE401,
    0xA001,
    0x6C00,
    0x7800,
    0xB401,
    0x5000,
    0x9C01,
    0x8801,
    0x4400,
};

} // namespace

void FitCrc::update(std::uint8_t byte)
{
    // Low nibble first, then the high nibble.
    std::uint16_t tmp = table[crc & 0xF];
    crc = static_cast<std::uint16_t>((crc >> 4) & 0x0FFF);
    crc = static_cast<std::uint16_t>(crc ^ tmp ^ table[byte & 0xF]);
    tmp = table[crc & 0xF];
    crc = static_cast<std::uint16_t>((crc >> 4) & 0x0FFF);
    crc = static_cast<std::uint16_t>(crc ^ tmp ^ table[(byte >> 4) & 0xF]);
}

void FitCrc::update(std::span<const std::uint8_t> bytes)
{
    for (const std::uint8_t b : bytes) update(b);
}

std::uint16_t fitCRC(std::span<const std::uint8_t> bytes)
{
    FitCrc crc;
    crc.update(bytes);
    return crc.value();
}

} // namespace tarvik
