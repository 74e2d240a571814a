#pragma once

#include "ride/hud/DeskPowerSmoothings.h"
#include "ride/hud/DeskRideCardLayout.h"
#include "ride/hud/live/RideHUDCardDetail.h"
#include "ride/hud/live/RideHUDCardRow.h"
#include "ride/hud/live/RideHUDInputs.h"
#include "ride/hud/live/RideHUDMetricCard.h"

#include <QList>

namespace tarvik {

struct RideTotals;
struct TrainingZoneSet;

// The display's card row for one ride state: its form and place, the power card and the stat
// cards beside it (none on a narrow row).
struct RideHUDCards {
    RideHUDCardRow row;
    RideHUDMetricCard power;
    QList<RideHUDMetricCard> stats;

    // What the cards read besides the inputs: the rider's layout and smoothing, the display's
    // width in points and whether the cards show their details.
    struct Look {
        DeskRideCardLayout layout;
        DeskPowerSmoothing smoothing = DeskPowerSmoothing::live;
        double width = 1280;
        bool expanded = false;
    };
    static RideHUDCards of(const RideHUDInputs& in, const RideTotals& totals, const TrainingZoneSet& powerZones,
                           const Look& look);
};

} // namespace tarvik
