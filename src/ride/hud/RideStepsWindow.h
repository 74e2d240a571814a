#pragma once

#include "training/ScheduleSegment.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// Which step of a workout the interval card calls current, and how many steps lie past the four
// rows it lists below it.
struct RideStepsWindow {
    static constexpr int upcomingRows = 4;

    int current = 0;
    int count = 0;

    // The first segment with start <= elapsed < end; the last one before, after or between
    // segments, so a ride past its end keeps its last step; 0 for no segments.
    RideStepsWindow(const std::vector<ScheduleSegment>& segments, double elapsed);

    // "+2 more" for the steps beyond the current one and its four rows; none when there are none.
    std::optional<std::string> moreText() const;
    // The indexes of the rows under the current step: at most four.
    std::vector<int> upcoming() const;

    friend bool operator==(const RideStepsWindow&, const RideStepsWindow&) = default;
};

} // namespace tarvik
