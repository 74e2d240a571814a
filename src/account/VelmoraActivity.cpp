#include "account/VelmoraActivity.h"

#include <algorithm>
#include <charconv>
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
    if (r < double(std::numeric_limits<int>::min()) || r > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(r);
}

std::optional<double> element(const std::optional<std::vector<std::optional<double>>>& values, std::size_t i)
{
    if (!values || i >= values->size())
        return std::nullopt;
    return (*values)[i];
}

bool digits(const std::string& text, std::size_t at, std::size_t count, int* out)
{
    if (at + count > text.size())
        return false;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    *out = value;
    return true;
}

} // namespace

Date VelmoraActivity::distantPast()
{
    using namespace std::chrono;
    const sys_days day = year(1) / January / 1;
    return Date::fromUnix(double(day.time_since_epoch().count()) * 86400.0);
}

std::optional<Date> VelmoraActivity::parseInternetDate(const std::string& text)
{
    // YYYY-MM-DDTHH:MM:SS[.fraction](Z|±HH:MM)
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!digits(text, 0, 4, &y) || text.size() < 20 || text[4] != '-' || !digits(text, 5, 2, &mo) || text[7] != '-'
        || !digits(text, 8, 2, &d) || (text[10] != 'T' && text[10] != 't') || !digits(text, 11, 2, &h)
        || text[13] != ':' || !digits(text, 14, 2, &mi) || text[16] != ':' || !digits(text, 17, 2, &s))
        return std::nullopt;
    std::size_t at = 19;
    double fraction = 0;
    if (text[at] == '.') {
        std::size_t end = at + 1;
        double scale = 0.1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
            fraction += (text[end] - '0') * scale;
            scale /= 10;
            ++end;
        }
        if (end == at + 1)
            return std::nullopt;
        at = end;
    }
    if (at >= text.size())
        return std::nullopt;
    int offset = 0;
    if (text[at] == 'Z' || text[at] == 'z') {
        if (at + 1 != text.size())
            return std::nullopt;
    } else if (text[at] == '+' || text[at] == '-') {
        int oh = 0, om = 0;
        if (text.size() != at + 6 || !digits(text, at + 1, 2, &oh) || text[at + 3] != ':' || !digits(text, at + 4, 2, &om)
            || oh > 23 || om > 59)
            return std::nullopt;
        offset = (oh * 60 + om) * 60 * (text[at] == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day date {year(y), month(unsigned(mo)), day(unsigned(d))};
    if (!date.ok() || h > 23 || mi > 59 || s > 60)
        return std::nullopt;
    const double days = double(sys_days(date).time_since_epoch().count());
    return Date::fromUnix(days * 86400.0 + h * 3600.0 + mi * 60.0 + s + fraction - offset);
}

Date VelmoraActivity::startTime() const
{
    const auto& text = startedAt ? startedAt : createdAt;
    if (!text)
        return distantPast();
    return parseInternetDate(*text).value_or(distantPast());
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
        if (i >= 1) {
            const auto now = element(streams->distanceM, i);
            const auto before = element(streams->distanceM, i - 1);
            if (now && before && time[i] > time[i - 1])
                r.sample.speedKPH = (*now - *before) / (time[i] - time[i - 1]) * 3.6;
        }
        result.records.push_back(r);
    }
    return result;
}

} // namespace tarvik
