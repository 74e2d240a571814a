#include "terrain/KeepClear.h"

#include <algorithm>
#include <cmath>

namespace vw::terrain::keep_clear {

std::vector<scenery::Points> outlines(const scenery::Scenery *scenery, const grid::Grid &grid) {
    std::vector<scenery::Points> out;
    if (!scenery) return out;
    // Street mouths first: none until the street builders exist.
    constexpr double kTwoPi = 6.283185307179586;
    for (const route::Ring &r : grid.roadLines.rings()) {
        const float R = r.radius + 3.8f + 0.2f;
        scenery::Points circle;
        for (int k = 0; k < 48; ++k) {
            const double a = kTwoPi * k / 48;
            circle.push_back({r.cx + R * float(std::cos(a)), r.cz + R * float(std::sin(a))});
        }
        out.push_back(std::move(circle));
        // Then the ring's fillets: none until the roundabout builder exists.
    }
    return out;
}

std::vector<surface::Outline> boxed(const std::vector<scenery::Points> &outlines) {
    std::vector<surface::Outline> out;
    out.reserve(outlines.size());
    for (const scenery::Points &o : outlines) {
        surface::Outline b {o, {3.4028235e38f, 3.4028235e38f, -3.4028235e38f, -3.4028235e38f}};
        for (const scenery::Point &p : o) {
            b.box[0] = std::min(b.box[0], p[0] - 1), b.box[1] = std::min(b.box[1], p[1] - 1);
            b.box[2] = std::max(b.box[2], p[0] + 1), b.box[3] = std::max(b.box[3], p[1] + 1);
        }
        out.push_back(std::move(b));
    }
    return out;
}

} // namespace vw::terrain::keep_clear
