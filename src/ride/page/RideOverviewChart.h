#pragma once

#include "ride/analysis/RideHeartRateTrace.h"
#include "ride/analysis/RidePowerTrace.h"
#include "ride/engine/RideRecord.h"
#include "training/TrainingZoneSet.h"
#include "training/Workout.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The "Ride profile" chart of a finished ride's overview: power and heart-rate lines, the targets
// as zone-coloured blocks, the FTP line and the readings under the pointer. The records are
// re-timed to one per second, so pauses leave no hole in time; recorded targets win over the plan.
struct RideOverviewChart {
    struct Point {
        double x = 0;
        double y = 0;
        bool operator==(const Point&) const = default;
    };
    using Line = std::vector<Point>;
    struct Block {
        double left = 0;
        double right = 0;
        double top = 0;
        int zone = 0;
        bool operator==(const Block&) const = default;
    };
    // One readout entry; `tint` is "power", "heartRate", "cadence" or "zone" with `zone`.
    struct Item {
        std::string label;
        std::string value;
        std::string tint;
        int zone = 0;
        bool operator==(const Item&) const = default;
    };
    struct Drawing {
        std::vector<Block> blocks;
        std::optional<double> ftpY;
        std::vector<Line> heartRate;
        std::vector<Line> power;
    };

    // What the readout and the targets read of each re-timed second; the chart keeps no whole
    // records, so a week-long ride's overview does not hold a copy of its rows.
    struct Second {
        double elapsed = 0;
        std::optional<int> targetWatts;
        std::optional<double> cadenceRPM;
    };
    std::vector<Second> seconds;
    TrainingZoneSet zones;
    std::optional<Workout> plan;
    RidePowerTrace power;
    RideHeartRateTrace heartRate;
    double total = 1;
    double ftp = 0;
    double peakTarget = 0;
    double ceiling = 100;
    double heartRateSpan = 30;

    RideOverviewChart(const std::vector<RideRecord>& records, TrainingZoneSet zones, std::optional<Workout> plan);

    bool hasTraces() const { return !power.runs.empty() || !heartRate.runs.empty(); }
    std::vector<std::optional<double>> targets(int slices) const;
    double powerY(double watts, double height) const;
    double heartRateY(double bpm, double height) const;
    // The zone of a target: the first boundary above it, else the open top zone.
    int zoneOf(double watts) const;
    // What the canvas draws at that size and display scale.
    Drawing draw(double width, double height, double scale) const;
    // The ride time under a pointer at x, clamped to the ride.
    double timeAt(double x, double width) const;
    // Where the dots under the pointer sit: power first, then heart rate, each when found.
    std::vector<std::pair<std::string, double>> dots(double t, double height) const;
    std::vector<Item> readout(double t) const;
    // "0:00", the half and the whole of the ride.
    std::vector<std::string> axis() const;
    std::string accessibilityLabel() const;
};

} // namespace tarvik
