/*
 * Reads event times and revolution counts from a page, after checking its length because u16()
 * checks no bounds.
 */
#include "devices/ant/SpeedCadencePage.h"

namespace tarvik {

namespace {

std::uint16_t u16(std::span<const std::uint8_t> page, std::size_t at)
{
    return static_cast<std::uint16_t>(page[at] | (page[at + 1] << 8));
}

} // namespace

std::optional<SpeedCadencePage::Combined> SpeedCadencePage::combined(std::span<const std::uint8_t> page)
{
    if (page.size() != 8)
        return std::nullopt;
    // The page puts each time before its revolutions; CrankData takes the revolutions first, hence
    // the swapped offsets.
    return Combined {{u16(page, 2), u16(page, 0)}, {u16(page, 6), u16(page, 4)}};
}

std::optional<CrankData> SpeedCadencePage::single(std::span<const std::uint8_t> page)
{
    if (page.size() != 8)
        return std::nullopt;
    return CrankData {u16(page, 6), u16(page, 4)};
}

} // namespace tarvik
