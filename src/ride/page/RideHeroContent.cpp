/*
 * Builds the text, tags, numbers and art choice of a ride's hero card from the ride context and
 * the widget's settings. The make step decides only which kind of art is shown; the points come
 * from a separate call that turns the ride's track, or else its course, into a route and fits it
 * to a drawing. Both look for a track in the same records and for the same course, so they agree
 * on whether there is anything to draw.
 */
#include "ride/page/RideHeroContent.h"

#include "foundation/StringTable.h"
#include "ride/courses/RouteCatalog.h"
#include "ride/courses/RouteOutline.h"
#include "ride/page/RideTrack.h"

namespace tarvik {

RideHeroContent RideHeroContent::make(const DeskRideContext& ctx, const RideWidget& widget, bool editing, bool hasStill)
{
    RideHeroContent out;
    const auto& summary = ctx.ride.summary;
    if (summary.routeID)
        out.course = RouteCatalog::displayName(*summary.routeID);
    if (ctx.rodeToTargets())
        out.pills.push_back("ERG");
    if (summary.isSimulation)
        out.pills.push_back(StringTable::lookup("Simulation"));
    out.numbers = RideDetailsContent::readings(ctx, widget.fields, editing);
    // The track is built only when no course is loaded, since either one is enough for art.
    // Without both, even an existing still image is not shown.
    if (widget.banner == RideWidget::Banner::none || (!ctx.route && !RideTrack::make(ctx.ride.records)))
        out.art = Art::none;
    else if (widget.banner == RideWidget::Banner::art && hasStill)
        out.art = Art::still;
    else
        out.art = Art::outline;
    return out;
}

std::optional<Route> RideHeroContent::outlineCourse(const DeskRideContext& ctx)
{
    const auto track = RideTrack::make(ctx.ride.records);
    // Without a track the course passes through as it is, which may be nothing.
    if (!track)
        return ctx.route;
    Route ridden;
    // The ridden stretch borrows the course's id and name; without a course both stay empty.
    ridden.id = ctx.route ? ctx.route->id : std::string();
    ridden.name = ctx.route ? ctx.route->name : std::string();
    ridden.points.reserve(track->drawn.size());
    for (const auto& point : track->drawn) {
        Route::Point p;
        p.lat = point.lat;
        p.lon = point.lon;
        ridden.points.push_back(p);
    }
    return ridden;
}

std::optional<std::vector<DrawingPoint>> RideHeroContent::outline(const DeskRideContext& ctx, double width, double height)
{
    const auto course = outlineCourse(ctx);
    return course ? RouteOutline::points(*course, width, height) : std::nullopt;
}

std::string_view RideHeroContent::metricKind(RideField field)
{
    using F = RideField;
    // The switch has no default, so a compiler can warn when a new field is not listed; a value
    // that matches no case falls through to "duration".
    switch (field) {
    case F::duration: return "duration";
    case F::distance:
    case F::climbing: return "distance";
    case F::averagePower:
    case F::normalizedPower:
    case F::maxPower:
    case F::wattsPerKilo:
    case F::variabilityIndex:
    case F::onTarget:
    case F::timeAboveFTP:
    case F::energy: return "power";
    case F::averageHeartRate:
    case F::maxHeartRate:
    case F::decoupling:
    case F::efficiencyFactor: return "heartRate";
    case F::averageCadence:
    case F::maxCadence:
    case F::coasting: return "cadence";
    case F::averageSpeed: return "speed";
    case F::trainingStress: return "trainingStress";
    case F::intensity: return "intensity";
    }
    return "duration";
}

int RideHeroContent::detailsColumns(const RideWidget& widget, std::optional<int> span)
{
    switch (shownSize(widget, span)) {
    case RideWidgetSize::large: return 6;
    case RideWidgetSize::side: return 1;
    default: return 3;
    }
}

} // namespace tarvik
