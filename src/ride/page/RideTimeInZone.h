#pragma once

#include "ride/analysis/RideSeries.h"
#include "ride/page/DeskRideContext.h"
#include "training/TrainingZoneSet.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The time-in-zone widget: one stacked bar per quantity (power, and heart rate with its zones),
// its visible zones (a share of at least half a percent), their widths, labels and hover cards.
struct RideTimeInZone {
    struct Segment {
        int zone = 0;
        double share = 0;
        double width = 0;
        double x = 0; // left edge within the bar
        bool chip = false;
        bool percent = false;
        std::string chipText;    // "Z2"
        std::string percentText; // "38%"
        std::string key;         // "Power#1"
    };
    struct Card {
        bool power = true;
        int zone = 0;
        std::string chip;
        std::optional<std::string> name; // power zones only
        std::string range;
        std::string line; // "38% of the ride, 22:48"
        double left = 0;  // within the bar
    };
    struct Bar {
        std::string title;
        TrainingZoneSet zones;
        std::string unit;
        std::vector<RideSecondRange> runs(const std::vector<RideRecord>& records, int zone) const;
        std::vector<double> values;
        bool heartRate = false;
        std::vector<double> shares;

        std::vector<Segment> segments(double width) const;
        std::optional<Card> card(const std::string& key, double width) const;
        std::string accessibility() const;
    };

    RideWidgetSize size = RideWidgetSize::medium;
    std::optional<std::string> caption;
    std::vector<Bar> bars;

    RideTimeInZone(const DeskRideContext& ctx, const RideWidget& widget, std::optional<int> columns);
};

} // namespace tarvik
