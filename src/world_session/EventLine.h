#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

struct WorldEventInfo;

// The start grid of a scheduled event: five riders abreast in rows 2.5 m apart, held in the last
// 30 s, released at the start, and the spot where a late rider joins a group that keeps together.
struct EventLine {
    static constexpr double callUpSeconds = 30;
    static constexpr int64_t laneOffsetStep = 0x1000000;

    enum class Phase { warmUp, callUp, started };
    static Phase phase(double secondsToStart);
    // Whether a started event keeps its riders together: always for workouts together, for group
    // rides unless the event says otherwise, never for other kinds.
    static bool keepsTogether(const WorldEventInfo& event);
    // The course distance where a slot is held: 22.5 m less 2.5 m per row on a point-to-point
    // course, -2.5 m less 2.5 m per row on a loop.
    static double heldDistance(int64_t slot, bool loop);
    // (slot mod 5 - 2) x 0.8 m, with the remainder of truncating division.
    static double laneMeters(int64_t slot);
    // How far from the start the grid lanes still apply.
    static double laneLimit(bool loop) { return loop ? 60 : 85; }
    // 10 m behind the last rider of the main group (the riders within 40 m of a median refined
    // once against stragglers); none without others.
    static std::optional<double> lateSpot(const std::vector<double>& others);
};

} // namespace tarvik
