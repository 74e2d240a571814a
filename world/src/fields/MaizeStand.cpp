/*
 * Builds the maize of one field as triangles appended to the caller's list. A plantable test over
 * parcel, cover raster, ground and roads feeds the outline, and its cells, edges and full cells
 * then become the top surface, the dressed borders and the single plant tops. All of them read the
 * same seeded probes, so heights agree between the parts and a rebuild with the same input repeats
 * them. The probes and the lambdas that refer to them live only for the duration of one call.
 */
#include "fields/MaizeStand.h"

#include <algorithm>
#include <cmath>

#include "fields/MaizeEdge.h"
#include "fields/MaizeOutline.h"
#include "fields/MaizeStandEdge.h"
#include "terrain/base/MeshPrimitives.h"
#include "terrain/base/SurfaceSample.h"

namespace vw::terrain::maize {
namespace {

constexpr float kFloatMax = 3.4028235e38f;
constexpr uint8_t kMaizeClass = 13;

// The largest x or z index of a lattice over [low, high] from `origin`, clamped to what 32 bits
// hold: NaN and infinities give none.
bool indexRange(double origin, double step, double low, double high, double count, uint32_t &i0, uint32_t &i1) {
    if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(count) || !(high >= low)) return false;
    // One extra index on each side, so that the range begins and ends outside [low, high] unless
    // the lattice itself ends there. With step 3 and a span from 30 to 60 m past the origin, the
    // indices are 9 to 21.
    const double first = std::max(0.0, std::floor((low - origin) / step) - 1);
    const double last = std::min(count, std::ceil((high - origin) / step) + 1);
    // 4.0e9 is below 2^32, so both casts hold and a loop up to and including i1 can end.
    if (!(last > first) || last > 4.0e9) return false;
    i0 = uint32_t(first);
    i1 = uint32_t(last);
    return true;
}

// The probes of one field: plain functions of the ground, the road lines and the seed.
struct Probes {
    const grid::Grid &grid;
    uint32_t seed;

    surface::Sample sample(float x, float z) const { return surface::surfaceAt(grid, x, z); }
    maize_edge::GroundAt ground(float x, float z) const {
        const surface::Sample s = sample(x, z);
        return s.found ? maize_edge::GroundAt {s.y, 1 - s.light} : maize_edge::GroundAt {};
    }
    float height(float x, float z) const {
        // Broad noise plus noise four times finer, each centred on 0, vary the factor around 1.
        return 1 + 0.45f * (mesh::fbm(2, seed ^ 0x3a60u, 0.03f * x, 0.03f * z) - 0.5f) +
               0.25f * (mesh::fbm(2, seed ^ 0x3a61u, 0.12f * x, 0.12f * z) - 0.5f);
    }
    bool clear(float x, float z, float margin) const {
        const auto hit = grid.roadLines.nearestOf(x, z, true);
        // A distance of exactly the margin doesn't count as clear; no road found does.
        return !hit || hit->distance > margin;
    }
    // The plant tops' height over ground of the given height.
    float top(float groundHeight, float x, float z) const {
        // With a height factor of 1 and noise of 0.5 the tops stand 2.7 * 0.88 = 2.376 m over the
        // ground.
        return groundHeight + 2.7f * height(x, z) * (0.88f + 0.06f * (mesh::fbm(2, seed ^ 0x3a12u, 0.35f * x, 0.35f * z) - 0.5f));
    }
    float roadDistance(float x, float z) const {
        const surface::Sample s = sample(x, z);
        // Off the ground the distance is the largest float, so it lies beyond the limit for plant
        // tops below.
        return s.found ? s.routeDistance : kFloatMax;
    }
};

} // namespace

Vec3 cardTint(Vec3 m) {
    // Scales the card colour by the look's ratio to a fixed colour: a look equal to the divisors
    // gives exactly (0.67, 0.78, 0.72).
    const Vec3 ratio {m.x / 0.10946172f, m.y / 0.25415218f, m.z / 0.025186857f};
    return {0.67f * ratio.x, 0.78f * ratio.y, 0.72f * ratio.z};
}

void stand(const scenery::Scenery &placement, const scenery::Field &field, const grid::Grid &grid,
           const Settings &settings, std::vector<mesh::Vertex> &out) {
    const scenery::SceneryData &data = placement.data();
    const scenery::Point off = placement.offset();
    const uint32_t seed = settings.seed;
    const Probes probe {grid, seed};

    // 1. Colours.
    const Vec3 m = settings.look.color(look::Key::field_maize).lin();
    const Vec3 soilLook = settings.look.color(look::Key::field_soil).lin();
    const Vec3 soil {soilLook.x * 0.72f, soilLook.y * 0.74f, soilLook.z * 0.84f};
    const float theta = field.rowAngle;
    const float ct = std::cos(theta), st = std::sin(theta);

    // 2. Plantable: inside the parcel, on maize cover, on the built ground and 5.3 m clear of every
    // road. The cheap tests come first; all of them must hold.
    auto plantable = [&](float x, float z) {
        const float sx = x - off[0], sz = z - off[1];
        const auto &b = field.bounds;
        // Written as a negated "inside", so a NaN coordinate is refused too.
        if (!(sx >= b[0] && sz >= b[1] && sx <= b[2] && sz <= b[3])) return false;
        const surface::Sample s = probe.sample(x, z);
        if (!s.found || !(s.margin > 0) || !(s.routeDistance > 5.3f)) return false;
        if (!field.contains(sx, sz)) return false;
        // floor, not a cast: a point just before the raster's origin gives -1 and is refused,
        // where truncation would put it in column 0. The range test also has to come before the
        // casts to int64_t.
        const double cx = std::floor((double(sx) - data.origin[0]) / data.cell);
        const double cz = std::floor((double(sz) - data.origin[1]) / data.cell);
        if (!(cx >= 0 && cz >= 0 && cx < double(data.columns) && cz < double(data.rows))) return false;
        const auto slot = data.slot(int64_t(cx), int64_t(cz));
        if (!slot || *slot >= data.cover.size() || data.cover[*slot] != kMaizeClass) return false;
        // Wider than the 4.4 m that plant() asks for: a card centred 5.3 m from a road with v = 1
        // reaches 0.75 m towards it and still stands.
        return probe.clear(x, z, 5.3f);
    };

    // 3. The lattice over the field's box, one step beyond it. Only what also lies over
    // the scenery's raster and the built ground can hold a plantable sample: the rest is never walked.
    const float step = settings.dense ? 6.0f : 3.0f;
    Lattice lattice;
    lattice.step = step;
    // Starting a step before the box puts the outer samples where plantable() fails, which closes
    // the outline. For x from 100 to 130 and step 3 the origin is 97, nx is 12 and the last sample
    // lies at 133.
    lattice.origin = {field.bounds[0] + off[0] - step, field.bounds[1] + off[1] - step};
    const float nx = std::ceil(((field.bounds[2] + off[0]) + step - lattice.origin.x) / step);
    const float nz = std::ceil(((field.bounds[3] + off[1]) + step - lattice.origin.z) / step);
    const double gx0 = double(grid.origin[0]) - 18, gz0 = double(grid.origin[1]) - 18;
    const double gx1 = double(grid.origin[0]) + 9.0 * double(grid.columns()) + 18;
    const double gz1 = double(grid.origin[1]) + 9.0 * double(grid.rows()) + 18;
    const double rx0 = double(data.origin[0]) + off[0], rz0 = double(data.origin[1]) + off[1];
    const double rx1 = rx0 + double(data.cell) * data.columns, rz1 = rz0 + double(data.cell) * data.rows;
    // Overlap of the field, the padded ground and the raster. Without one, high falls below low,
    // indexRange refuses it and nothing is appended.
    const double lowX = std::max({double(field.bounds[0]) + off[0], gx0, rx0});
    const double highX = std::min({double(field.bounds[2]) + off[0], gx1, rx1});
    const double lowZ = std::max({double(field.bounds[1]) + off[1], gz0, rz0});
    const double highZ = std::min({double(field.bounds[3]) + off[1], gz1, rz1});
    if (!indexRange(lattice.origin.x, step, lowX, highX, nx, lattice.i0, lattice.i1) ||
        !indexRange(lattice.origin.z, step, lowZ, highZ, nz, lattice.j0, lattice.j1))
        return;

    // 4 to 6. The outline, its normals and miters.
    const Outline o = outline(lattice, plantable);
    if (o.cells.empty()) return;

    maize_edge::Place place;
    place.ground = [&probe](float x, float z) { return probe.ground(x, z); };
    place.height = [&probe](float x, float z) { return probe.height(x, z); };
    place.clear = [&probe](float x, float z, float margin) { return probe.clear(x, z, margin); };
    place.tint = cardTint(m);
    place.seed = seed;

    // 7. The top surface, a fan over each cell's polygon.
    const float fx = field.bounds[0] + off[0], fz = field.bounds[1] + off[1];
    std::vector<mesh::Vertex> fan;
    for (const OutlineCell &cell : o.cells) {
        if (cell.points.size() < 3) continue;
        fan.clear();
        for (const OutlinePoint &point : cell.points) {
            const Plan P = point.p;
            const surface::Sample g = probe.sample(P.x, P.z);
            // The same noise as in probe.top, so at plantable corners a higher spot is also a
            // lighter one.
            const float r = mesh::fbm(2, seed ^ 0x3a12u, 0.35f * P.x, 0.35f * P.z);
            Vec3 position;
            if (!point.crossing) {
                position = {P.x, probe.top(g.found ? g.y : 0.0f, P.x, P.z), P.z};
            } else {
                const Plan w = o.miterAt(P);
                // Border points are drawn into the field and set lower, which slopes the surface
                // down towards its rim. A crossing 2 m from the centroid gets t = 1.2, and from
                // about 3.3 m on it stays at 2; a miter longer than 1 moves the point further than
                // t.
                const float t = std::min(0.6f * road_lines::length(P - cell.centroid), 2.0f);
                const Plan Q = P - w * t;
                const surface::Sample q = probe.sample(Q.x, Q.z);
                position = {Q.x, (q.found ? q.y : 0.0f) + 1.89f * probe.height(Q.x, Q.z), Q.z};
            }
            const Vec3 normal = normalizeOr(
                {0.6f * (mesh::valueNoise(seed ^ 0x3a13u, 0.9f * position.x, 0.9f * position.z) - 0.5f), 1,
                 0.6f * (mesh::valueNoise(seed ^ 0x3a14u, 0.9f * position.x, 0.9f * position.z) - 0.5f)},
                {0, 1, 0});
            const Vec3 colour = Vec3 {0.95f * m.x, 0.85f * m.y, m.z} * (0.45f + 0.2f * r);
            // Position in the field's row frame, measured from the low corner of its box; a row
            // angle of 0 leaves plain x and z offsets.
            const float along = (position.x - fx) * ct + (position.z - fz) * st;
            const float across = (position.z - fz) * ct - (position.x - fx) * st;
            // The fraction of the first extra value carries the shade: a light of 0.5 gives 17.2.
            // It is sampled at the point before its move inwards.
            fan.push_back({position, normal, colour, {g.found ? 17 + 0.4f * (1 - g.light) : 17.0f, theta, along, across}});
        }
        // A polygon of n points gives n - 2 triangles, so a full cell makes two.
        for (size_t k = 1; k + 1 < fan.size(); ++k)
            for (size_t p : {size_t(0), k, k + 1}) out.push_back(fan[p]);
    }

    // 8. The dressing of every boundary segment, with its own miters.
    const EdgeContext context {place, [&probe](float x, float z) { return probe.roadDistance(x, z); }, m, soil, theta,
                               settings.dense};
    for (const Edge &edge : o.edges) dressEdge(context, edge, out);

    // 10. Plant tops rising out of the top surface near the road.
    const float limit = settings.dense ? 25.0f : 80.0f;
    // Four per 6 m cell or one per 3 m cell: either way one plant per 9 square metres.
    const uint32_t count = settings.dense ? 4 : 1;
    const maize_edge::Shape topOnly {1.9f, true, 0};
    for (const Plan C : o.fullCells) {
        if (probe.roadDistance(C.x + step / 2, C.z + step / 2) > limit) continue;
        // Clamped before the cast; 2147483520 is the largest float below 2^31.
        const int32_t i7 = int32_t(std::clamp(std::trunc(7 * C.x), -2147483648.0f, 2147483520.0f));
        const int32_t j7 = int32_t(std::clamp(std::trunc(7 * C.z), -2147483648.0f, 2147483520.0f));
        for (uint32_t k = 0; k < count; ++k) {
            // Added as unsigned, since signed overflow is undefined. The shift by 131 gives each
            // plant of a cell its own hash input.
            const int32_t ik = int32_t(uint32_t(i7) + 131u * k);
            const float u1 = mesh::hash01(seed ^ 0x3a40u, ik, j7), u2 = mesh::hash01(seed ^ 0x3a41u, ik, j7);
            const float u3 = mesh::hash01(seed ^ 0x3a42u, ik, j7);
            const Plan P {C.x + step * u1, C.z + step * u2};
            const surface::Sample g = probe.sample(P.x, P.z);
            maize_edge::Shape shape = topOnly;
            // The lift counts from the ground, so the ground height is taken off again. The card
            // starts 0.55 m below the crop's top at this spot; with v = 1 it is 3.35 - 1.9 = 1.45
            // m tall and rises 0.9 m above that top.
            shape.lift = probe.top(g.found ? g.y : 0.0f, P.x, P.z) - (g.found ? g.y : 0.0f) - 0.55f;
            maize_edge::plant(place, shape, {0, 1, 0}, out, P.x, P.z, u3 * 3.1415927f);
        }
    }
}

} // namespace vw::terrain::maize
