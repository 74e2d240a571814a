/*
 * Turns an emote's target into recipient ids, using the rows passed in. A target without a rider
 * goes to group(), which ranks the rows by absolute gap.
 */
#include "world_session/EmoteTarget.h"

#include "world_session/WorldRelay.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

std::vector<uint32_t> EmoteTarget::group(const std::vector<NearbyRiderRow>& rows)
{
    std::vector<const NearbyRiderRow*> others;
    for (const NearbyRiderRow& row : rows) {
        // The local rider's row has no id, so nobody sends an emote to themselves.
        if (row.riderID)
            others.push_back(&row);
    }
    std::stable_sort(others.begin(), others.end(),
                     [](const NearbyRiderRow* a, const NearbyRiderRow* b) { return std::fabs(a->gap) < std::fabs(b->gap); });
    std::vector<uint32_t> ids;
    for (const NearbyRiderRow* row : others) {
        // The list is already nearest first, so stopping here drops the furthest riders.
        if (ids.size() == WorldRelay::maxEmoteRecipients)
            break;
        ids.push_back(*row->riderID);
    }
    return ids;
}

std::vector<uint32_t> EmoteTarget::ids(const std::vector<NearbyRiderRow>& rows) const
{
    if (!rider)
        return group(rows);
    for (const NearbyRiderRow& row : rows) {
        if (row.riderID == rider)
            return {*rider};
    }
    return {};
}

} // namespace tarvik
