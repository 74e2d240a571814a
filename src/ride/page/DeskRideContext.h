#pragma once

#include "ride/analysis/RideAnalysis.h"
#include "ride/analysis/RideInsights.h"
#include "ride/analysis/RidePagePreset.h"
#include "ride/analysis/RideVerdict.h"
#include "ride/courses/ClimbEffort.h"
#include "ride/courses/Route.h"
#include "ride/recording/RideSummary.h"
#include "training/TrainingZoneSet.h"

#include <optional>
#include <vector>

namespace tarvik {

// What every widget of one ride page reads: the ride, its analysis and insights, the rider's
// zones, the course, the Beta features flag, verdict, climbs and the drawn plan. Built once per
// page and passed by value; it also decides which widgets a preset shows.
struct DeskRideContext {
    // Which series the ride's profile can show: power, heart rate and cadence as recorded, the
    // plan when the ride has steps, a drawn plan or rode to targets.
    struct Series {
        bool power = false;
        bool heartRate = false;
        bool cadence = false;
        bool plan = false;
        bool operator==(const Series&) const = default;
    };

    CompletedRide ride;
    RideAnalysis analysis;
    RideInsights insights;
    TrainingZoneSet zones;
    std::optional<TrainingZoneSet> heartRateZones;
    std::optional<Route> route;
    bool beta = false;
    std::optional<RideVerdict> verdict;
    std::vector<ClimbEffort> climbs;
    std::optional<std::vector<std::optional<int>>> planned;

    // The kinds shown only with Beta features on.
    static bool isBeta(RideWidgetKind kind);

    // The preset's widgets the page shows, in preset order.
    std::vector<RideWidget> shown(const RidePagePreset& preset, bool editing, bool appsEmpty, bool ftpDismissed) const;
    bool hasContent(RideWidgetKind kind, bool appsEmpty, bool ftpDismissed) const;
    Series series() const;
    // Whether the ride was ridden to a plan's power targets: it has steps, or a second of it
    // carried a target (an easy ERG workout finds no step above 76 % of the FTP).
    bool rodeToTargets() const;
};

// The size a widget is drawn at when it spans `columns` grid columns.
RideWidgetSize shownSize(const RideWidget& widget, std::optional<int> columns);

// "150", "150 → 250", or none without both bounds.
std::optional<std::string> stepTargetLabel(const RideStep& step);
// The power zone of a step: of the mean target, else of its average power, else 0.
int stepZone(const RideStep& step, const TrainingZoneSet& zones);
// The zone index of a value: the first boundary above it, else the open top zone.
int zoneIndex(double value, const TrainingZoneSet& zones);

// The page's small texts.
struct DeskRideFormat {
    // The day and abbreviated month in the display locale ("Mar 5", "5 Mar").
    static std::string day(Date date);
    // "1 h", "90 min", "45 sec".
    static std::string effort(int seconds);
    // "—" without a value, "0" when not finite, else the rounded whole number.
    static std::string whole(std::optional<double> value);
};

} // namespace tarvik
