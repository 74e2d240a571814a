#pragma once
// Spreads riders that ride close together across the road: pair sides that persist, a small
// solve for lateral offsets, and how tightly each rider sits in a group.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vw {

struct PairSide;

struct GroupMember {
    float position = 0, speed = 0, scale = 1, line = 1.3f, heading = 0, offset = 0;
    uint32_t id = 0;
    float turning = 0;
    bool stopped = false, local = false;
};

struct SpreadResult {
    float offset = 0, closeness = 0;
};

std::vector<SpreadResult> spread(const std::vector<GroupMember> &members,
                                 std::unordered_map<uint64_t, PairSide> &pairSides, float lapLength, bool isLoop);

} // namespace vw
