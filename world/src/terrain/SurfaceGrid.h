#pragma once
// The surface grid's first values: the raster over the route, every stored vertex's jittered
// position, its nearest route segment, a smooth road height blended from the route's heights,
// then its ground height (road height plus a relief that grows away from the road, from the real
// scenery or from noise) and its margin inside the near ground. Plain functions over plain
// records, run once per build on the build's thread.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Math.h"
#include "course/Scenery.h"
#include "terrain/base/Grid.h"

namespace vw::terrain::surface_grid {

// The route as the grid reads it: points (x, y height, z) and whether the last joins the first.
struct RouteShape {
    const std::vector<Vec3> &points;
    bool isLoop = false;
    size_t segments() const { return isLoop ? points.size() : points.empty() ? 0
                                                                             : points.size() - 1; }
    const Vec3 &from(size_t i) const { return points[i]; }
    const Vec3 &to(size_t i) const { return points[(i + 1) % points.size()]; }
};

// Per stored vertex, alive from the positions to the ground light.
struct Working {
    std::vector<std::array<float, 2>> position;
    std::vector<float> distance;                       // 300 where no segment is within 249 m
    std::vector<uint32_t> nearest;                     // its segment
    std::vector<float> weights, heights;               // W and H of the road-height blend
    std::vector<float> sceneryWeights, sceneryHeights; // G and S, only with scenery
    std::vector<float> road;                           // H / W, then reshaped at hairpins
    std::vector<uint8_t> enclosed;                     // 1 inside a loop's ring of road; empty: none marked
};

// The raster of a route: 9 m vertices 258 m beyond its box, the stored tiles numbered.
grid::Grid layout(const RouteShape &route, uint32_t seed, float exaggeration);

// The jittered position of every stored vertex; distances 300, nothing blended yet.
Working positions(const grid::Grid &grid);

// Nearest segment, distance and road height of every stored vertex within 249 m of a segment;
// with scenery, also the blend of the scenery's ground under the route.
// Tiles go to at most 16 of `processors` workers; the sums are the same on any number.
void proximity(const grid::Grid &grid, const RouteShape &route, const scenery::Scenery *scenery, Working &work,
               unsigned processors = 1);

// Marks the stored vertices a loop route encloses (none for an open route): land ringed by the
// road has no outer edge, so no stretch of it is left out of the band, however far it lies from
// the road. Rows by their nominal height, so a vertex within the jitter of the road may go
// either way; the band holds there anyway.
void enclosure(const grid::Grid &grid, const RouteShape &route, Working &work);

// The ground height and margin of every stored vertex, written into the grid's vertex list;
// tiles on at most 16 of `processors` workers.
void groundHeights(grid::Grid &grid, const Working &work, const scenery::Scenery *scenery, unsigned processors = 1);

// The horizontal parameter t of P on segment A–B, clamped to [0, 1], and the distance to it.
struct Foot {
    float t = 0, distance = 0;
};
Foot footOn(float px, float pz, const Vec3 &a, const Vec3 &b);

} // namespace vw::terrain::surface_grid
