#pragma once

#include "ride/analysis/RideRepeats.h"
#include "ride/analysis/RideWidget.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// What the getting-fitter widget shows for the repeats of a workout: the change of heart rate
// on the same watts since the first repeat, the chart of the repeats, and whether the drop goes
// on; and the trend spark that the debrief shows on the card of a trend claim.
struct RideGettingFitterContent {
    struct Point {
        double x = 0, y = 0;
        bool operator==(const Point&) const = default;
    };
    // One repeat in the chart: its point, value, date label and whether it is the ride on the page.
    struct Dot {
        Point at;
        int bpm = 0;
        std::string label; // "Today" for the latest, else the day
        bool latest = false;
        bool operator==(const Dot&) const = default;
    };

    std::string trailing;            // "This workout, last 4 repeats"
    std::string number;              // "−9" when heart rate fell, "+3" when it rose
    std::string since;               // "on the same 200 W reps since 5 Mar"
    std::optional<std::string> pace; // with three repeats or more

    explicit RideGettingFitterContent(const RideRepeats& repeats);

    // The chart's points in a space width × height: the plot between y = 22 and height − 26,
    // heart-rate spans under 6 bpm not stretched to the full height.
    static std::vector<Dot> chart(const RideRepeats& repeats, double width, double height);
    // 90 pt for a small widget, 130 pt for every other size.
    static double chartHeight(RideWidgetSize size);
    // Whether the latest drop keeps up with the earlier ones; absent below three repeats.
    static std::optional<std::string> paceLine(const RideRepeats& repeats);
    // The points of the trend spark in width × height, 4 pt inset, spans under 4 bpm kept.
    static std::vector<Point> trendSpark(const RideRepeats& repeats, double width, double height);
};

} // namespace tarvik
