/*
 * Turns the road-line index's nearest hit into the plain point and distance the house builders
 * take.
 */
#include "terrain/RouteRoadLines.h"

namespace vw::terrain {

std::optional<houses::RoadPoint> RouteRoadLines::nearest(float x, float z) const {
    const auto hit = lines_.nearestOf(x, z, true);
    if (!hit) return std::nullopt;
    return houses::RoadPoint {hit->point.x, hit->point.z, hit->distance};
}

} // namespace vw::terrain
