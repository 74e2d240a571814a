#pragma once

#include "ride/page/DeskRideContext.h"
#include "ride/page/RideChartTick.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The distribution of power, heart rate or cadence over a ride in bins of 10 W, 5 bpm or 5 rpm,
// with the seconds of the selected stretch counted beside the whole ride.
struct RideHistogram {
    bool heartRate = false;
    bool cadence = false;
    std::vector<std::optional<double>> series;
    std::optional<TrainingZoneSet> zones;
    int step = 10;
    std::string unit = "W";
    int floor = 0;
    int bins = 1;
    std::vector<int> whole;
    std::optional<std::vector<int>> part;
    // With zones: the seconds of each bin in each zone, counted by each second's own value as the
    // zone totals count them, so a band that straddles a zone edge splits where its seconds lie.
    std::vector<std::vector<int>> wholeZones;
    std::optional<std::vector<std::vector<int>>> partZones;
    std::string caption;

    RideHistogram(const DeskRideContext& ctx, RideWidgetKind kind, std::vector<std::optional<double>> series,
                  std::optional<RideSecondRange> selection);

    // A new selection counts only its own seconds again; the bins of the whole ride stay.
    void select(std::optional<RideSecondRange> selection);

    std::optional<int> bin(double x, const RideChartPlot& plot) const;
    std::vector<RideChartTick> xTicks(const RideChartPlot& plot) const;
    // The seconds at the top of the y axis: at least three minutes, a multiple of three.
    double top() const;
    std::vector<RideChartTick> yTicks(const RideChartPlot& plot) const;
    std::string range(int bin) const;
    std::vector<RideSecondRange> runs(int bin) const;
    // The zone that holds most of the bin's seconds (the lower on a tie); for a bin without any,
    // the zone of the band's middle. Needs zones.
    int zoneOf(int bin) const;

private:
    struct Counts {
        std::vector<int> bins;
        std::vector<std::vector<int>> zones;
    };
    Counts count(std::size_t from, std::size_t to) const;
};

// A chart's per-second series kept between redraws, keyed by the ride (count and first time
// stamp) and the widget kind.
class DeskRideSeriesMemo {
public:
    template<class Make>
    const std::vector<std::optional<double>>& series(const std::vector<RideRecord>& records, RideWidgetKind kind, Make&& make)
    {
        const std::optional<double> first = records.empty() ? std::nullopt
                                                            : std::optional<double>(records.front().timestamp.secondsSinceReferenceDate());
        if (!(key && key->count == records.size() && key->first == first && key->kind == kind)) {
            cached = make(records);
            key = Key {records.size(), first, kind};
            ++builds;
        }
        return cached;
    }
    int built() const { return builds; }

private:
    struct Key {
        std::size_t count = 0;
        std::optional<double> first;
        RideWidgetKind kind = RideWidgetKind::powerDistribution;
    };
    std::optional<Key> key;
    std::vector<std::optional<double>> cached;
    int builds = 0;
};

} // namespace tarvik
