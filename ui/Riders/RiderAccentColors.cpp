#include "RiderAccentColors.h"

#include <array>

namespace tarvik {

namespace {

// Indexed by the accent's raw value.
constexpr std::array<RiderAccentPair, 5> accentTable {{
    {0x6A3FC0, 0xB58CFF, 0x4F46E5, 0x8786F6}, // violet
    {0x2F6FE0, 0x6FA8FF, 0x1F9BD6, 0x5BD0FF}, // blue
    {0x0F8F86, 0x4FD1C5, 0x2A8FB8, 0x5AB8E6}, // teal
    {0x2E9A52, 0x7BD88F, 0x1F8F7A, 0x4FC9A6}, // green
    {0xC2398F, 0xF08BC4, 0x9B4FD6, 0xC79BFF}, // pink
}};

constexpr RiderAccentPair signedOut {0xFF9500, 0xFF9F0A, 0xD9480F, 0xFF6A3D};

} // namespace

RiderAccentPair riderAccentColors(RiderAccent accent)
{
    return accentTable.at(static_cast<std::size_t>(accent));
}

RiderAccentPair signedOutRiderColors()
{
    return signedOut;
}

} // namespace tarvik
