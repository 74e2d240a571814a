#pragma once

#include <cstddef>
#include <functional>
#include <optional>

namespace tarvik {

// One planned block kept with a ride summary: its length and its power band. A held block has
// equal targets, a ramp its first and last, free riding none.
struct RidePlanBlock {
    double seconds = 0;
    std::optional<int> fromWatts;
    std::optional<int> toWatts;

    bool operator==(const RidePlanBlock&) const = default;
};

} // namespace tarvik

// The three fields in order; an absent target hashes apart from every present value.
template<>
struct std::hash<tarvik::RidePlanBlock> {
    std::size_t operator()(const tarvik::RidePlanBlock& block) const noexcept
    {
        const auto mix = [](std::size_t seed, std::size_t value) {
            return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
        };
        const auto target = [](const std::optional<int>& t) {
            return t ? std::hash<long long> {}(static_cast<long long>(*t) + 1) : std::size_t {0x51ed27f3a2c4b1d9ULL};
        };
        std::size_t seed = std::hash<double> {}(block.seconds == 0 ? 0.0 : block.seconds);
        seed = mix(seed, target(block.fromWatts));
        return mix(seed, target(block.toWatts));
    }
};
