/*
 * Samples the ground beside the route, point by point and on both sides. perPoint splits the route
 * into runs for the workers and joins their results in order; verges fills a record per side
 * through side, which tests its samples against the outlines with hits, while vergeHeights keeps
 * the lowest of three samples and ignores the outlines. Both put the same side of the road first
 * in each pair.
 */
#include "terrain/Verges.h"

#include <algorithm>
#include <cmath>

#include "terrain/TerrainColor.h"
#include "terrain/base/ParallelMap.h"
#include "terrain/base/SurfaceSample.h"

namespace vw::terrain::surface {
namespace {

constexpr float kNoGround = -3.4028235e38f;

bool hits(const Outline &o, float x, float z) {
    // The box must reach at least 0.8 m past the outline, or this early exit would drop points
    // that the edge test below accepts.
    if (x < o.box[0] || x > o.box[2] || z < o.box[1] || z > o.box[3]) return false;
    bool inside = false;
    const size_t n = o.points.size();
    for (size_t i = 0; i < n; ++i) {
        const scenery::Point &a = o.points[i], &b = o.points[(i + 1) % n];
        // Even-odd crossing count. The first comparison holds only when the edge spans z, so a
        // level edge never reaches the division by its zero height.
        if ((a[1] > z) != (b[1] > z) && x < a[0] + (z - a[1]) * (b[0] - a[0]) / (b[1] - a[1])) inside = !inside;
        const float ex = b[0] - a[0], ez = b[1] - a[1];
        // The floor on the squared length keeps a repeated point from dividing 0 by 0; t is then 0
        // and the distance is to the point itself.
        const float t = std::clamp(((x - a[0]) * ex + (z - a[1]) * ez) / std::max(ex * ex + ez * ez, 0.000001f), 0.0f, 1.0f);
        if (std::hypot(x - (a[0] + t * ex), z - (a[1] + t * ez)) < 0.8f) return true;
    }
    return inside;
}

VergeRecord side(const Vec3 &p, float mx, float mz, const grid::Grid &grid, const std::vector<Outline> &outlines,
                 const assembly::Inputs &in) {
    VergeRecord rec;
    for (int k = 0; k < 8; ++k) {
        const float qx = p.x + (5.3f + float(k)) * mx, qz = p.z + (5.3f + float(k)) * mz;
        const Sample s = surfaceAt(grid, qx, qz);
        float h = s.found ? s.y : kNoGround;
        for (const Outline &o : outlines) {
            if (!hits(o, qx, qz)) continue;
            // With the road at 21.6, ground at 22.13 is pressed to 21.73 and ground at 21.07
            // stays. The cap is the same for every outline, so the first hit is enough.
            if (h != kNoGround) h = std::min(h, p.y + 0.25f - 0.12f);
            break;
        }
        rec.heights[size_t(k)] = h;
    }
    const Sample s = surfaceAt(grid, p.x + 5.3f * mx, p.z + 5.3f * mz);
    rec.colour = s.found ? terrainColor(in, s.y - s.road, 1 / std::sqrt(s.slope * s.slope + 1), s.routeDistance, s.x, s.z)
                         : in.look.color(look::Key::verge).lin();
    return rec;
}

// f(i, out) for every route point i, in runs of points on the workers, appended in point order.
template <class T, class F> std::vector<T> perPoint(const route::Route &route, unsigned processors, F f) {
    const size_t n = std::min(route.points.size(), route.distances.size());
    constexpr size_t kRun = 64;
    std::vector<size_t> runs;
    for (size_t i = 0; i < n; i += kRun) runs.push_back(i);
    std::vector<std::vector<T>> parts = parallel::map(
        runs, [&](size_t first) {
            std::vector<T> part;
            for (size_t i = first; i < std::min(first + kRun, n); ++i) f(i, part);
            return part;
        },
        processors);
    std::vector<T> out;
    out.reserve(n);
    for (const std::vector<T> &part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

} // namespace

std::vector<std::pair<VergeRecord, VergeRecord>> verges(const route::Route &route, const grid::Grid &grid,
                                                        const std::vector<Outline> &outlines, const assembly::Inputs &in,
                                                        unsigned processors) {
    using Pair = std::pair<VergeRecord, VergeRecord>;
    return perPoint<Pair>(route, processors, [&](size_t i, std::vector<Pair> &out) {
        const route::Sample dir = route.sample(route.distances[i]);
        // Heading (0, 1) gives the normal (-1, 0), so the first record of the pair lies towards
        // +x.
        const float nx = -dir.dz, nz = dir.dx;
        out.push_back({side(route.points[i], -nx, -nz, grid, outlines, in), side(route.points[i], nx, nz, grid, outlines, in)});
    });
}

std::vector<std::pair<float, float>> vergeHeights(const route::Route &route, const grid::Grid &grid, unsigned processors) {
    return perPoint<std::pair<float, float>>(route, processors, [&](size_t i, std::vector<std::pair<float, float>> &out) {
        const route::Sample dir = route.sample(route.distances[i]);
        const Vec3 &p = route.points[i];
        auto lowest = [&](float sx, float sz) {
            float best = 3.4028235e38f;
            for (float d : {3.8f, 4.4f, 5.3f}) {
                const Sample s = surfaceAt(grid, p.x + d * sx, p.z + d * sz);
                // A sample without ground is skipped, so one gap does not hide the other two.
                if (s.found) best = std::min(best, s.y);
            }
            return best;
        };
        out.push_back({lowest(dir.dz, -dir.dx), lowest(-dir.dz, dir.dx)});
    });
}

} // namespace vw::terrain::surface
