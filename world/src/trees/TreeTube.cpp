/*
 * Sweeps a ring of vertices along a centre line and joins neighbouring rings into unindexed
 * triangles. The options and the first radius decide between a plain tube and a fine one with bark
 * furrows, and that choice also fixes the column count. tubeFrom settles the path first, with its
 * refinement and caps, because the frames, the texture lengths, the relief seed and the ring count
 * are all taken from the final path. Light comes in through a callback asked at ring centres, so
 * all vertices of a ring share one light pair.
 */
#include "trees/TreeTube.h"

#include <algorithm>

#include "trees/Xorshift.h"

namespace vw::terrain::round {
namespace {

constexpr float kTwoPi = 6.2831855f;

struct Mode {
    bool fine = false;
    uint32_t relief = 0; // furrow count n
    uint32_t columns = 0;
};

// Fine bark needs at least 8 sides and a bark code whose remainder modulo 1000 is at most 50: 4000
// qualifies, 4100 does not. Furrows follow the first circumference, three columns to each: a limb
// of radius 0.2 m gives 1.257 / 0.09, rounded to 14 furrows and 42 columns.
Mode modeOf(const TubeOptions &o, float r0) {
    Mode m;
    const float remainder = o.barkCode - 1000 * std::floor(o.barkCode / 1000);
    m.fine = o.sides >= 8 && remainder <= 50;
    if (!m.fine) {
        m.columns = std::max<uint32_t>(o.sides, 3);
        return m;
    }
    const float unit = o.stem ? 0.07f : 0.09f;
    const float low = o.stem ? 2 : 8, high = o.stem ? 10 : 24;
    const float n = std::clamp(std::round(kTwoPi * r0 / unit), low, high);
    // Clamping lets NaN through, and converting NaN to an integer is undefined, so it falls back
    // to the lower limit.
    m.relief = uint32_t(std::isnan(n) ? low : n);
    m.columns = o.stem ? std::max<uint32_t>(3 * m.relief, 8) : 3 * m.relief;
    return m;
}

// A unit vector perpendicular to the unit vector t. Since s carries the sign of t.z, s + t.z is at
// least 1 in size and the division holds for every direction.
Vec3 branchless(Vec3 t) {
    const float s = std::copysign(1.0f, t.z);
    const float a = -1 / (s + t.z);
    return {1 + s * t.x * t.x * a, s * t.x * t.y * a, -s * t.x};
}

} // namespace

uint32_t tubeColumns(const TubeOptions &options, float firstRadius) { return modeOf(options, firstRadius).columns; }

// The returned function keeps a reference to the light, which must outlive it, but copies the mass
// index, so the limb may go away. Trunk and main limbs (kinds 0 and 1), limbs without a mass and
// indices past the light's own masses use the general lookup.
LightStep limbLight(const tree_light::Light &light, const tree_plan::Limb &limb) {
    if (limb.mass && limb.kind > 1 && *limb.mass < light.ownCount()) {
        const uint32_t mass = *limb.mass;
        return [&light, mass](Vec3 p) { return light.inMass(mass, p); };
    }
    return [&light](Vec3 p) { return light.at(p); };
}

LightStep stemLight(const tree_light::Light &light) {
    return [&light](Vec3 p) { return light.at(p); };
}

void tubeFrom(std::vector<mesh::Vertex> &out, const Path &given, const TubeOptions &o, const LightStep &light) {
    if (given.size() < 2) return;
    const float r0 = given[0].w;
    const Mode mode = modeOf(o, r0);
    const float circumference = kTwoPi * r0;
    Path path = mode.fine ? finer(given, o.stem ? 0.4f : 0.33f) : given;
    const auto xyz = [](const PathPoint &p) { return Vec3 {p.x, p.y, p.z}; };
    const bool startCap = !o.limbStyle && mode.fine;
    // The start cap puts one more ring of radius r0 in front of the foot. It has to come before
    // the lengths and the seed are computed, as both start from path[0].
    if (startCap) {
        const Vec3 p0 = xyz(path[0]), p1 = xyz(path[1]);
        const Vec3 c = p0 + normalizeOr(p0 - p1, {0, -1, 0}) * (1.2f * r0);
        path.insert(path.begin(), {c.x, c.y, c.z, r0});
    }
    // Two shrinking rings close the end at 0.6 and 0.12 of the last radius. The tip's reach is 3
    // radii for thin ends and less for thick ones: r = 0.1 gives 1.8 + 1.2 * 0.03 / 0.1 = 2.16.
    // The lower bound of 0.001 prevents a division by zero.
    if (!o.limbStyle) {
        const Vec3 a = xyz(path[path.size() - 2]), b = xyz(path.back());
        const float r = path.back().w;
        const Vec3 d = normalizeOr(b - a, {0, 1, 0});
        const Vec3 cap = b + d * (1.2f * r);
        const Vec3 tip = b + d * ((1.8f + 1.2f * std::min(r, 0.03f) / std::max(r, 0.001f)) * r);
        path.push_back({cap.x, cap.y, cap.z, 0.6f * r});
        path.push_back({tip.x, tip.y, tip.z, 0.12f * r});
    }
    const float unitW = (o.barkCode >= 1500 && o.barkCode < 2500) ? 2.0f : 1.0f;
    float q = circumference;
    // Rounding the width to whole pattern units makes the bark meet itself at the seam. A
    // circumference of up to half a unit is kept as it is.
    if (q > unitW / 2) q = unitW * std::max(std::round(q / unitW), 1.0f);
    // The relief seed depends only on where the tube starts, so rebuilding the same tube gives the
    // same furrows.
    const Vec3 first = xyz(path[0]);
    const uint32_t hx = uint32_t(truncCell(7 * first.x)), hz = uint32_t(truncCell(7 * first.z));
    uint32_t h = (hx * 0x8DA6B343u) ^ (hz * 0xD8163841u) ^ 0xB211B334u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    const uint32_t seed = (h & 0xFFFFFFu) ^ (h >> 15);

    const size_t rings = path.size();
    const uint32_t columns = mode.columns;
    const size_t last = rings - 1;
    std::vector<Vec3> tangent(rings), side(rings), binormal(rings);
    for (size_t j = 0; j < rings; ++j)
        tangent[j] = normalizeOr(xyz(path[std::min(j + 1, last)]) - xyz(path[j == 0 ? 0 : j - 1]), {0, 1, 0});
    {
        const Vec3 t0 = tangent[0];
        // Up serves as reference unless the tube is nearly vertical, where that cross product
        // would shrink towards zero; x takes over there.
        side[0] = std::fabs(t0.y) < 0.9f ? normalizeOr(cross(t0, {0, 1, 0}), {1, 0, 0})
                                         : normalizeOr(cross(t0, {1, 0, 0}), {0, 0, 1});
    }
    // Each side vector is the previous one with its part along the new tangent removed, so columns
    // run along the tube without twisting. If nothing usable remains, a fresh perpendicular is
    // taken.
    for (size_t j = 1; j < rings; ++j) {
        const Vec3 t = tangent[j];
        const Vec3 s = side[j - 1] - t * dot(side[j - 1], t);
        const float l = length(s);
        side[j] = (l > 0 && std::isfinite(l)) ? s / l : branchless(t);
    }
    for (size_t j = 0; j < rings; ++j) binormal[j] = cross(tangent[j], side[j]);

    // Rings: positions, radial normals, u, v, shade, and the ring's light pair.
    const size_t per = size_t(columns) + 1;
    std::vector<Vec3> position(rings * per), radial(rings * per);
    std::vector<float> shade(rings * per), us(per);
    std::vector<float> vs(rings);
    std::vector<std::pair<float, float>> lightPair(rings);
    for (size_t j = 0; j < rings; ++j) vs[j] = j == 0 ? o.startV : vs[j - 1] + length(xyz(path[j]) - xyz(path[j - 1]));
    for (uint32_t k = 0; k <= columns; ++k) us[k] = float(k) / float(columns) * q;
    for (size_t j = 0; j < rings; ++j) {
        const Vec3 c = xyz(path[j]);
        const Vec3 t = tangent[j];
        tree_light::Sample sample;
        // Limbs average three samples within 0.3 m either way along the line, which softens light
        // changes from ring to ring.
        if (o.limbStyle) {
            const auto a = light(c - t * 0.3f), b = light(c + t * 0.3f), m = light(c);
            sample = {(a.first + b.first + m.first) / 3, (a.second + b.second + m.second) / 3};
        } else {
            sample = light(c);
        }
        lightPair[j] = {14 + 0.4f * std::clamp(sample.second, 0.0f, 1.0f), 1 - sample.first};
        // The lobes swell a limb at its foot only: a limb that droops below its foot keeps the
        // foot's full collar, where the bare exponential would blow its rings up hundreds of times.
        const float collar = o.limbStyle ? std::exp(-std::max(c.y - (first.y - o.startV), 0.0f) / 0.6f) : 0.0f;
        const float r = path[j].w;
        float fade = 1;
        // Relief fades out over the 0.8 m below reliefTop and is gone above it. With the default
        // of infinity the condition is false and the fade stays 1.
        if (c.y > o.reliefTop - 0.8f) fade = smoothstep01(std::clamp((o.reliefTop - c.y) / 0.8f, 0.0f, 1.0f));
        for (uint32_t k = 0; k <= columns; ++k) {
            const float theta = kTwoPi * float(k) / float(columns);
            float radialFactor = 1, s = 1;
            if (mode.fine) std::tie(radialFactor, s) = relief(mode.relief, seed, theta, vs[j], r, collar);
            radialFactor = 1 + (radialFactor - 1) * fade;
            s = 1 - (1 - s) * fade;
            // Five lobes around the foot scale the radius between 0.91 and 1.3 where the collar is
            // 1, and die away with it.
            float f = o.limbStyle ? 1 + 0.3f * collar * std::max(std::cos(5 * theta + 1.3f), -0.3f) : 1.0f;
            if (startCap) f *= 1 + 0.3f * std::exp(-vs[j] / (2 * r0));
            const Vec3 dir = side[j] * std::cos(theta) + binormal[j] * std::sin(theta);
            position[j * per + k] = c + dir * (r * f * radialFactor);
            radial[j * per + k] = dir;
            shade[j * per + k] = s;
        }
    }
    std::vector<Vec3> normal(radial);
    // With fewer than six columns the radial directions stay as normals. Otherwise they come from
    // the displaced positions, so furrows and lobes catch the light.
    if (columns >= 6)
        for (size_t j = 0; j < rings; ++j)
            for (uint32_t k = 0; k <= columns; ++k) {
                // Wrapping the index gives the repeated seam column the same neighbours around the
                // ring as column 0, which keeps the seam from showing in the shading.
                const uint32_t kk = k % columns;
                const Vec3 a = position[j * per + (kk + 1) % columns] - position[j * per + (kk + columns - 1) % columns];
                const Vec3 b = position[std::min(j + 1, last) * per + k] - position[(j == 0 ? 0 : j - 1) * per + k];
                Vec3 n = normalizeOr(cross(a, b), radial[j * per + k]);
                // The cross product may point into the tube; the radial direction decides the
                // sign.
                if (dot(n, radial[j * per + k]) < 0) n = -n;
                normal[j * per + k] = n;
            }
    const auto vertex = [&](size_t j, uint32_t k) {
        const size_t i = j * per + k;
        const float s = shade[i];
        const Vec3 tone = Vec3 {0.40f, 0.42f, 0.50f} * (1 - s) + Vec3 {1.05f, 1.02f, 1.00f} * s;
        const Vec3 colour {o.barkColour.x * tone.x, o.barkColour.y * tone.y, o.barkColour.z * tone.z};
        return mesh::Vertex {position[i], normal[i], colour, {lightPair[j].first, lightPair[j].second, us[k] + o.barkCode, vs[j]}};
    };
    out.reserve(out.size() + (rings - 1) * columns * 6);
    // Every quad becomes two triangles sharing the diagonal c0 to c2. Vertices are written out in
    // full, six to a quad, without indices.
    for (size_t j = 1; j < rings; ++j)
        for (uint32_t k = 0; k < columns; ++k) {
            const mesh::Vertex c0 = vertex(j - 1, k), c1 = vertex(j - 1, k + 1), c2 = vertex(j, k + 1), c3 = vertex(j, k);
            out.push_back(c0);
            out.push_back(c1);
            out.push_back(c2);
            out.push_back(c0);
            out.push_back(c2);
            out.push_back(c3);
        }
}

} // namespace vw::terrain::round
