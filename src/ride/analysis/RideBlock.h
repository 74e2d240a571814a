#pragma once

#include "ride/analysis/RideSeries.h"
#include "ride/engine/RideRecord.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

struct Workout;

// A stretch of the recorded target power with one shape: held steady, ramping, or free riding
// without target. Blocks are contiguous and cover the ride. Only targets are used, never the
// measured power.
struct RideBlock {
    enum class Shape { steady, ramp, free };

    // A piece of the cut before tidying.
    struct Piece {
        RideSecondRange range;
        Shape shape = Shape::steady;
        bool rising = false; // meaningful for ramps

        bool operator==(const Piece&) const = default;
    };

    Shape shape = Shape::steady;
    int number = 0; // 1-based
    int start = 0;
    int end = 0;
    std::optional<int> targetFromWatts; // steady: the median; ramp: the first target
    std::optional<int> targetToWatts;   // steady: the median; ramp: the last target
    std::optional<int> averageTargetWatts;
    std::optional<std::string> planLabel;

    int id() const { return start; }

    static std::vector<RideBlock> blocks(const std::vector<std::optional<int>>& targets);
    static std::vector<RideBlock> blocks(const std::vector<RideRecord>& records);
    // The blocks with the planned workout's block names when the ride matches the plan's own
    // blocks (shapes, starts and ends within 5 s, targets within max(15 %, 2 W)); unlabelled
    // otherwise.
    static std::vector<RideBlock> named(std::vector<RideBlock> blocks, const std::optional<Workout>& plan,
                                        std::optional<int> ftp);

    static std::vector<Piece> tidy(const std::vector<Piece>& pieces, const std::vector<std::optional<int>>& targets);
    static RideBlock block(const Piece& piece, int number, const std::vector<std::optional<int>>& targets);

    // The plan's name, "Free ride", or "Block 3 · 250 W" / "Block 3 · 150–250 W".
    std::string title() const;

    bool operator==(const RideBlock&) const = default;
};

std::string_view toString(RideBlock::Shape shape);

} // namespace tarvik
