/*
 * Computes the per-node layers of the far land and samples them between nodes. The build runs in
 * passes whose order matters: normals and sun visibility read the finished heights, colours read
 * the normals for steepness, and the canopy is computed last from the land filled so far. All
 * layers share one row-major index, r * cols + c, and positions are in world space because the
 * field's offset is added to the origin.
 */
#include "terrain/far/Land.h"

#include <algorithm>
#include <cmath>

#include "terrain/base/ClassColor.h"
#include "terrain/base/MeshPrimitives.h"
#include "terrain/far/Canopy.h"

namespace vw::terrain::far {

using look::Key;

float Land::grid(size_t cols, size_t rows, const std::vector<float> &values, float u, float v) {
    // Stopping 1.001 short of the count keeps i + 1 and j + 1 on the grid: with 30 columns, u = 40
    // becomes 28.999 and reads columns 28 and 29. Points outside thus take nearly the edge value.
    // Needs at least two columns and two rows.
    const float fu = std::clamp(u, 0.0f, float(cols) - 1.001f), fv = std::clamp(v, 0.0f, float(rows) - 1.001f);
    const size_t i = size_t(fu), j = size_t(fv);
    const float a = fu - float(i), b = fv - float(j);
    const auto &w = values;
    return (1 - b) * ((1 - a) * w[j * cols + i] + a * w[j * cols + i + 1]) +
           b * ((1 - a) * w[(j + 1) * cols + i] + a * w[(j + 1) * cols + i + 1]);
}

int coverAt(const farfield::FarField &field, float x, float z) {
    const farfield::FarFieldData &d = field.data();
    const float size = d.cell / float(d.coverSplit);
    // floor, not truncation, so a point just before the origin gives -1 and is rejected. With 3 ×
    // 3 nodes of 10 m and a split of 2, cells are 5 m and width is 4: (7, 7) gives u = v = 1,
    // index 5.
    const double u = std::floor((double(x) - field.offset()[0] - d.origin[0]) / size);
    const double v = std::floor((double(z) - field.offset()[1] - d.origin[1]) / size);
    const double width = double(d.coverSplit) * (d.columns - 1), height = double(d.coverSplit) * (d.rows - 1);
    if (!(u >= 0 && u < width && v >= 0 && v < height)) return -1;
    return d.cover[size_t(v) * size_t(width) + size_t(u)];
}

Land Land::build(const Heights &heights, const RoadIndex &index, const look::Look &look, uint32_t seed) {
    const farfield::FarFieldData &d = heights.field.data();
    Land land;
    land.cols = d.columns;
    land.rows = d.rows;
    land.cell = d.cell;
    land.origin[0] = heights.field.offset()[0] + d.origin[0];
    land.origin[1] = heights.field.offset()[1] + d.origin[1];
    const size_t cols = land.cols, rows = land.rows, nodes = cols * rows;
    const float cell = land.cell;
    land.heights.resize(nodes);
    land.inside.resize(nodes);
    land.fade.resize(nodes);

    // 1. Heights, corridor depth and the fade towards the field's edges.
    const float x0 = land.nodeX(0), z0 = land.nodeZ(0), x1 = land.nodeX(cols - 1), z1 = land.nodeZ(rows - 1);
    const float cx = (x0 + x1) * 0.5f, cz = (z0 + z1) * 0.5f;
    // Half extents of the field shrunk by 1500 m on each side; s below is the signed distance to
    // that rectangle, so e is 0 at the middle of a field edge.
    const float ex = (x1 - x0) * 0.5f - 1500, ez = (z1 - z0) * 0.5f - 1500;
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < cols; ++c) {
            const size_t i = r * cols + c;
            const float x = land.nodeX(c), z = land.nodeZ(r);
            land.heights[i] = heights.corrected(d.heights[i], x, z);
            land.inside[i] = index.inside(seed, x, z);
            const float n = mesh::fbm(3, seed ^ 0xFA4u, x * 0.0011f, z * 0.0011f);
            const float qx = std::fabs(x - cx) - ex, qz = std::fabs(z - cz) - ez;
            const float s = std::min(std::max(qx, qz), 0.0f) + std::hypot(std::max(qx, 0.0f), std::max(qz, 0.0f));
            const float e = s - 1500;
            // With neutral noise (n = 0.5) the fade starts 900 m inside the edge and is complete
            // 60 m inside; at 480 m, t is (480 - 900) / -840 = 0.5. Noise shifts this band in or
            // out.
            const float t = std::clamp(((((n - 0.5f) * 2 * 250) - e) + (-900.0f)) / (-840.0f), 0.0f, 1.0f);
            land.fade[i] = t * t * (3 - 2 * t);
        }

    // 2. Normals by central differences, one-sided at the edges.
    land.normals.resize(nodes);
    const auto &h = land.heights;
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < cols; ++c) {
            const size_t cl = c > 0 ? c - 1 : 0, cr = std::min(c + 1, cols - 1);
            const size_t ru = r > 0 ? r - 1 : 0, rd = std::min(r + 1, rows - 1);
            // Divides by the real span, which is two cells inside the grid and one at its edges.
            const float sx = -(h[r * cols + cr] - h[r * cols + cl]) / (cell * float(cr - cl));
            const float sz = -(h[rd * cols + c] - h[ru * cols + c]) / (cell * float(rd - ru));
            const float l = std::sqrt(1 + sx * sx + sz * sz);
            land.normals[r * cols + c] = {sx / l, 1 / l, sz / l};
        }

    // 3. Colours: nine samples of cover, meadow noise, shade and cliff per node.
    const real::ClassColors palette(look);
    const Vec3 meadow = look.color(Key::meadow).lin(), lush = look.color(Key::meadow_lush).lin();
    const Vec3 cliff = look.color(Key::cliff).lin();
    const float gv = look.num(Key::ground_variation);
    land.colors.resize(nodes);
    const float offsets[3] = {-0.4f * cell, 0.0f, 0.4f * cell};
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < cols; ++c) {
            const float x = land.nodeX(c), z = land.nodeZ(r);
            const float ny = land.normals[r * cols + c].y;
            // Cliff starts below a normal y of 0.7 and reaches its full 85 % at 0.5; at 0.6 it is
            // 42.5 %.
            const float tc = std::clamp((ny - 0.7f) / (-0.19999999f), 0.0f, 1.0f);
            const float t = 0.85f * (tc * tc * (3 - 2 * tc));
            Vec3 sum {0, 0, 0};
            for (float dz : offsets)
                for (float dx : offsets) {
                    const float xs = x + dx, zs = z + dz;
                    const int found = coverAt(heights.field, xs, zs);
                    // Samples around border nodes can fall off the cover grid; they count as class
                    // 0.
                    const uint8_t cls = found < 0 ? 0 : uint8_t(found);
                    const float r1 = mesh::fbm(2, seed ^ 0x21u, xs * 0.011f, zs * 0.011f);
                    const Vec3 base = meadow * (1 - r1) + lush * r1;
                    Vec3 k = palette.at(cls, base, r1);
                    // Matches on bits 1 to 4 alone, so classes 10 and 11 both keep only 30 % of
                    // their palette colour over the meadow base.
                    if (((cls >> 1) & 0xF) == 5) k = k * 0.3f + base * 0.7f;
                    const float r2 = mesh::fbm(2, seed ^ 0x1234u, xs * 0.006f, zs * 0.006f);
                    const float shade = r2 * gv + (1 - 0.5f * gv);
                    sum += (k * (1 - t) + cliff * t) * shade;
                }
            land.colors[r * cols + c] = sum / 9.0f;
        }

    // 4. Sun visibility: a ray marched toward the sun over the node heights.
    land.sun.assign(nodes, 1.0f);
    const float az = look.num(Key::sun_azimuth_deg) * 0.017453292f, el = look.num(Key::sun_elevation_deg) * 0.017453292f;
    const float hx = std::sin(az) * std::cos(el), hz = std::cos(az) * std::cos(el);
    const float l = std::hypot(hx, hz);
    const float inv = 1 / l;
    // With no horizontal part, inv is infinite and the direction becomes zero instead of NaN.
    const bool unit = std::isnormal(inv);
    const float dirX = unit ? hx / l : 0.0f, dirZ = unit ? hz / l : 0.0f;
    const float slope = std::sin(el) / std::max(l, 0.0001f);
    float hmax = -3.4028235e38f;
    for (float v : h) hmax = std::max(hmax, v);
    // Cells of about 3334 m or more would start past the 4000 m limit, so their nodes stay fully
    // lit.
    if (1.2f * cell < 4000) {
        for (size_t r = 0; r < rows; ++r)
            for (size_t c = 0; c < cols; ++c) {
                const size_t i = r * cols + c;
                float t = 1.2f * cell, vis = 1.0f;
                const float y0 = h[i] + 1.0f;
                do {
                    const float ray = y0 + t * slope;
                    // Above the highest node a rising ray can meet nothing more, so the march ends
                    // early.
                    if (ray > hmax) break;
                    const float ground = grid(cols, rows, h, float(c) + t * dirX / cell, float(r) + t * dirZ / cell);
                    // Full light needs a clearance of 6 % of the distance: at 1000 m, 60 m gives 1
                    // and 30 m gives 0.5. The smallest value along the ray counts, and zero or
                    // less ends the march.
                    vis = std::min(vis, (ray - ground) / (t * 0.06f));
                    // Steps widen with distance: 200 m cells give 240, 376, then 532.4 m.
                    t = cell * 0.5f + t * 1.15f;
                } while (t < 4000 && vis > 0);
                const float s = std::clamp(vis, 0.0f, 1.0f);
                land.sun[i] = s * s * (3 - 2 * s);
            }
    }

    // 5. The forest lid.
    land.canopy = canopy::heights(land, heights.field, seed);
    return land;
}

} // namespace vw::terrain::far
