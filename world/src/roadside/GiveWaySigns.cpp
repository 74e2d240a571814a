/*
 * Stands give-way signs beside the mouths of streets of kind 0 that are not rings. giveWaySigns
 * cuts such a street into pieces, takes the ends of each piece, tests the spot through Site and
 * draws the faces through plate. The vertices join the caller's buffer as one chunk, and the
 * returned list tells where the signs stand.
 */
#include "roadside/Furnish.h"

#include <cmath>
#include <utility>

#include "roads/StreetEnd.h"
#include "roads/StreetPlan.h"
#include "terrain/base/MeshPrimitives.h"
#include "terrain/base/SurfaceSample.h"
#include "trees/Round.h"

namespace vw::terrain::roadside {
namespace {

constexpr Vec4 kSignExtra {0, 0, 0.1f, 1};

// An upright triangle of two top corners at `top` and a bottom corner at `bottom`, its face
// looking along `facing`.
void plate(std::vector<mesh::Vertex> &v, Vec3 c, Plan across, float halfWidth, float top, float bottom, Plan facing,
           Vec3 colour) {
    Vec3 a {c.x + across.x * halfWidth, top, c.z + across.z * halfWidth};
    Vec3 b {c.x - across.x * halfWidth, top, c.z - across.z * halfWidth};
    const Vec3 foot {c.x, bottom, c.z};
    // The order of the corners decides which way the triangle faces, so the top two change places
    // when the normal points away from `facing`. `across` may therefore run either way.
    if (dot(mesh::faceNormal(a, b, foot), Vec3 {facing.x, 0, facing.z}) < 0) std::swap(a, b);
    mesh::pushTriangle(v, a, b, foot, colour, kSignExtra);
}

} // namespace

std::vector<PlacedSign> giveWaySigns(const Site &site, Out out) {
    std::vector<PlacedSign> signs;
    const std::vector<scenery::Street> &streets = site.scenery().data().streets;
    if (streets.empty()) return signs;
    std::vector<mesh::Vertex> &v = out.vertices;
    const size_t first = v.size();
    const roads::Ground ground = site.ground();
    const bool noLines = ground.lines.segmentCount() == 0;
    for (const scenery::Street &street : streets) {
        if (street.kind != 0 || street.ring) continue;
        const float half = 0.5f * street.width;
        for (std::vector<Plan> &run : roads::street_roads::pieces(street.points, ground, site.offset()))
            for (const auto &end : roads::street_roads::ends(run, ground, half)) {
                if (!end) continue;
                const Plan m = end->mouth, a = end->approach;
                const float island = end->island ? roads::street_roads::flare(*end->island, m) : 0.0f;
                // Beside the street's mouth, 0.7 m out from its edge on the side (a.z, −a.x).
                const Plan across {a.z, -a.x};
                // A 5 m street without an island puts the post 2.5 + 0.7 = 3.2 m from its middle,
                // outside the 0.1 m margin that nearStreet keeps from the street itself.
                const Plan p = m + across * (half + island + 0.7f);
                const surface::Sample s = surface::surfaceAt(ground.grid, p.x, p.z);
                if (!s.found) continue;
                // Without road lines roadDistance gives at least 24 m and would pass the test
                // below, so that case is refused here.
                if (noLines || site.nearStreet(p, 0.1f, 0, Site::Into::allStreets)) continue;
                // The comparisons are negated so that a NaN margin or distance rejects the spot.
                if (!(s.margin > 1.0f) || !(site.roadDistance(p.x, p.z) > 4.8f) || site.walled(p.x, p.z, 0.3f, 0.3f, 0.3f))
                    continue;
                const float y = s.y;
                round::cylinder(v, {p.x, y - 0.2f, p.z}, {p.x, y + 2.4f, p.z}, 10, srgbToLinear(0x8a8e92), kSignExtra, 0.035f,
                                0.035f);
                // Red behind, white in front, both looking back along the street at those who
                // come out of it.
                const Plan facing = -a;
                // Subtracting `a` moves the plates to the street side of the post; the 2 cm
                // between them keeps the two faces out of one plane.
                const Plan red = p - a * 0.04f, white = p - a * 0.06f;
                plate(v, {red.x, 0, red.z}, across, 0.45f, y + 2.9f, y + 2.117f, facing, srgbToLinear(0xc4262e));
                plate(v, {white.x, 0, white.z}, across, 0.31f, y + 2.76f, y + 2.2206f, facing, srgbToLinear(0xf2f2ee));
                signs.push_back({{p.x, y, p.z}, facing, 0.45f});
            }
    }
    if (v.size() > first) out.chunks.push_back(mesh::chunkOf(v, first, v.size()));
    return signs;
}

} // namespace vw::terrain::roadside
