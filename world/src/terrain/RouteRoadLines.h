#pragma once
// The route's centre line as the road lines the houses keep clear of: its segments listed in every
// 24 m cell within 24 m of them, so a point's own cell holds every segment that can be its nearest.
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "buildings/RoadNear.h"
#include "terrain/SurfaceGrid.h"

namespace vw::terrain {

class RouteRoadLines : public houses::RoadNear {
public:
    explicit RouteRoadLines(const surface_grid::RouteShape &route);
    std::optional<houses::RoadPoint> nearest(float x, float z) const override;

private:
    std::vector<std::array<float, 4>> segments_;
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
};

} // namespace vw::terrain
