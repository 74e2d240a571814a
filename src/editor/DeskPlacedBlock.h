#pragma once

#include "editor/BlockDraft.h"

#include <vector>

namespace tarvik {

// One draft placed in time: its position in the list and its start in seconds.
struct DeskPlacedBlock {
    BlockDraft draft;
    int index = 0;
    double start = 0;

    static std::vector<DeskPlacedBlock> place(const std::vector<BlockDraft>& drafts);

    friend bool operator==(const DeskPlacedBlock&, const DeskPlacedBlock&) = default;
};

} // namespace tarvik
