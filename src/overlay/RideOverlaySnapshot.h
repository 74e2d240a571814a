#pragma once

#include "design/VelmoraMetricKind.h"
#include "overlay/RideOverlayRecords.h"
#include "ride/engine/RideRecord.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvik {

// Everything the ride overlay and the tray item show of the ride in progress at one instant.
// A plain value built afresh at every poll; two snapshots are equal when every field is.
struct RideOverlaySnapshot {
    struct Step {
        std::string label;
        std::optional<int> watts; // absent for a free-ride step
        std::optional<int> percent;
        double duration = 0;
        std::optional<int> zone;

        // "Free ride" or "250 W".
        std::string targetLabel() const;
        friend bool operator==(const Step&, const Step&) = default;
    };
    struct Bar {
        double start = 0;
        double end = 0;
        std::optional<double> low; // FTP fractions at the step's start and end
        std::optional<double> high;
        std::optional<int> zone;
        friend bool operator==(const Bar&, const Bar&) = default;
    };
    // The recorded seconds, shared between the snapshots of a ride so a poll neither copies nor
    // compares the whole ride.
    using Records = RideOverlayRecords;

    std::string name;
    std::optional<int> power;
    std::optional<int> target;
    std::optional<int> targetPercent;
    std::optional<int> heartRate;
    std::optional<int> cadence;
    std::string interval;
    double remaining = 0;
    double progress = 0;
    bool paused = false;
    bool disconnected = false;
    std::optional<std::string> cue;
    std::optional<std::string> warning;
    double elapsed = 0; // the ride's place in the plan
    double ridden = 0;  // the time ridden, which the ride clock shows
    double total = 0;
    int ftp = 1;
    int stepIndex = 1;
    int stepCount = 1;
    double stepDuration = 0;
    std::optional<int> zone;
    std::optional<Step> next;
    std::vector<Bar> profile;
    Records records;
    bool openEnded = false;

    std::span<const RideRecord> recordList() const { return records.rows(); }

    // "212" or "—".
    std::string powerText() const;
    std::string powerSpoken() const;
    std::string timerSpoken() const;
    std::string stepCountSpoken() const;
    std::string rideLeftText() const;
    std::string rideLeftSpoken() const;
    // "Riding at 212 W", or the status words while paused or disconnected.
    std::string statusTitle() const;
    // The top of the profile chart as an FTP fraction: at least 1.3, above every bar and above
    // the highest recorded power.
    double chartCeiling(int maximumWatts) const;
    // What changed since `previous` that the rider should hear about: status, warning or cue.
    std::optional<std::string> announcement(const RideOverlaySnapshot& previous) const;
    // "Heart rate, 140 bpm", "Power, — W".
    static std::string sensorSpoken(VelmoraMetricKind kind, std::optional<int> value);
    // A reading in digits, or "—".
    static std::string valueText(std::optional<int> value);

    friend bool operator==(const RideOverlaySnapshot& a, const RideOverlaySnapshot& b);
};

} // namespace tarvik
