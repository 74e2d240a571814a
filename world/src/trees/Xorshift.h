#pragma once
// The tree builders' random sequence: one xorshift32 step (shifts 13, 17, 5) per draw, the unit
// number taken from the new state's top 24 bits. The state belongs to the caller, so a tree's
// crown plan, skeleton and foliage continue one sequence and always come out the same.
#include <cstdint>

namespace vw::terrain {

inline uint32_t xorshiftStep(uint32_t &state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// One draw: a unit number in [0, 1).
inline float draw(uint32_t &state) { return float(xorshiftStep(state) >> 8) / 16777216.0f; }

// The final mix of the builders' position hashes: a unit number in [0, 1) of a 32-bit word.
inline float mixUnit(uint32_t h) {
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    return float((h & 0xFFFFFFu) ^ (h >> 15)) / 16777216.0f;
}

// Truncation toward zero to a signed 32-bit cell index, saturating at the ends and 0 for NaN.
inline int32_t truncCell(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0f) return 2147483647;
    if (v <= -2147483648.0f) return int32_t(-2147483647 - 1);
    return int32_t(v);
}

// Key that orders 32-bit floats in their total order (negative NaN first, positive NaN last).
inline int32_t totalOrderKey(float f) {
    uint32_t u;
    __builtin_memcpy(&u, &f, 4);
    const int32_t i = int32_t(u);
    return i < 0 ? int32_t(u ^ 0x7FFFFFFFu) : i;
}

} // namespace vw::terrain
