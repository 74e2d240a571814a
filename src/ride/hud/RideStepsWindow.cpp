/*
 * Settles the current step once, in the constructor; the rows below it and the count of the rest
 * are then worked out from that index and the step count alone.
 */
#include "ride/hud/RideStepsWindow.h"

#include <algorithm>

namespace tarvik {

RideStepsWindow::RideStepsWindow(const std::vector<ScheduleSegment>& segments, double elapsed)
    : count(static_cast<int>(segments.size()))
{
    current = std::max(count - 1, 0);
    for (int i = 0; i < count; ++i) {
        const auto& s = segments[static_cast<std::size_t>(i)];
        if (s.start <= elapsed && elapsed < s.end) {
            current = i;
            break;
        }
    }
}

std::optional<std::string> RideStepsWindow::moreText() const
{
    // With 8 steps and current at 1 this is 8 - 1 - 1 - 4 = 2; near the end it falls to zero or
    // below.
    const int n = count - current - 1 - upcomingRows;
    if (n < 1)
        return std::nullopt;
    return "+" + std::to_string(n) + " more";
}

std::vector<int> RideStepsWindow::upcoming() const
{
    std::vector<int> out;
    for (int i = current + 1; i < std::min(current + 1 + upcomingRows, count); ++i)
        out.push_back(i);
    return out;
}

} // namespace tarvik
