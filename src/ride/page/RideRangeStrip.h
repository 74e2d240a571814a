#pragma once

#include "ride/page/DeskRideContext.h"
#include "ride/page/RidePageInk.h"
#include "ride/page/RidePageSelection.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The row of numbers under the profile chart: the whole ride, or the page's selection, with its
// name, time span and up to ten statistics.
struct RideRangeStrip {
    struct Cell {
        std::string title;
        std::string value;
        std::optional<std::string> unit;
        std::optional<RidePageInk> ink;
        int rank = 0; // 0 main, 1 secondary
        bool operator==(const Cell&) const = default;
    };

    bool whole = true;
    RideSecondRange range;
    std::string eyebrow;
    std::string title;
    std::string span;
    std::vector<Cell> cells;

    RideRangeStrip(const DeskRideContext& ctx, const std::optional<RidePageSelection>& selection, bool picksBlocks);

    // The cells that fit a strip of `width` points: secondary cells go first.
    std::vector<Cell> shown(double width) const;

    bool operator==(const RideRangeStrip&) const = default;
};

// The power line of a step card between a floor and a top that leave room for its target.
struct RideStepSpark {
    struct Point {
        double x = 0, y = 0;
        bool operator==(const Point&) const = default;
    };

    std::vector<std::optional<double>> watts;
    double target = 0;
    std::optional<int> fadeIndex;
    double floor = 0;
    double top = 0;

    static std::optional<RideStepSpark> make(const std::vector<RideRecord>& records, const RideStep& step);
    std::vector<Point> points(double width, double height) const;

    bool operator==(const RideStepSpark&) const = default;
};

} // namespace tarvik
