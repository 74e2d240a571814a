#pragma once
// How a scenery building's carried values read as a house: its roof kind is the building's kind,
// its ridge flag the building's flag, its solar panels bit 0 of the variant byte, its eave and
// ridge heights the first two shape values; a wing's shape is its centre, half extents, angle,
// eave and ridge heights.
#include <array>
#include <cmath>
#include <cstdint>

#include "course/Scenery.h"

namespace vw::terrain::houses {

struct HouseRecord {
    const scenery::Building &b;

    float eaveHeight() const { return b.shape[0]; }
    float ridgeHeight() const { return b.shape[1]; }
    uint8_t roofKind() const { return b.kind; }
    uint8_t ridgeAlong() const { return b.flag ? 1 : 0; }
    bool solar() const { return b.variant & 1; }
    std::array<float, 2> axis() const { return {std::cos(b.heading), std::sin(b.heading)}; }

    static scenery::Point wingCentre(const scenery::Wing &w) { return {w.shape[0], w.shape[1]}; }
    static float wingHalfLength(const scenery::Wing &w) { return w.shape[2]; }
    static float wingHalfWidth(const scenery::Wing &w) { return w.shape[3]; }
    static float wingAngle(const scenery::Wing &w) { return w.shape[4]; }
    static float wingEave(const scenery::Wing &w) { return w.shape[5]; }
    static float wingRidge(const scenery::Wing &w) { return w.shape[6]; }
};

// The corners of an oriented rectangle: centre ± axis·halfLength ± across·halfWidth.
inline scenery::Points rectangle(scenery::Point c, float angle, float halfLength, float halfWidth) {
    const float ax = std::cos(angle), az = std::sin(angle), px = -az, pz = ax;
    return {{c[0] + ax * halfLength + px * halfWidth, c[1] + az * halfLength + pz * halfWidth},
            {c[0] - ax * halfLength + px * halfWidth, c[1] - az * halfLength + pz * halfWidth},
            {c[0] - ax * halfLength - px * halfWidth, c[1] - az * halfLength - pz * halfWidth},
            {c[0] + ax * halfLength - px * halfWidth, c[1] + az * halfLength - pz * halfWidth}};
}

// The building with its outline, wing centres and centre moved by (dx, dz).
inline scenery::Building moved(const scenery::Building &b, float dx, float dz) {
    scenery::Building m = b;
    for (scenery::Point &p : m.footprint) p = {p[0] + dx, p[1] + dz};
    for (scenery::Wing &w : m.wings) w.shape[0] += dx, w.shape[1] += dz;
    m.centre = {b.centre[0] + dx, b.centre[1] + dz};
    return m;
}

} // namespace vw::terrain::houses
