#pragma once

#include "ride/analysis/RideCurvePoint.h"
#include "ride/analysis/RideHeartRateRecovery.h"
#include "ride/analysis/RideStep.h"
#include "ride/engine/RideRecord.h"

#include <array>
#include <optional>
#include <vector>

namespace tarvik {

// The best average power of one peak duration in a ride, and where its window starts.
struct RidePeakEffort {
    int seconds = 0;
    int watts = 0; // rounded
    int start = 0;

    bool operator==(const RidePeakEffort&) const = default;
};

// Everything the ride page shows of one finished ride, computed once from its records with an
// FTP and a weight. A figure that the records cannot give is absent, never 0.
struct RideAnalysis {
    static constexpr std::array<int, 9> peakDurations {5, 15, 30, 60, 120, 300, 600, 1200, 3600};

    std::vector<RideStep> steps;
    std::vector<RidePeakEffort> peakEfforts;
    std::vector<RideCurvePoint> powerCurve;
    std::optional<int> averagePowerWatts;
    std::optional<int> normalizedPowerWatts;
    std::optional<double> intensity;
    std::optional<int> energyKilojoules;
    std::optional<int> averageCadenceRPM;
    std::optional<int> maxCadenceRPM;
    std::optional<int> coastingSeconds;
    std::optional<int> secondsAboveFTP;
    std::optional<double> averageSpeedKPH;
    std::optional<int> maxHeartRateBPM;
    std::optional<int> ascentMeters;
    std::optional<double> variabilityIndex;
    std::optional<double> efficiencyFactor;
    std::optional<double> decoupling;
    std::optional<double> wattsPerKilo;
    std::optional<double> weightKG;
    std::optional<int> ftp;
    bool endedInInterval = false;
    std::vector<RideHeartRateRecovery> recoveries;

    RideAnalysis() = default;
    RideAnalysis(const std::vector<RideRecord>& records, std::optional<int> ftp, std::optional<double> weightKG);

    // The work steps, in order.
    std::vector<RideStep> intervals() const;
    // How many intervals were ridden within 5 % of their target.
    int intervalsOnTarget() const;
    // The time-weighted share of the interval targets that was delivered.
    std::optional<double> planShare() const;

    // The mean of a list; absent when it is empty.
    static std::optional<double> mean(const std::vector<int>& values);
    static std::optional<double> mean(const std::vector<double>& values);

    bool operator==(const RideAnalysis&) const = default;
};

} // namespace tarvik
