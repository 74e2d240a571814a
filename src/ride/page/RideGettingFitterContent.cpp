/*
 * Writes the heart-rate change over repeats of a workout as texts and lays the same repeats out as
 * chart dots or a small spark. Everything reads the list as oldest first, latest last. A fall in
 * heart rate is the good direction, so changes are computed as earlier minus later and a positive
 * result is written with a minus sign.
 */
#include "ride/page/RideGettingFitterContent.h"

#include "foundation/StringTable.h"
#include "ride/page/DeskRideContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarvik {

namespace {

constexpr const char* minus = "\u2212";

// A fall of heart rate written with the minus sign, a rise with the plus sign.
std::string drop(long long fall)
{
    return fall >= 0 ? minus + std::to_string(fall) : "+" + std::to_string(-fall);
}

} // namespace

RideGettingFitterContent::RideGettingFitterContent(const RideRepeats& repeats)
{
    const auto& r = repeats.repeats;
    trailing = localizedText("This workout, last %lld repeats", static_cast<long long>(r.size()));
    // With no repeats just the trailing text is set; the code below needs a first and a last
    // element.
    if (r.empty())
        return;
    const int change = r.front().heartRateBPM - r.back().heartRateBPM;
    // 150 to 141 is a change of 9 and reads "−9"; 140 to 143 is -3 and reads "+3". No change reads
    // "−0".
    number = change < 0 ? "+" + std::to_string(-change) : minus + std::to_string(change);
    since = localizedText("on the same %lld W reps since %@", static_cast<long long>(repeats.targetWatts),
                          DeskRideFormat::day(r.front().date));
    pace = paceLine(repeats);
}

std::vector<RideGettingFitterContent::Dot> RideGettingFitterContent::chart(const RideRepeats& repeats, double width,
                                                                           double height)
{
    const auto& r = repeats.repeats;
    std::vector<Dot> out;
    if (r.empty())
        return out;
    const auto [lo, hi] = std::minmax_element(r.begin(), r.end(),
                                              [](const auto& a, const auto& b) { return a.heartRateBPM < b.heartRateBPM; });
    const double top = hi->heartRateBPM;
    // The minimum span keeps small differences looking small and avoids dividing by zero when all
    // are equal: 3 bpm fill half the plot, and equal rates lie on the top line.
    const double span = std::max(top - lo->heartRateBPM, 6.0);
    // Gaps between dots, at least 1, so that a single repeat doesn't divide by zero and sits at
    // the left inset.
    const double steps = static_cast<double>(std::max<std::size_t>(r.size() - 1, 1));
    for (std::size_t i = 0; i < r.size(); ++i) {
        const bool latest = i + 1 == r.size();
        const double x = (width - 28) * static_cast<double>(i) / steps + 14;
        // The highest rate is at 22 and the lowest at most at height - 26, leaving room above and
        // below. At height 130 with rates 150 and 140 that is 22 and 104.
        const double y = 22 + (height - 26 - 22) * (top - r[i].heartRateBPM) / span;
        out.push_back({{x, y}, r[i].heartRateBPM, latest ? StringTable::lookup("Today") : DeskRideFormat::day(r[i].date), latest});
    }
    return out;
}

double RideGettingFitterContent::chartHeight(RideWidgetSize size)
{
    return size == RideWidgetSize::small ? 90 : 130;
}

std::optional<std::string> RideGettingFitterContent::paceLine(const RideRepeats& repeats)
{
    const auto p = repeats.pace();
    if (!p)
        return std::nullopt;
    const auto& r = repeats.repeats;
    // The day of the repeat before the latest, which is what the latest change is measured from.
    // This needs at least two repeats: size() is unsigned, so the subtraction would wrap below
    // that.
    const std::string day = DeskRideFormat::day(r[r.size() - 2].date);
    // Rounded for the text alone; the comparison further down uses the exact average, so 3.5 is
    // shown as 4 but compared as 3.5.
    const long long before = std::llround(p->before);
    // A heart rate that rose into the latest repeat is said as a rise, not as a negative drop.
    if (p->last < 0)
        return localizedText("Up %lld bpm since %@.", static_cast<long long>(-p->last), day);
    if (p->last == 0)
        return localizedText("Held since %1$@, after %2$@ a repeat before.", day, drop(before));
    // Reached only for a real fall. An average earlier rise is negative and so also lands here:
    // 140, 144, 142 has -4 before and 2 last, which reads as still dropping.
    if (p->before <= static_cast<double>(p->last))
        return localizedText("Still dropping: %1$@ bpm since %2$@.", drop(p->last), day);
    return localizedText("The drop has slowed: %1$@ bpm since %2$@, after %3$@ a repeat before.", drop(p->last), day,
                         drop(before));
}

std::vector<RideGettingFitterContent::Point> RideGettingFitterContent::trendSpark(const RideRepeats& repeats, double width,
                                                                                  double height)
{
    const auto& r = repeats.repeats;
    std::vector<Point> out;
    if (r.empty())
        return out;
    const auto [lo, hi] = std::minmax_element(r.begin(), r.end(),
                                              [](const auto& a, const auto& b) { return a.heartRateBPM < b.heartRateBPM; });
    const double top = hi->heartRateBPM;
    // The same scaling as in chart(), but with a minimum span of 4 bpm and 4-point insets on all
    // sides, so the two shapes can differ for small changes.
    const double span = std::max(top - lo->heartRateBPM, 4.0);
    const double steps = static_cast<double>(std::max<std::size_t>(r.size() - 1, 1));
    for (std::size_t i = 0; i < r.size(); ++i)
        out.push_back({(width - 8) * static_cast<double>(i) / steps + 4, (height - 8) * (top - r[i].heartRateBPM) / span + 4});
    return out;
}

} // namespace tarvik
