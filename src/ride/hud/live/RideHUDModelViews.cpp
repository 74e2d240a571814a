// The ride screen's views and menus: the view panel's sections and choices, night in the world, and
// the stat cards' menus.

#include "ride/hud/live/RideHUDModel.h"

#include "ride/hud/live/RideHUDValues.h"

#include "foundation/FailureNote.h"
#include "ride/courses/ClimbDetector.h"
#include "ride/courses/RouteCatalog.h"
#include "ride/courses/RouteGradeBand.h"
#include "ride/hud/DeskClimbCard.h"
#include "ride/hud/DeskRideSteps.h"
#include "ride/hud/RideCourseReadings.h"
#include "ride/hud/live/DeskClimbTop.h"
#include "ride/hud/live/RideHUDCards.h"
#include "ride/hud/live/RideHUDPreset.h"
#include "ride/hud/live/RideHUDReading.h"
#include "ride/hud/live/RideHUDStep.h"
#include "ride/hud/live/RideHUDStatus.h"
#include "ride/hud/live/RideMotionVariant.h"
#include "ride/hud/live/RouteVariant.h"
#include "ride/hud/DeskCardMenu.h"
#include "ride/hud/RideClimbWatch.h"
#include "ride/hud/DeskPowerSmoothings.h"
#include "ride/hud/DeskRideTextSize.h"
#include "ride/hud/DeskRideViewChoices.h"
#include "ride/hud/DeskRideViews.h"
#include "ride/hud/DeskWorldLook.h"
#include "ride/hud/DeskZoneMark.h"
#include "ride/hud/RideControlsReadout.h"
#include "ride/hud/RideHUDNotice.h"
#include "ride/hud/RidePowerPresets.h"
#include "ride/hud/RidePowerReading.h"
#include "ride/hud/RideReadings.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/analysis/RideHeartRateTrace.h"
#include "ride/analysis/RidePowerTrace.h"
#include "ride/engine/RidePlanReadout.h"
#include "ride/engine/RideScrubReadout.h"
#include "training/TrainingZones.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// Copies the menu tree depth first, calling itself for each item's submenu. Every item keeps its
// position, headers and separators too, because runMenuItem finds an item again by its index on
// each level.
std::vector<RideHUDMenuItem> menuList(const std::vector<DeskMenuItem>& items)
{
    std::vector<RideHUDMenuItem> out;
    for (const auto& i : items) {
        // The name is looked up by the enum's numeric value, so this order must match
        // DeskMenuItem::Kind. A kind added there without a name here would read past the array.
        static const char* kinds[] = {"action", "submenu", "header", "separator"};
        out.push_back({QString::fromLatin1(kinds[static_cast<int>(i.kind)]), hudText(i.title), i.enabled, i.checked,
                       i.symbol ? hudText(*i.symbol) : QString(), menuList(i.items)});
    }
    return out;
}

} // namespace

void RideHUDModel::setSystemDark(bool on)
{
    if (dark == on)
        return;
    dark = on;
    // The night choice follows the system's look; the signal fires once either way.
    const QList<RideHUDViewSection> before = sections;
    // rebuildViews hands the same signal to assign for a list that changed, so the check below
    // covers just the list that came out equal. Without the earlier copy the two cases could not
    // be told apart.
    rebuildViews();
    if (sections == before)
        emit viewSectionsChanged();
}

void RideHUDModel::rebuildViews()
{
    const auto id = courseID();
    // These arguments must stay the same as in pickView, which builds the list again and reads the
    // clicked indices against it.
    const auto all = DeskRideViewChoices::sections(DeskRideViews::available(id, DeskRideViews::ownIn3D(*settings)),
                                                   rideView(), {DeskMapStyle::map, DeskMapStyle::satellite},
                                                   DeskRideViews::style(*settings), DeskRideViews::range(*settings),
                                                   worldNight());
    QList<RideHUDViewSection> out;
    for (const auto& section : all) {
        RideHUDViewSection shown {hudText(section.title), {}};
        for (const auto& o : section.options)
            shown.options.append({hudText(o.title), o.on, o.lead});
        out.append(shown);
    }
    assign(sections, out, &RideHUDModel::viewSectionsChanged);
}

void RideHUDModel::toggleViewPanel()
{
    panelOpen = !panelOpen;
    emit viewPanelOpenChanged();
    pinnedMayHaveChanged();
}

void RideHUDModel::closeViewPanel()
{
    // A panel already closed leaves here without a signal, so pickView can call this whether or
    // not the panel is open.
    if (!panelOpen)
        return;
    panelOpen = false;
    emit viewPanelOpenChanged();
    pinnedMayHaveChanged();
}

void RideHUDModel::pickView(int section, int option)
{
    // The list is built afresh because the sections kept for the display hold titles and flags but
    // not the pick that apply needs.
    const auto all = DeskRideViewChoices::sections(DeskRideViews::available(courseID(), DeskRideViews::ownIn3D(*settings)),
                                                   rideView(), {DeskMapStyle::map, DeskMapStyle::satellite},
                                                   DeskRideViews::style(*settings), DeskRideViews::range(*settings),
                                                   worldNight());
    // The section is checked before it is used to reach its options. With two sections, section 2
    // returns here, and the panel stays open with nothing stored.
    if (section < 0 || section >= static_cast<int>(all.size()) || option < 0 ||
        option >= static_cast<int>(all[section].options.size()))
        return;
    // The choice goes in first, since rebuildViews reads the style and range back from the
    // settings; rebuilding earlier would mark the old option as on.
    DeskRideViewChoices::apply(all[section].options[option].pick, courseID(), *settings, dark);
    closeViewPanel();
    rebuildControls();
    rebuildViews();
}

void RideHUDModel::toggleNight()
{
    // The night state shown now is passed in as the starting point, and the rebuild then asks
    // worldNight() again. Unlike pickView, this leaves the panel as it is.
    DeskWorldLook::toggle(worldNight(), *settings);
    rebuildViews();
}

QList<RideHUDMenuItem> RideHUDModel::cardMenu(int card) const
{
    const auto items = cardMenuItems(card);
    return {items.begin(), items.end()};
}

// Card 0 takes the layout's leading metric and card 1 its trailing one; any other number leaves
// the metric empty. The two callbacks stay empty because this menu is only displayed, and the
// copied items carry no action to run.
std::vector<RideHUDMenuItem> RideHUDModel::cardMenuItems(int card) const
{
    const auto layout = DeskRideCardLayout::stored(settings->read(DeskRideCardLayout::key));
    const auto smoothing = DeskPowerSmoothings::stored(settings->read(DeskPowerSmoothings::key));
    std::optional<DeskRideMetric> metric;
    if (card == 0) metric = layout.leading;
    if (card == 1) metric = layout.trailing;
    return menuList(DeskCardMenu {metric, layout, smoothing, {}, {}}.items());
}

// Follows the path one index per level through a newly built menu. For {2, 1}, index 2 picks a
// top-level item, whose items become the level, and index 1 is the last step, so that child is
// run.
void RideHUDModel::runMenuItem(int card, const QList<int>& path)
{
    const auto layout = DeskRideCardLayout::stored(settings->read(DeskRideCardLayout::key));
    const auto smoothing = DeskPowerSmoothings::stored(settings->read(DeskPowerSmoothings::key));
    std::optional<DeskRideMetric> metric;
    if (card == 0) metric = layout.leading;
    if (card == 1) metric = layout.trailing;
    // The menu needs the same metric, layout and smoothing as in cardMenuItems, or a path could
    // land on another item. Here the callbacks are real and store the new layout or smoothing
    // under its key.
    DeskCardMenu menu {metric, layout, smoothing,
                       [this](DeskRideCardLayout l) { store(DeskRideCardLayout::key, l.raw()); },
                       [this](DeskPowerSmoothing s) { store(DeskPowerSmoothings::key, DeskPowerSmoothings::raw(s)); }};
    auto items = menu.items();
    // Points into the local items, which must stay alive and unchanged until the walk ends.
    const std::vector<DeskMenuItem>* level = &items;
    for (int i = 0; i < path.size(); ++i) {
        const int index = path[i];
        // A bad index ends the call before the cards are rebuilt. This also stops a path that goes
        // on below an item without children, as its level is empty.
        if (index < 0 || index >= static_cast<int>(level->size()))
            return;
        const DeskMenuItem& item = (*level)[index];
        if (i + 1 == path.size()) {
            // Headers, separators, submenus and disabled items do nothing when picked, and run is
            // tested because calling an empty function would throw.
            if (item.kind == DeskMenuItem::Kind::action && item.enabled && item.run)
                item.run();
            break;
        }
        level = &item.items;
    }
    // Also reached when the path is empty or the picked item did not run.
    rebuildCards();
}

} // namespace tarvik
