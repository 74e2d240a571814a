#pragma once

#include <optional>

namespace tarvik {

// How often a gliding ride view is redrawn: at most `framesPerSecond` frames (30 unless the
// host says otherwise), none while paused. Each frame's moment is the one the view evaluates its
// tweens at. Views ask on every display frame whether to draw.
class RideMotionTimeline {
    friend struct RideMotionTimelineInternals;

public:
    static constexpr double defaultFramesPerSecond = 30;
    static constexpr double jitter = 0.001; // seconds

    explicit RideMotionTimeline(double framesPerSecond = defaultFramesPerSecond) : fps(framesPerSecond) {}

    double framesPerSecond() const { return fps; }
    double minimumInterval() const { return fps > 0 ? 1.0 / fps : 0; }
    // A display frame at `now` (seconds): true when it is a timeline frame, whose moment is `now`.
    bool frame(double now, bool paused);

private:
    double fps;
    std::optional<double> last;
};

} // namespace tarvik
