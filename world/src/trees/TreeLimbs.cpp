/*
 * Builds limb centre lines, bends them and orders crown masses. `bezier` yields points that
 * `wobble` can then displace in place, drawing from the caller's random state, so the order of
 * calls on one state decides the shape.
 */
#include "trees/TreeLimbs.h"

#include <algorithm>
#include <cmath>

#include "trees/Xorshift.h"

namespace vw::terrain::tree_limbs {

std::vector<Vec3> bezier(Vec3 start, Vec3 control, Vec3 end, uint32_t n) {
    n = std::clamp<uint32_t>(n, 1, 16);
    std::vector<Vec3> out;
    out.reserve(n + 1);
    for (uint32_t i = 0; i < n; ++i) {
        const float t = float(i) / float(n), s = 1 - t;
        out.push_back(start * (s * s) + control * (2 * t * s) + end * (t * t));
    }
    // Pushed as given, so the line ends exactly at `end` without rounding.
    out.push_back(end);
    return out;
}

void wobble(std::vector<Vec3> &points, uint32_t &state, float amount) {
    const size_t n = points.size();
    if (n < 3) return;
    const Vec3 d = normalizeOr(points[n - 1] - points[0], {0, 1, 0});
    // Within about 26 degrees of the vertical the y axis would be nearly parallel to `d` and the
    // cross product close to zero, so the x axis takes over.
    const Vec3 h = std::fabs(d.y) < 0.9f ? Vec3 {0, 1, 0} : Vec3 {1, 0, 0};
    const Vec3 s1 = normalizeOr(cross(d, h), {1, 0, 0});
    const Vec3 s2 = cross(d, s1);
    // Each draw has its own statement because their order fixes the result for a given state.
    const float phase1 = 6.3f * draw(state);
    const float phase2 = 6.3f * draw(state);
    const float freq1 = 1 + 1.2f * draw(state);
    const float freq2 = 1 + 1.2f * draw(state);
    constexpr float kPi = 3.14159265f;
    for (size_t i = 1; i + 1 < n; ++i) {
        const float t = float(i) / float(n - 1);
        const Vec3 side = s1 * std::sin(phase1 + 3.1f * freq1 * t) + s2 * std::sin(phase2 + 3.1f * freq2 * t);
        // The sine is 0 at both ends and 1 halfway, so the bend fades out towards the fixed end
        // points.
        points[i] += side * (amount * std::sin(kPi * t));
    }
}

void sortByLimbOrder(std::vector<uint32_t> &indices, const std::vector<Vec3> &centres) {
    std::stable_sort(indices.begin(), indices.end(), [&](uint32_t a, uint32_t b) {
        return totalOrderKey(dot(centres[a], centres[a])) < totalOrderKey(dot(centres[b], centres[b]));
    });
}

} // namespace vw::terrain::tree_limbs
