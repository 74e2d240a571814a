#pragma once

#include "ride/page/DeskRideContext.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The single-number card of decoupling, variability or efficiency, with the two numbers it is
// made from.
struct RideMetricContent {
    struct Source {
        std::string value;
        std::string label;
        bool operator==(const Source&) const = default;
    };

    std::string value;
    std::optional<std::string> unit;
    std::string text;
    std::vector<Source> sources;

    RideMetricContent(const DeskRideContext& ctx, RideWidgetKind kind);

    bool operator==(const RideMetricContent&) const = default;
};

} // namespace tarvik
