#pragma once

#include <functional>
#include <string>

namespace tarvik {

// A text shown or spoken during a block, `offset` seconds after the block starts.
struct WorkoutCue {
    double offset = 0.0;
    std::string message;

    friend bool operator==(const WorkoutCue&, const WorkoutCue&) = default;
};

} // namespace tarvik

template<>
struct std::hash<tarvik::WorkoutCue> {
    std::size_t operator()(const tarvik::WorkoutCue& value) const noexcept;
};
