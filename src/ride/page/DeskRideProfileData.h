#pragma once

#include "ride/analysis/RideBlock.h"
#include "ride/engine/RideRecord.h"
#include "training/TrainingZoneSet.h"

#include <optional>
#include <utility>
#include <vector>

namespace tarvik {

// The series and scales the ride profile chart plots: smoothed power, heart rate and cadence
// per record, the planned watts, the watts at the top and the heart-rate scale.
struct DeskRideProfileData {
    std::vector<std::optional<double>> power;
    std::vector<std::optional<double>> heartRate;
    std::vector<std::optional<double>> cadence;
    std::vector<std::optional<double>> targets;
    double ceiling = 100;
    std::pair<double, double> heartRateScale {70, 200};
    bool hasHeartRate = false;
    bool hasWatts = false;

    DeskRideProfileData() = default;
    DeskRideProfileData(const std::vector<RideRecord>& records, const std::optional<std::vector<std::optional<int>>>& planned,
                        int smoothing, std::optional<int> ftp);

    // The heart-rate series smoothed over 3 s, as the chart shows it whatever the smoothing.
    static std::vector<std::optional<double>> heartRateSeries(const std::vector<RideRecord>& records);
    // The planned watts: the page's drawn plan, else each record's target.
    static std::vector<std::optional<double>> targetSeries(const std::vector<RideRecord>& records,
                                                           const std::optional<std::vector<std::optional<int>>>& planned);
    // Sets the scales and flags from the four series.
    void rescale(std::optional<int> ftp);

    // Heart rates of the grid lines: every 30 bpm inside the scale.
    std::vector<int> heartRateTicks() const;
    // Seconds of the time labels for a ride of `length` seconds, the length itself last.
    static std::vector<int> timeTicks(int length);

    bool operator==(const DeskRideProfileData&) const = default;
};

// Keeps one chart's series between redraws. A change of smoothing builds only the series it
// smooths (power and cadence) and keeps heart rate and targets; a change of plan or FTP keeps the
// smoothed series. The records are keyed by count and first and last time stamps, never compared
// one by one.
class DeskRideProfileMemo {
public:
    struct Key {
        std::size_t count = 0;
        std::optional<double> first;
        std::optional<double> last;
        int smoothing = 1;
        std::optional<int> ftp;
        std::optional<std::vector<std::optional<int>>> planned;
        bool operator==(const Key&) const = default;
    };

    const DeskRideProfileData& data(const std::vector<RideRecord>& records,
                                    const std::optional<std::vector<std::optional<int>>>& planned, int smoothing,
                                    std::optional<int> ftp);

    // How many series were built since the memo was made, for the tests and the benchmark.
    int seriesBuilt() const { return built; }

private:
    std::optional<Key> key;
    std::optional<DeskRideProfileData> cached;
    int built = 0;
};

// Where the profile chart plots: the plot rectangle inside a chart of `width` × `height`.
struct DeskRidePlotFrame {
    double width = 0;
    double height = 0;
    int length = 0;
    double ceiling = 100;
    std::pair<double, double> heartRate {70, 200};
    double top = 0;
    double bottom = 0;

    double minX() const { return 40; }
    double plotWidth() const;
    double minY() const { return top; }
    double plotHeight() const;
    double maxY() const { return top + plotHeight(); }

    double x(double second) const;
    double y(double watts) const;
    int second(double x) const;
    double yHeartRate(double bpm) const;
};

// The planned watts as columns of 2 points, zone runs and block outlines.
struct RidePlanColumns {
    struct Column {
        int from = 0;
        int to = 0;
        double target = 0;
        bool operator==(const Column&) const = default;
    };
    struct Rect {
        double x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Rect&) const = default;
    };
    struct Point {
        double x = 0, y = 0;
        bool operator==(const Point&) const = default;
    };

    static std::vector<Column> columns(const std::vector<std::optional<double>>& targets, const DeskRidePlotFrame& frame,
                                       std::optional<std::pair<int, int>> range = std::nullopt);
    // Columns over the whole ride joined into runs of one power zone.
    static std::vector<std::pair<int, std::vector<Rect>>> zoneRuns(const std::vector<std::optional<double>>& targets,
                                                                   const DeskRidePlotFrame& frame, const TrainingZoneSet& zones);
    // The power zones the plan's seconds lie in, each once, lowest first: what the legend's plan
    // swatch shows, as the runs are drawn in their zones' colours.
    static std::vector<int> zones(const std::vector<std::optional<double>>& targets, const TrainingZoneSet& zones);
    // The outline of a planned block following its planned watts; the full-height box without.
    static std::vector<Point> outline(const RideBlock& block, const std::vector<std::optional<double>>& targets,
                                      const DeskRidePlotFrame& frame);
};

// The labels of the smoothing choice: "Off"/"off" for 1 s, else "5 s".
struct DeskRideProfileTools {
    static std::string choice(int smoothing);
    static std::string current(int smoothing);
};

} // namespace tarvik
