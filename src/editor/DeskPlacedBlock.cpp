/*
 * Lays the drafts end to end from second 0: drafts of 300 s and 600 s start at 0 and 300.
 */
#include "editor/DeskPlacedBlock.h"

namespace tarvik {

std::vector<DeskPlacedBlock> DeskPlacedBlock::place(const std::vector<BlockDraft>& drafts)
{
    std::vector<DeskPlacedBlock> placed;
    placed.reserve(drafts.size());
    double start = 0;
    for (std::size_t i = 0; i < drafts.size(); ++i) {
        placed.push_back({drafts[i], static_cast<int>(i), start});
        start += drafts[i].blockDuration();
    }
    return placed;
}

} // namespace tarvik
