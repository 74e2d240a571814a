/*
 * Turns the values of one snapshot into the texts shown and spoken, the chart's upper limit and
 * the next announcement. The text methods go through valueText, so a missing reading becomes a
 * dash in each of them. Nothing here changes the snapshot; announcement and equality compare it
 * with another one, which lets a caller tell what is new between two polls.
 */
#include "overlay/RideOverlaySnapshot.h"

#include "ride/analysis/RideClockTime.h"
#include "ride/hud/RideStatusWords.h"

#include <algorithm>
#include <string_view>

namespace tarvik {

namespace {

const std::string dash = "\u2014";

std::string digits(int value)
{
    return std::to_string(value);
}

} // namespace

std::string RideOverlaySnapshot::Step::targetLabel() const
{
    return watts ? digits(*watts) + " W" : std::string("Free ride");
}

std::string RideOverlaySnapshot::valueText(std::optional<int> value)
{
    return value ? digits(*value) : dash;
}

std::string RideOverlaySnapshot::powerText() const
{
    return valueText(power);
}

std::string RideOverlaySnapshot::powerSpoken() const
{
    // Power and target are independent: with a target but no reading this gives "Power, — of 200
    // watts".
    if (!target)
        return "Power, " + powerText() + " watts";
    return "Power, " + powerText() + " of " + digits(*target) + " watts";
}

std::string RideOverlaySnapshot::timerSpoken() const
{
    // An open-ended ride counts up the time ridden, not the place in the plan, and the two differ
    // once a step is skipped.
    if (openEnded)
        return "Elapsed, " + rideClockTime(ridden);
    return "Step remaining, " + rideClockTime(remaining);
}

std::string RideOverlaySnapshot::stepCountSpoken() const
{
    return "Step " + digits(stepIndex) + " of " + digits(stepCount);
}

std::string RideOverlaySnapshot::rideLeftText() const
{
    // Uses the place in the plan: 1200 - 310 = 890 s gives "14:50 left". Past the end the
    // difference is negative and is held at zero.
    return rideClockTime(std::max(total - elapsed, 0.0)) + " left";
}

std::string RideOverlaySnapshot::rideLeftSpoken() const
{
    return "Ride time left, " + rideClockTime(std::max(total - elapsed, 0.0));
}

std::string RideOverlaySnapshot::statusTitle() const
{
    if (disconnected || paused)
        return RideStatusWords::text(disconnected, paused);
    return "Riding at " + powerText() + " W";
}

double RideOverlaySnapshot::chartCeiling(int maximumWatts) const
{
    double peak = 1.3;
    if (!profile.empty()) {
        // Bars may start from zero because the 1.3 floor is applied again in the return. A bar end
        // without a power counts as 0.
        peak = 0;
        for (const Bar& bar : profile)
            peak = std::max({peak, bar.low.value_or(0.0), bar.high.value_or(0.0)});
    }
    // Leaves 6 % of headroom above the highest power: 300 W at an FTP of 200 gives 1.5 * 1.06 =
    // 1.59. An FTP of zero or less is taken as 1 to avoid dividing by it.
    const double live = maximumWatts / static_cast<double>(ftp > 0 ? ftp : 1) * 1.06;
    return std::max({1.3, peak, live});
}

std::optional<std::string> RideOverlaySnapshot::announcement(const RideOverlaySnapshot& previous) const
{
    // One call gives at most one text, so a status change hides a warning or cue that arrives with
    // it. A warning or cue that merely disappears says nothing.
    if (disconnected != previous.disconnected || paused != previous.paused)
        return RideStatusWords::text(disconnected, paused);
    if (warning && warning != previous.warning)
        return warning;
    if (cue && cue != previous.cue)
        return cue;
    return std::nullopt;
}

std::string RideOverlaySnapshot::sensorSpoken(VelmoraMetricKind kind, std::optional<int> value)
{
    const auto kindUnit = unit(kind);
    // A kind without a unit leaves a trailing space, as in "Duration, 5 ".
    return std::string(title(kind)) + ", " + valueText(value) + " " + std::string(kindUnit.value_or(std::string_view()));
}

// The fields are listed by hand, so a new field must be added here or snapshots differing only in
// it compare equal. The records come last, after the cheaper fields have had the chance to differ.
bool operator==(const RideOverlaySnapshot& a, const RideOverlaySnapshot& b)
{
    return a.name == b.name && a.power == b.power && a.target == b.target && a.targetPercent == b.targetPercent && a.heartRate == b.heartRate && a.cadence == b.cadence && a.interval == b.interval && a.remaining == b.remaining && a.progress == b.progress && a.paused == b.paused && a.disconnected == b.disconnected && a.cue == b.cue && a.warning == b.warning && a.elapsed == b.elapsed && a.ridden == b.ridden && a.total == b.total && a.ftp == b.ftp && a.stepIndex == b.stepIndex && a.stepCount == b.stepCount && a.stepDuration == b.stepDuration && a.zone == b.zone && a.next == b.next && a.profile == b.profile && a.openEnded == b.openEnded && a.records == b.records;
}

} // namespace tarvik
