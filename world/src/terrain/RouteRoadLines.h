#pragma once
// The course's road lines (the route and its roundabout rings) as the house builders ask for
// them: the nearest line within 24 m of a ground point, of any kind.
#include <optional>

#include "buildings/RoadNear.h"
#include "terrain/base/RoadLines.h"

namespace vw::terrain {

class RouteRoadLines : public houses::RoadNear {
public:
    explicit RouteRoadLines(const road_lines::RoadLines &lines) : lines_(lines) {}
    std::optional<houses::RoadPoint> nearest(float x, float z) const override;

private:
    const road_lines::RoadLines &lines_;
};

} // namespace vw::terrain
