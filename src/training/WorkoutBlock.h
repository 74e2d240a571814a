#pragma once

#include "training/RampKind.h"
#include "training/WorkoutCue.h"
#include "training/WorkoutLeaf.h"

#include <optional>
#include <variant>
#include <vector>

namespace tarvik {

// One node of a workout: a timed step (steady, ramp, free ride) or a repeat of further blocks.
// Durations in seconds, targets as FTP fractions, cadence in rpm.
struct WorkoutBlock {
    struct Steady {
        double duration = 0.0;
        double powerFTP = 0.0;
        std::optional<int> cadence;
        std::vector<WorkoutCue> cues;
        friend bool operator==(const Steady&, const Steady&) = default;
    };
    // "Low" and "high" are the targets at start and end; a falling ramp has low above high.
    struct Ramp {
        double duration = 0.0;
        double powerLowFTP = 0.0;
        double powerHighFTP = 0.0;
        RampKind kind = RampKind::ramp;
        std::optional<int> cadence;
        std::vector<WorkoutCue> cues;
        friend bool operator==(const Ramp&, const Ramp&) = default;
    };
    struct Repeated {
        int count = 0;
        std::vector<WorkoutBlock> blocks;
        friend bool operator==(const Repeated&, const Repeated&);
    };
    struct FreeRide {
        double duration = 0.0;
        std::vector<WorkoutCue> cues;
        friend bool operator==(const FreeRide&, const FreeRide&) = default;
    };

    std::variant<Steady, Ramp, Repeated, FreeRide> value;

    static WorkoutBlock steady(double duration, double powerFTP, std::optional<int> cadence = std::nullopt,
                               std::vector<WorkoutCue> cues = {});
    static WorkoutBlock ramp(double duration, double powerLowFTP, double powerHighFTP, RampKind kind,
                             std::optional<int> cadence = std::nullopt, std::vector<WorkoutCue> cues = {});
    static WorkoutBlock repeated(int count, std::vector<WorkoutBlock> blocks);
    static WorkoutBlock freeRide(double duration, std::vector<WorkoutCue> cues = {});

    // The payload when the block is of that case, otherwise null.
    template<class Case>
    const Case* as() const { return std::get_if<Case>(&value); }
    template<class Case>
    Case* as() { return std::get_if<Case>(&value); }

    // `duration` for the timed cases; for a repeat, the count (negative counts as 0) times the
    // children's total. Computed over the tree, never by expanding the repeats.
    double totalDuration() const;

    friend bool operator==(const WorkoutBlock&, const WorkoutBlock&);
};

// The timed steps of `blocks` in riding order, repeats expanded. Only for validated workouts:
// the output grows with the product of the repeat counts.
std::vector<WorkoutLeaf> leaves(const std::vector<WorkoutBlock>& blocks);

} // namespace tarvik

template<>
struct std::hash<tarvik::WorkoutBlock> {
    std::size_t operator()(const tarvik::WorkoutBlock& value) const noexcept;
};
