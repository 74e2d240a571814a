#pragma once

#include "world_session/EmoteTarget.h"
#include "world_session/NearbyRiderRow.h"
#include "world_session/RideEmote.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// Where the emote strip and a sent emote stand against the nearby riders panel: a 38-point
// header, then 30-point rows, so row i is centred 38 + 30 i + 15 points below the panel's top.
struct RideEmoteStripLayout {
    static constexpr double headerHeight = 38;
    static constexpr double rowHeight = 30;
    static constexpr double everyoneCenter = 21;
    static constexpr double stripWidth = 36;
    static constexpr double stripHeight = 196;
    static constexpr double stripLift = 98;     // the strip's top stands this far above its anchor
    static constexpr double stripOffsetX = -39; // left of the panel's leading edge

    static double rowCenter(std::size_t index) { return headerHeight + rowHeight * index + rowHeight / 2; }
    // The centre of emote button k inside the strip.
    static double buttonCenter(int k) { return 3 + 32.0 * k + 15; }

    static std::optional<double> center(const EmoteTarget& target, const std::vector<NearbyRiderRow>& rows);
    static std::string recipient(const EmoteTarget& target, const std::vector<NearbyRiderRow>& rows);
    static std::optional<double> sentCenter(const std::vector<uint32_t>& to, bool toEveryone,
                                            const std::vector<NearbyRiderRow>& rows);
    // The glyph of an emote as the HUD draws it.
    static std::string glyph(RideEmote emote);
};

} // namespace tarvik
