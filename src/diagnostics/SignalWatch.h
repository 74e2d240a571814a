#pragma once

#include "devices/TrainerSample.h"
#include "foundation/Date.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The detection state of the signal watch: which metric went silent or came back, whether the
// rider pedals without power, and the compact once-per-second snapshots around each such event
// (the last four before it, the next six after it). Turns samples and ticks into support-log
// lines; performs no input or output of its own. Lines starting "tick " belong to the tick area,
// the others to the sensor area.
class SignalWatch {
    friend struct SignalWatchInternals;

public:
    enum class Metric { power, cadence, heartRate, speed };
    static constexpr Metric metrics[] = {Metric::power, Metric::cadence, Metric::heartRate, Metric::speed};

    // Takes a sample received at `at`; returns the lines to log (often none).
    std::vector<std::string> receive(const TrainerSample& sample, Date at);
    // One tick at `at`; `linked` tells whether any trainer or sensor is linked.
    std::vector<std::string> tick(Date at, bool linked);

    const TrainerSample& latest() const { return latestSample; }

private:
    struct Flow {
        Date lastAt;
        double lastValue = 0;
        std::optional<Date> silentSince;
    };

    void startTicks(std::vector<std::string>& lines);
    void pedalling(Date at, std::vector<std::string>& lines);
    std::string compactTick() const;

    std::map<Metric, Flow> flows;
    TrainerSample latestSample;
    std::vector<std::string> recentTicks;
    int ticksLeft = 0;
    std::optional<Date> unpoweredSince;
    bool unpoweredLogged = false;
};

std::string_view toString(SignalWatch::Metric metric);

} // namespace tarvik
