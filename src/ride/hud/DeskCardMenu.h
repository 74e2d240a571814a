#pragma once

#include "ride/hud/DeskMenuItem.h"
#include "ride/hud/DeskRideCardLayout.h"

#include <functional>
#include <optional>
#include <vector>

namespace tarvik {

// The context menu of one live card: swap a stat card's metric, choose the power smoothing,
// reset both.
struct DeskCardMenu {
    std::optional<DeskRideMetric> metric; // none for the power card
    DeskRideCardLayout layout;
    DeskPowerSmoothing smoothing = DeskPowerSmoothing::live;
    std::function<void(DeskRideCardLayout)> setLayout;
    std::function<void(DeskPowerSmoothing)> setSmoothing;

    std::vector<DeskMenuItem> items() const;
    std::vector<DeskMenuItem> metricPicker(const std::function<void(DeskRideMetric)>& pick) const;
    // The layout after choosing `chosen` on the card that shows `shown`.
    static DeskRideCardLayout picked(DeskRideCardLayout layout, DeskRideMetric shown, DeskRideMetric chosen);
};

// The arrangement of the power card and the two stat cards across a width.
struct DeskRideCardRowGeometry {
    enum class Form { stacked, wide, narrow };
    Form form = Form::narrow;
    double powerWidth = 300;
    double statWidth = 0; // 0 when no stat cards show

    static DeskRideCardRowGeometry of(double width, bool stacked);
    friend bool operator==(const DeskRideCardRowGeometry&, const DeskRideCardRowGeometry&) = default;
};

} // namespace tarvik
