#pragma once

#include "ride/analysis/RideCurvePoint.h"
#include "ride/engine/RideRecord.h"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace tarvik {

struct TrainingZoneSet;

// A half-open range of ride seconds [start, end); record i is second i.
struct RideSecondRange {
    int start = 0;
    int end = 0;

    int length() const { return end - start; }
    bool operator==(const RideSecondRange&) const = default;
};

// One dot of the power against heart-rate scatter: the window from `second` on.
struct RideScatterPoint {
    int second = 0;
    double watts = 0;
    double bpm = 0;

    bool operator==(const RideScatterPoint&) const = default;
};

// The earliest window of a length with the highest sum, and its mean.
struct RideBestWindow {
    int start = 0;
    double watts = 0;

    bool operator==(const RideBestWindow&) const = default;
};

// The low-level computations over a ride's per-second records that every analysis uses. Pure
// functions; a quantity that cannot be computed is absent, never 0.
struct RideSeries {
    // Window lengths of the power-duration curve, in seconds.
    static constexpr std::array<int, 28> curveDurations {1, 2, 3, 5, 8, 10, 15, 20, 30, 45,
                                                         60, 90, 120, 180, 240, 300, 360, 480, 600, 720,
                                                         900, 1200, 1500, 1800, 2400, 3600, 5400, 7200};

    // One value per record; absent where the sample has none. A cadence below 1 rpm (coasting)
    // or not a number is absent too.
    static std::vector<std::optional<double>> power(const std::vector<RideRecord>& records);
    static std::vector<std::optional<double>> heartRate(const std::vector<RideRecord>& records);
    static std::vector<std::optional<double>> cadence(const std::vector<RideRecord>& records);

    // The centred moving mean of the present values in a window (cut, not shifted, at the ends;
    // an even window reaches one second further back than forward); absent inputs stay absent.
    // Windows below 2 return the series unchanged.
    static std::vector<std::optional<double>> smoothed(const std::vector<std::optional<double>>& series, int window);

    // The low and high value after cutting the fraction `tail` (clamped into [0, 0.5)) of the
    // sorted values at each end; absent for an empty list.
    static std::optional<std::pair<double, double>> span(std::vector<double> values, double tail);

    // One dot per full window of `step` seconds that has power and heart rate. A step below 1
    // gives no dots.
    static std::vector<RideScatterPoint> scatter(const std::vector<RideRecord>& records, int step);

    // The runs of seconds whose power (or heart rate) lies in the 0-based zone, gaps of up to 10 s
    // bridged.
    static std::vector<RideSecondRange> zoneRuns(const std::vector<RideRecord>& records, const TrainingZoneSet& zones,
                                                 int zone, bool heartRate);

    // The earliest window of `seconds` values with the highest sum; (0, 0) when it does not fit.
    static RideBestWindow bestWindow(const std::vector<int>& watts, int seconds);

    // The best average power over each curve duration that fits the ride (the best window of
    // that many seconds); empty without power.
    static std::vector<RideCurvePoint> powerCurve(const std::vector<RideRecord>& records);

    // The running sums of the watts (absent power as 0): prefix[i] is the sum of the first i
    // seconds. One array serves the curve and the peak efforts of an analysis. Doubles hold these
    // whole sums exactly (below 2^53) and let the sliding maxima run in vector registers.
    static std::vector<double> wattPrefix(const std::vector<RideRecord>& records);
    // The highest sum of `seconds` consecutive values, from the running sums; 0 when it does not fit.
    static double bestSum(const std::vector<double>& prefix, std::size_t seconds);
    // The curve from the running sums of a ride that has power.
    static std::vector<RideCurvePoint> curveFromPrefix(const std::vector<double>& prefix);
};

} // namespace tarvik
