#pragma once

#include "training/WorkoutBlock.h"
#include "training/WorkoutLeaf.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// A structured workout: a named tree of blocks with FTP-relative targets. Stored and exchanged as
// ZWO text; it has no JSON form of its own.
struct Workout {
    // The most blocks a workout holds, counted over the whole tree.
    static constexpr std::size_t maximumBlocks = 4096;

    std::string name;
    std::optional<std::string> author;
    std::optional<std::string> description;
    std::vector<WorkoutBlock> blocks;

    // Seconds; the sum over the top-level blocks.
    double totalDuration() const;
    // The timed steps in riding order (see `tarvik::leaves`).
    std::vector<WorkoutLeaf> leaves() const;
    // "free_ride" when every leaf is a free ride (also when there is none), otherwise "workout".
    // Decided on the tree without expanding repeats.
    std::string analyticsMode() const;
    // The target of a power-target ride: exactly one steady block of 21600 s without cadence and
    // cues. Absent for any other workout.
    std::optional<double> powerTargetFTP() const;
    // A ride without an end of its own: the quick free ride (one free-ride block of 21600 s
    // without cues) or a power-target ride.
    bool isOpenEnded() const;
    // Throws WorkoutValidationError when the workout exceeds the supported limits (depth 16,
    // 4096 blocks, 10000 steps and cues once expanded, 24 hours) or holds an invalid value.
    void validate() const;

    friend bool operator==(const Workout&, const Workout&) = default;
};

} // namespace tarvik

template<>
struct std::hash<tarvik::Workout> {
    std::size_t operator()(const tarvik::Workout& value) const noexcept;
};
