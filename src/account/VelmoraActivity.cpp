/*
 * Turns a backend activity into the app's history row and, when streams exist, into a ride with
 * one record per time sample. completedRide builds on summary and takes the same start time, so
 * the row and its records agree. Missing numbers mostly stay absent, while duration and distance
 * fall back to 0.
 */
#include "account/VelmoraActivity.h"

#include "training/InternetDate.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace tarvik {

namespace {

// Rounded to the nearest whole number, halves away from zero; none when the value cannot be a
// whole number of the target type.
std::optional<int> rounded(std::optional<double> value)
{
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    const double r = std::round(*value);
    // Checked before the cast, because converting a double outside the range of int is undefined.
    if (r < double(std::numeric_limits<int>::min()) || r > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(r);
}

// A stream that ends early reads like one with nulls at its end, so callers can index by time
// alone.
std::optional<double> element(const std::optional<std::vector<std::optional<double>>>& values, std::size_t i)
{
    if (!values || i >= values->size())
        return std::nullopt;
    return (*values)[i];
}

} // namespace

Date VelmoraActivity::distantPast()
{
    using namespace std::chrono;
    const sys_days day = year(1) / January / 1;
    return Date::fromUnix(double(day.time_since_epoch().count()) * 86400.0);
}

Date VelmoraActivity::startTime() const
{
    // Presence decides, not readability: an unreadable startedAt does not fall back to createdAt.
    const auto& text = startedAt ? startedAt : createdAt;
    if (!text)
        return distantPast();
    return InternetDate::parse(*text).value_or(distantPast());
}

RideSummary VelmoraActivity::summary() const
{
    RideSummary s;
    s.id = id;
    s.name = name && !name->empty() ? *name : "Ride"; // default name of a ride without a name
    s.startTime = startTime();
    s.duration = movingTimeS.value_or(elapsedTimeS.value_or(0));
    s.averagePowerWatts = rounded(avgPower);
    if (streams && streams->power) {
        // Starts empty rather than at 0, so a power stream of nulls gives no maximum.
        std::optional<double> highest;
        for (const auto& watts : *streams->power) {
            if (watts)
                highest = std::max(highest.value_or(*watts), *watts);
        }
        s.maxPowerWatts = rounded(highest);
    }
    s.averageHeartRateBPM = rounded(avgHr);
    s.distanceKM = distanceM.value_or(0) / 1000;
    s.tss = tss;
    if (ride && ride->workoutId)
        s.workoutID = ride->workoutId;
    else if (ride && ride->eventId)
        s.workoutID = "event:" + *ride->eventId;
    // The range is checked on the 64-bit value, which makes the narrowing to int lossless; 701
    // gives no FTP.
    if (ftpWatts && *ftpWatts >= 20 && *ftpWatts <= 700)
        s.ftp = static_cast<int>(*ftpWatts);
    if (card)
        s.plannedBlocks = card->targets;
    s.banded = ride && ride->banded.value_or(false);
    return s;
}

CompletedRide VelmoraActivity::completedRide() const
{
    CompletedRide result {summary(), {}};
    if (!streams)
        return result;
    const Date start = startTime();
    const auto& time = streams->timeS;
    result.records.reserve(time.size());
    for (std::size_t i = 0; i < time.size(); ++i) {
        RideRecord r;
        r.timestamp = start.addingSeconds(time[i]);
        r.elapsed = time[i];
        r.sample.powerWatts = rounded(element(streams->power, i));
        r.sample.heartRateBPM = rounded(element(streams->heartrate, i));
        r.sample.cadenceRPM = element(streams->cadence, i);
        // Speed needs an earlier sample, so the first record has none.
        if (i >= 1) {
            const auto now = element(streams->distanceM, i);
            const auto before = element(streams->distanceM, i - 1);
            // Equal times would divide by zero and falling times would turn the sign. 10 m in 1 s
            // is 10 m/s, times 3.6 is 36 km/h.
            if (now && before && time[i] > time[i - 1])
                r.sample.speedKPH = (*now - *before) / (time[i] - time[i - 1]) * 3.6;
        }
        result.records.push_back(r);
    }
    return result;
}

} // namespace tarvik
