/*
 * Finds where the emote strip and a flying emote belong by searching the panel's rows for the
 * rider concerned. Results are points below the panel's top, and a rider without a row gives no
 * position, so callers must handle an empty result.
 */
#include "ride/hud/live/RideEmoteStripLayout.h"

#include "foundation/StringTable.h"

namespace tarvik {

std::optional<double> RideEmoteStripLayout::center(const EmoteTarget& target, const std::vector<NearbyRiderRow>& rows)
{
    if (target.isEveryone())
        return everyoneCenter;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].riderID && rows[i].riderID == target.rider)
            return rowCenter(i);
    }
    return std::nullopt;
}

std::string RideEmoteStripLayout::recipient(const EmoteTarget& target, const std::vector<NearbyRiderRow>& rows)
{
    if (!target.isEveryone()) {
        for (const NearbyRiderRow& row : rows) {
            if (row.riderID && row.riderID == target.rider)
                return row.name;
        }
    }
    return localizedText("everyone nearby");
}

std::optional<double> RideEmoteStripLayout::sentCenter(const std::vector<uint32_t>& to, bool toEveryone,
                                                       const std::vector<NearbyRiderRow>& rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // For everyone, the first row without a rider id is the end point; otherwise only the
        // first recipient counts. With `to` = {7, 9} and rider 7 in row 2, the result is 38 + 60 +
        // 15 = 113. The empty check must come before `front`.
        if (toEveryone ? !rows[i].riderID : (!to.empty() && rows[i].riderID == to.front()))
            return rowCenter(i);
    }
    return std::nullopt;
}

std::string RideEmoteStripLayout::glyph(RideEmote emote)
{
    switch (emote) {
    case RideEmote::rideOn: return "\U0001F44D";
    case RideEmote::wave: return "\U0001F44B";
    case RideEmote::fire: return "\U0001F525";
    case RideEmote::strong: return "\U0001F4AA";
    case RideEmote::tough: return "\U0001F975";
    case RideEmote::gg: return "\U0001F3C1";
    }
    return {};
}

} // namespace tarvik
