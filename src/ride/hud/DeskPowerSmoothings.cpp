/*
 * Converts the power card's smoothing to and from its stored text and computes the watts to show.
 * The enum's integer value serves both as the stored number and as the averaging window in
 * seconds.
 */
#include "ride/hud/DeskPowerSmoothings.h"

#include <cmath>

namespace tarvik {

DeskPowerSmoothing DeskPowerSmoothings::stored(const std::optional<std::string>& text)
{
    // Absent text equals neither value and ends at `live`, as does "1".
    if (text == std::optional<std::string>("3")) return DeskPowerSmoothing::three;
    if (text == std::optional<std::string>("10")) return DeskPowerSmoothing::ten;
    return DeskPowerSmoothing::live;
}

std::string DeskPowerSmoothings::raw(DeskPowerSmoothing s) { return std::to_string(static_cast<int>(s)); }

std::string_view DeskPowerSmoothings::title(DeskPowerSmoothing s)
{
    switch (s) {
    case DeskPowerSmoothing::live: return "Live (1 s)";
    case DeskPowerSmoothing::three: return "3-second average";
    case DeskPowerSmoothing::ten: return "10-second average";
    }
    return "";
}

std::optional<int> DeskPowerSmoothings::power(DeskPowerSmoothing s, std::optional<int> live,
                                              std::span<const RideRecord> records)
{
    // Missing live watts win over the records, so a lost signal never shows an old average.
    if (!live)
        return std::nullopt;
    if (s == DeskPowerSmoothing::live || records.empty())
        return live;
    const double window = static_cast<int>(s);
    const Date last = records.back().timestamp;
    double sum = 0;
    int count = 0;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        // Strictly less: with one record per second, a window of 3 takes those 0, 1 and 2 s old.
        // Stopping at the first older one relies on records in time order.
        if (!(last.secondsSince(it->timestamp) < window))
            break;
        // Records without watts are left out of the mean, not counted as zero.
        if (it->sample.powerWatts) {
            sum += *it->sample.powerWatts;
            ++count;
        }
    }
    if (count == 0)
        return live;
    return static_cast<int>(std::round(sum / count));
}

} // namespace tarvik
