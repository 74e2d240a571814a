#include "diagnostics/SignalWatch.h"

#include "foundation/EnumTable.h"
#include "foundation/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

std::optional<double> value(SignalWatch::Metric metric, const TrainerSample& sample)
{
    switch (metric) {
    case SignalWatch::Metric::power:
        return sample.powerWatts ? std::optional<double>(*sample.powerWatts) : std::nullopt;
    case SignalWatch::Metric::cadence:
        return sample.cadenceRPM;
    case SignalWatch::Metric::heartRate:
        return sample.heartRateBPM ? std::optional<double>(*sample.heartRateBPM) : std::nullopt;
    case SignalWatch::Metric::speed:
        return sample.trainerSpeedKPH ? sample.trainerSpeedKPH : sample.speedKPH;
    }
    return std::nullopt;
}

std::string seconds(double value) { return formatText("%.1f", std::max(0.0, value)) + "s"; }

constexpr EnumTable<SignalWatch::Metric, 4> rawValues {{{
    {SignalWatch::Metric::power, "power"},
    {SignalWatch::Metric::cadence, "cadence"},
    {SignalWatch::Metric::heartRate, "heartRate"},
    {SignalWatch::Metric::speed, "speed"},
}}};

} // namespace

std::string_view toString(SignalWatch::Metric metric)
{
    return rawValues.toString(metric);
}

std::vector<std::string> SignalWatch::receive(const TrainerSample& sample, Date at)
{
    latestSample = sample;
    std::vector<std::string> lines;
    for (const Metric metric : metrics) {
        const auto reading = value(metric, sample);
        if (!reading)
            continue;
        // A power reading measured before it arrived keeps its measurement time.
        const Date time = metric == Metric::power && sample.powerMeasuredAt ? std::min(at, *sample.powerMeasuredAt) : at;
        const auto found = flows.find(metric);
        if (found != flows.end()) {
            const Flow& flow = found->second;
            if (!flow.silentSince) {
                if (time < flow.lastAt)
                    continue;
            } else {
                if (time <= *flow.silentSince)
                    continue;
                startTicks(lines);
                lines.push_back(std::string(toString(metric)) + " resumed after " + seconds(time.secondsSince(flow.lastAt)));
            }
        }
        flows[metric] = Flow {time, *reading, std::nullopt};
    }
    return lines;
}

std::vector<std::string> SignalWatch::tick(Date at, bool linked)
{
    if (!linked) {
        flows.clear();
        recentTicks.clear();
        ticksLeft = 0;
        unpoweredSince.reset();
        unpoweredLogged = false;
        return {};
    }
    std::vector<std::string> lines;
    for (const Metric metric : metrics) {
        const auto found = flows.find(metric);
        if (found == flows.end() || found->second.silentSince)
            continue;
        const double elapsed = at.secondsSince(found->second.lastAt);
        if (elapsed < 3.0)
            continue;
        if (found->second.lastValue != 0) {
            found->second.silentSince = at;
            startTicks(lines);
            lines.push_back(std::string(toString(metric)) + " silent " + seconds(elapsed) + " while connected");
        } else {
            // A metric that stopped at zero (the rider stopped) is no dropout.
            flows.erase(found);
        }
    }
    pedalling(at, lines);
    const std::string compact = compactTick();
    if (ticksLeft <= 0) {
        recentTicks.push_back(compact);
        if (recentTicks.size() > 4)
            recentTicks.erase(recentTicks.begin(), recentTicks.end() - 4);
    } else {
        const int before = ticksLeft--;
        lines.push_back("tick t+" + std::to_string(7 - before) + " " + compact);
    }
    return lines;
}

void SignalWatch::startTicks(std::vector<std::string>& lines)
{
    if (ticksLeft == 0) {
        std::size_t n = recentTicks.size();
        for (const auto& buffered : recentTicks)
            lines.push_back("tick t-" + std::to_string(n--) + " " + buffered);
        recentTicks.clear();
    }
    ticksLeft = 6;
}

void SignalWatch::pedalling(Date at, std::vector<std::string>& lines)
{
    const auto live = [this](Metric metric) {
        const auto found = flows.find(metric);
        return found != flows.end() && !found->second.silentSince;
    };
    const double cadence = live(Metric::cadence) && latestSample.cadenceRPM ? *latestSample.cadenceRPM : 0;
    const std::optional<double> power = live(Metric::power) && latestSample.powerWatts
                                            ? std::optional<double>(*latestSample.powerWatts)
                                            : std::nullopt;
    if (cadence >= 20 && (!power || *power == 0)) {
        if (!unpoweredSince)
            unpoweredSince = at;
        if (!unpoweredLogged && at.secondsSince(*unpoweredSince) >= 3.0) {
            unpoweredLogged = true;
            startTicks(lines);
            lines.push_back("pedalling without power cadence=" + std::to_string(static_cast<long long>(cadence)) + " power=" + (power ? std::to_string(static_cast<long long>(*power)) + "W" : std::string("none")));
        }
    } else if (unpoweredSince) {
        if (unpoweredLogged)
            lines.push_back("pedalling without power ended after " + seconds(at.secondsSince(*unpoweredSince)));
        unpoweredSince.reset();
        unpoweredLogged = false;
    }
}

std::string SignalWatch::compactTick() const
{
    static constexpr const char* labels[] = {"p", "c", "hr", "v"};
    std::string text;
    for (std::size_t i = 0; i < 4; ++i) {
        const Metric metric = metrics[i];
        if (i > 0)
            text += ' ';
        text += labels[i];
        const auto found = flows.find(metric);
        const auto reading = value(metric, latestSample);
        if ((found == flows.end() || !found->second.silentSince) && reading) {
            text += '=';
            text += metric == Metric::speed ? formatText("%.1f", *reading) : std::to_string(std::lround(*reading));
        } else {
            text += "=-";
        }
    }
    return text;
}

} // namespace tarvik
