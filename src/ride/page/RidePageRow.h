#pragma once

#include "ride/analysis/RideWidget.h"

#include <functional>
#include <string>
#include <vector>

namespace tarvik {

// One row of the ride page grid: widgets side by side, or a side widget with up to two lanes of
// widgets stacked beside it.
struct RidePageRow {
    enum class Kind { widgets,
                      side };

    Kind kind = Kind::widgets;
    std::vector<RideWidget> widgets;            // `widgets` rows
    RideWidget sideWidget;                      // `side` rows
    std::vector<std::vector<RideWidget>> lanes; // `side` rows, first lane first

    // The widget ids of the row joined with "+", the side widget first.
    std::string id() const;

    // Packs the widgets into rows of 12 columns; `columns` is the grid's span of a widget.
    static std::vector<RidePageRow> rows(const std::vector<RideWidget>& widgets,
                                         const std::function<int(const RideWidget&)>& columns);
    // Stretches spans to fill `total`, leftover columns going to the widest first.
    static std::vector<int> filled(const std::vector<int>& spans, int total);

    bool operator==(const RidePageRow&) const = default;
};

} // namespace tarvik
