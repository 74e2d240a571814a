#pragma once

#include "ride/courses/DrawingPoint.h"
#include "ride/page/DeskRideContext.h"
#include "ride/page/RideDetailsContent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// What the hero card of a ride page shows besides its date: the course name, the tags, the
// chosen numbers and the art behind the text; and the column count of the details grid.
struct RideHeroContent {
    enum class Art { none, still, outline };

    std::optional<std::string> course;
    std::vector<std::string> pills; // "ERG" for a ride ridden to targets, then "Simulation"
    std::vector<RideDetailsContent::Number> numbers;
    Art art = Art::none;

    // `hasStill`: the course has a still image among the app's resources. The outline art needs
    // the course or a track of the ride.
    static RideHeroContent make(const DeskRideContext& ctx, const RideWidget& widget, bool editing, bool hasStill);

    // What the outline art draws: the ride's own track as a course when it has one, so a short
    // ride shows the stretch it rode rather than a course it barely began; otherwise the course;
    // nothing when neither is there.
    static std::optional<Route> outlineCourse(const DeskRideContext& ctx);
    // That art fitted into a drawing of that size, as the course outline draws it; nothing
    // without one or when the drawing is 8 or less across.
    static std::optional<std::vector<DrawingPoint>> outline(const DeskRideContext& ctx, double width, double height);

    // The metric kind whose icon tile and tint a field wears ("duration", "power", ...).
    static std::string_view metricKind(RideField field);
    // Columns of the details grid: 6 at large, 1 as a side widget, else 3.
    static int detailsColumns(const RideWidget& widget, std::optional<int> span);
};

} // namespace tarvik
