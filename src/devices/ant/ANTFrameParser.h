#pragma once

#include "devices/ant/ANTMessage.h"
#include "foundation/Data.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tarvik {

// Recovers ANT messages from the chunks a USB stick delivers. Bytes before a sync byte are
// dropped, a checksum mismatch costs one byte (the scan restarts at the next sync byte, which
// may lie inside the rejected frame), and an incomplete frame waits for the next chunk. Between
// calls `buffer` holds at most one partial frame (under 259 bytes).
struct ANTFrameParser {
    Data buffer; // received and not yet consumed

    // The messages completed by `bytes`, in arrival order.
    std::vector<ANTMessage> append(std::span<const std::uint8_t> bytes);
};

} // namespace tarvik
