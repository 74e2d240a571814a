/*
 * Turns upright strips into the convex polygons they shade. For each strip, footprints takes the
 * four corners of its foot, adds the same four moved along the sun's throw, and lets hull wrap the
 * eight points. Strips whose hull has no area are left out, so the results need not match the
 * input index for index.
 */
#include "buildings/ShadowFootprint.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace vw::terrain::ground_shadows {
namespace {

using P = std::array<float, 2>;

// IEEE-754 total order as a signed integer: −0 before +0, NaNs at the ends, so the sort is a
// strict weak order whatever the input holds.
int32_t orderKey(float f) {
    const int32_t i = std::bit_cast<int32_t>(f);
    // Flipping the lower bits makes negative floats, whose bit patterns grow with magnitude, sort
    // in ascending order.
    return i < 0 ? i ^ 0x7fffffff : i;
}

float turn(P o, P a, P b) { return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]); }

} // namespace

// Builds the lower chain left to right, then the upper chain back over the same sorted points;
// `!(… > 0)` also drops straight runs and NaN turns.
std::vector<P> hull(std::vector<P> points) {
    std::stable_sort(points.begin(), points.end(), [](const P &a, const P &b) {
        const int32_t ax = orderKey(a[0]), bx = orderKey(b[0]);
        return ax != bx ? ax < bx : orderKey(a[1]) < orderKey(b[1]);
    });
    std::vector<P> h;
    h.reserve(points.size() + 1);
    for (const P &p : points) {
        while (h.size() >= 2 && !(turn(h[h.size() - 2], h.back(), p) > 0)) h.pop_back();
        h.push_back(p);
    }
    if (h.empty()) return h;
    // The last point starts the way back as well, so it is taken off here to appear once.
    h.pop_back();
    const size_t base = h.size();
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        while (h.size() >= base + 2 && !(turn(h[h.size() - 2], h.back(), *it) > 0)) h.pop_back();
        h.push_back(*it);
    }
    h.pop_back();
    return h;
}

std::vector<ShadowFootprint> footprints(std::span<const Upright> uprights, float sunAzimuthDeg, float sunElevationDeg) {
    std::vector<ShadowFootprint> out;
    const float a = sunAzimuthDeg * 0.017453292f, e = sunElevationDeg * 0.017453292f;
    if (!(std::sin(e) > 0.02f)) return out;
    const float per = std::cos(e) / std::sin(e);
    const float sx = -std::sin(a) * per, sz = -std::cos(a) * per;
    for (const Upright &u : uprights) {
        float ox = sx * u.height, oz = sz * u.height;
        // Compares squares, 3600 being 60², so only long throws need the root. Scaling both parts
        // keeps the direction.
        if (const float l2 = ox * ox + oz * oz; l2 > 3600.0f) {
            const float k = 60.0f / std::sqrt(l2);
            ox *= k, oz *= k;
        }
        const float dx = u.to[0] - u.from[0], dz = u.to[1] - u.from[1], len = std::hypot(dx, dz);
        // A strip without length gets no direction and so no width; its points then lie on one
        // line and it is dropped below.
        const float ux = len > 0 && std::isfinite(len) ? dx / len : 0.0f, uz = len > 0 && std::isfinite(len) ? dz / len : 0.0f;
        const float nx = -uz * u.halfWidth, nz = ux * u.halfWidth;
        std::vector<P> points {{u.from[0] - nx, u.from[1] - nz}, {u.from[0] + nx, u.from[1] + nz},
                               {u.to[0] + nx, u.to[1] + nz},     {u.to[0] - nx, u.to[1] - nz}};
        for (size_t k = 0; k < 4; ++k) points.push_back({points[k][0] + ox, points[k][1] + oz});
        std::vector<P> h = hull(std::move(points));
        if (h.size() < 3) continue;
        out.push_back({std::move(h), u.darkness});
    }
    return out;
}

} // namespace vw::terrain::ground_shadows
