/*
 * Builds two smooth grids over the far field, one of route heights and one of far-ground heights
 * under the route, then shifts any far height by the difference between them. The grids must be
 * filled by blend before corrected is called, which reads both at the same place through blended.
 */
#include "terrain/far/FarHeights.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "terrain/base/ParallelMap.h"

namespace vw::terrain::far {
namespace {

constexpr float kSpacing = 150;

} // namespace

float Heights::blended(const std::vector<float> &v, float x, float z) const {
    // Stopping just short of the last node keeps i + 1 and j + 1 inside the grid: with 3 columns
    // fu ends at 1.999, so i is 1 and a is 0.999. The grid needs at least two nodes each way, or
    // the upper bound falls below zero.
    const float fu = std::clamp((x - origin[0]) / kSpacing, 0.0f, float(cols) - 1.001f);
    const float fv = std::clamp((z - origin[1]) / kSpacing, 0.0f, float(rows) - 1.001f);
    const size_t i = size_t(fu), j = size_t(fv);
    const float a = fu - float(i), b = fv - float(j);
    return (1 - b) * ((1 - a) * v[j * cols + i] + a * v[j * cols + i + 1]) +
           b * ((1 - a) * v[(j + 1) * cols + i] + a * v[(j + 1) * cols + i + 1]);
}

float Heights::corrected(float g, float x, float z) const {
    const float a = blended(routeHeights, x, z), b = blended(groundHeights, x, z);
    // With g = 60, b = 50, relief 2 and a = 7 this gives 20 + 7 + 0.2 = 27.2.
    return ((((g - b) * relief) + a) + 0.25f) + (-0.05f);
}

float Heights::corrected(float x, float z) const { return corrected(field.ground(x, z), x, z); }

Heights Heights::blend(const std::vector<Vec3> &points, const farfield::FarField &field, float relief,
                       unsigned processors) {
    const farfield::FarFieldData &d = field.data();
    Heights h;
    h.field = field;
    h.relief = relief;
    // Node positions are in world metres, so the field's offset is added to its own origin.
    h.origin = {d.origin[0] + field.offset()[0], d.origin[1] + field.offset()[1]};
    h.cols = size_t(std::ceil(double(d.cell * float(d.columns - 1)) / kSpacing)) + 1;
    h.rows = size_t(std::ceil(double(d.cell * float(d.rows - 1)) / kSpacing)) + 1;
    struct Sample {
        float x, z, y, g;
    };
    std::vector<Sample> samples;
    for (size_t i = 0; i < points.size(); i += 10)
        samples.push_back({points[i].x, points[i].z, points[i].y, field.ground(points[i].x, points[i].z)});
    const size_t nodes = h.cols * h.rows;
    h.routeHeights.resize(nodes);
    h.groundHeights.resize(nodes);
    // Each node on its own: rows on the workers.
    parallelFor(h.rows, processors, [&](size_t j) {
        for (size_t i = 0; i < h.cols; ++i) {
            const float nx = h.origin[0] + kSpacing * float(i), nz = h.origin[1] + kSpacing * float(j);
            // Weights of 1/(d² + 150²)² fall to 1e-20 and below far off: summed in double.
            double sw = 0, sy = 0, sg = 0;
            for (const Sample &s : samples) {
                const float dx = s.x - nx, dz = s.z - nz;
                // The added 150² keeps the weight finite at a sample itself; a sample 150 m away
                // weighs a quarter of one at the node.
                const float q = (dx * dx + dz * dz) + 22500.0f;
                const double w = 1.0 / (double(q) * double(q));
                sw += w;
                sy += w * s.y;
                sg += w * s.g;
            }
            const size_t k = j * h.cols + i;
            // Without samples sw is 0. The NaN then carries through blended into every corrected
            // height.
            h.routeHeights[k] = samples.empty() ? std::numeric_limits<float>::quiet_NaN() : float(sy / sw);
            h.groundHeights[k] = samples.empty() ? std::numeric_limits<float>::quiet_NaN() : float(sg / sw);
        }
    });
    return h;
}

} // namespace vw::terrain::far
