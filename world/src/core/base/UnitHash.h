#pragma once
// A 32-bit integer mixer for deterministic built-in content: the same seed gives the same value
// in [0, 1) on every machine.
#include <cstdint>

namespace vw {

inline uint32_t mixHash(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    return h ^ (h >> 16);
}

inline float unitHash(uint32_t h) { return float(mixHash(h) >> 8) / 16777216.0f; }

} // namespace vw
