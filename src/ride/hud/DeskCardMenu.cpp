/*
 * Builds the context menu of a live card as plain menu items, and works out the card row's widths.
 * items() branches on whether the card has a metric: a stat card gets the submenu from
 * metricPicker(), whose choice goes through picked() to setLayout, and the power card gets the
 * smoothing choices. Actions capture copies of the values and setters, not the DeskCardMenu, so
 * they can run after it is gone.
 */
#include "ride/hud/DeskCardMenu.h"

#include "ride/hud/DeskPowerSmoothings.h"

#include <algorithm>

namespace tarvik {

DeskRideCardLayout DeskCardMenu::picked(DeskRideCardLayout layout, DeskRideMetric shown, DeskRideMetric chosen)
{
    DeskRideCardLayout next = layout;
    next.leading = shown == layout.leading ? chosen : layout.leading;
    // Both tests read the old layout, and the leading card wins if both show the same metric, so
    // at most one side changes. From heartRate|cadence, choosing energy on cadence gives
    // heartRate|energy; a metric on neither card changes nothing.
    next.trailing = shown == layout.trailing && shown != layout.leading ? chosen : layout.trailing;
    return next;
}

std::vector<DeskMenuItem> DeskCardMenu::metricPicker(const std::function<void(DeskRideMetric)>& pick) const
{
    std::vector<DeskMenuItem> out;
    for (DeskRideMetricGroup group : {DeskRideMetricGroup::body, DeskRideMetricGroup::power}) {
        std::vector<DeskMenuItem> rows;
        for (DeskRideMetric m : DeskRideMetrics::allCases) {
            // Leaving out both shown metrics, not just this card's, keeps a choice from putting
            // one metric on both cards.
            if (DeskRideMetrics::group(m) != group || m == layout.leading || m == layout.trailing)
                continue;
            rows.push_back(DeskMenuItem::action(std::string(DeskRideMetrics::title(m)), true, false,
                                                std::string(DeskRideMetrics::symbol(m)), [pick, m] { pick(m); }));
        }
        // A group with nothing left to offer gets no header.
        if (rows.empty())
            continue;
        out.push_back(DeskMenuItem::header(std::string(DeskRideMetrics::groupTitle(group))));
        std::ranges::move(rows, std::back_inserter(out));
    }
    return out;
}

std::vector<DeskMenuItem> DeskCardMenu::items() const
{
    std::vector<DeskMenuItem> out;
    if (metric) {
        const DeskRideMetric shown = *metric;
        const auto current = layout;
        const auto set = setLayout;
        out.push_back(DeskMenuItem::submenu("Show Instead", true, metricPicker([current, shown, set](DeskRideMetric m) {
                                                if (set)
                                                    set(picked(current, shown, m));
                                            })));
    } else {
        out.push_back(DeskMenuItem::header("Power Smoothing"));
        for (DeskPowerSmoothing s : {DeskPowerSmoothing::live, DeskPowerSmoothing::three, DeskPowerSmoothing::ten}) {
            const auto set = setSmoothing;
            out.push_back(DeskMenuItem::action(std::string(DeskPowerSmoothings::title(s)), true, s == smoothing,
                                               std::nullopt, [set, s] { if (set) set(s); }));
        }
    }
    out.push_back(DeskMenuItem::separator());
    // The text must match what a default DeskRideCardLayout gives, since that is what the reset
    // sets; otherwise the item would stay enabled after a reset.
    const bool atDefaults = layout.raw() == "heartRate|cadence" && smoothing == DeskPowerSmoothing::live;
    const auto setL = setLayout;
    const auto setS = setSmoothing;
    out.push_back(DeskMenuItem::action("Reset Cards", !atDefaults, false, std::nullopt, [setL, setS] {
        if (setL) setL(DeskRideCardLayout {});
        if (setS) setS(DeskPowerSmoothing::live);
    }));
    return out;
}

DeskRideCardRowGeometry DeskRideCardRowGeometry::of(double width, bool stacked)
{
    if (stacked)
        return {Form::stacked, 300, 145};
    // At 560 the power card gets 560 - 320 = 240; it grows with the width and stops at 300 from
    // 620 on. Below 560 the stat width is 0, meaning no stat cards.
    if (width >= 560)
        return {Form::wide, std::min(width - 320, 300.0), 150};
    return {Form::narrow, 300, 0};
}

} // namespace tarvik
