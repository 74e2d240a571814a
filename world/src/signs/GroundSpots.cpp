/*
 * Builds a search function that looks for free ground beside the route for a sign of half width
 * hw. It tries places near the wanted distance along the route and accepts the first whose centre
 * and both edges pass the same test of ground, roads and buildings.
 */
#include "signs/GroundSpots.h"

#include <cmath>
#include <vector>

#include "terrain/base/SurfaceSample.h"

namespace vw::terrain::village_signs {

SpotSearch groundSpots(const route::Route &route, const grid::Grid &grid, const scenery::Scenery &scenery) {
    struct Circle {
        float x, z, r;
    };
    std::vector<Circle> buildings;
    const scenery::Point off = scenery.offset();
    // Each building becomes the circle through its corners, which holds however it is turned: half
    // sizes 6 and 4.5 give a radius of 7.5.
    for (const scenery::Building &b : scenery.data().buildings)
        buildings.push_back({b.centre[0] + off[0], b.centre[1] + off[1], std::hypot(b.halfLength, b.halfWidth)});
    // The route and grid are held by reference and must outlive the returned function; the circles
    // move into it.
    return [&route, &grid, buildings = std::move(buildings)](float at, float side, float hw) -> std::optional<SignSpot> {
        auto free = [&](float x, float z, float need, float clear, float *y) {
            const surface::Sample s = surface::surfaceAt(grid, x, z);
            if (!s.found || s.margin < 1.5f) return false;
            const std::optional<road_lines::RoadHit> hit = grid.roadLines.nearestOf(x, z, true);
            const float road = hit ? hit->distance : std::max(s.routeDistance, 24.0f);
            if (road < need - 0.6f) return false;
            for (const Circle &c : buildings)
                if (std::hypot(x - c.x, z - c.z) < c.r + clear) return false;
            if (y) *y = s.y;
            return true;
        };
        // The first three passes step further from the road; the last returns to the nearest line
        // and gives up the extra 1.6 around buildings.
        static constexpr float kPasses[4][2] = {{0.0f, 1.6f}, {1.0f, 1.6f}, {2.0f, 1.6f}, {0.0f, 0.0f}};
        for (const auto &[base, clear] : kPasses)
            for (int a = 0; a <= 14; ++a) {
                // Runs 0, 3, -3, 6, -6 and so on to 21 and -21, so nearer places win within a
                // pass.
                const float along = a % 2 ? 1.5f * float(a + 1) : -1.5f * float(a);
                const route::Sample s = route.sample(at + along);
                const float g = base + hw + 4.7f;
                const float ax = -s.dz * side, az = s.dx * side;
                const float px = s.position.x + g * ax, pz = s.position.z + g * az;
                float y = 0;
                if (free(px, pz, g, clear, &y) && free(px - hw * ax, pz - hw * az, g - hw, clear, nullptr) &&
                    free(px + hw * ax, pz + hw * az, g + hw, clear, nullptr))
                    return SignSpot {{px, pz}, {s.dx, s.dz}, along, y};
            }
        return std::nullopt;
    };
}

} // namespace vw::terrain::village_signs
