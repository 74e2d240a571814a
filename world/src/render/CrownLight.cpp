/*
 * Computes how much sunlight passes through a tree's seven ellipsoid masses to each of its
 * vertices, and packs the results as 16-bit fractions. The chord through a mass splits into a part
 * that depends on the vertex and a part that depends on the sun's direction in the tree's frame.
 * Baking computes the first once per model and the second once per tree, then joins them for each
 * vertex in parallel.
 */
#include "render/CrownLight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/Fault.h"
#include "terrain/base/ParallelMap.h"

namespace vw::tree_instances {

// Scaling by the radii makes the ellipsoid a unit sphere, where the crossings solve a·t² + 2b·t +
// k = 0. Clamping both roots to 0 drops what lies behind the origin: from the centre of a unit
// sphere along a unit direction they are 1 and -1, so the chord is 1.
float chord(Vec3 o, Vec3 d, Vec3 centre, Vec3 radii) {
    if (std::min({radii.x, radii.y, radii.z}) <= 0) return 0;
    const Vec3 q {(o.x - centre.x) / radii.x, (o.y - centre.y) / radii.y, (o.z - centre.z) / radii.z};
    const Vec3 e {d.x / radii.x, d.y / radii.y, d.z / radii.z};
    const float a = dot(e, e);
    if (a < 1e-12f) return 0;
    const float b = dot(q, e), k = dot(q, q) - 1, disc = b * b - a * k;
    if (disc <= 0) return 0;
    const float root = std::sqrt(disc);
    return std::max((-b + root) / a, 0.0f) - std::max((-b - root) / a, 0.0f);
}

Vec3 sunInModel(Vec3 l, Vec4 turn, float scale) {
    // The turn carries the widening in both c and s, so c² + s² is its square; dividing by it
    // undoes rotation and widening together.
    const float c = turn.x, s = turn.y, ww = std::max(c * c + s * s, 1e-8f);
    return Vec3 {(c * l.x - s * l.z) / ww, l.y, (s * l.x + c * l.z) / ww} * (1 / scale);
}

float crownThrough(const std::array<tree_asset::CrownMass, 7> &masses, Vec3 p, Vec3 d) {
    float sum = 0;
    for (const auto &m : masses) sum += m[6] * chord(p, d, {m[0], m[1], m[2]}, {m[3], m[4], m[5]});
    return std::exp(-sum);
}

float CrownLight::at(size_t index) const {
    return float((packed[index >> 1] >> (16 * (index & 1))) & 0xffff) / 65535.0f;
}

namespace {

// A vertex seen from one mass: its place in the mass's unit sphere (q) and |q|² − 1.
struct Seen {
    Vec3 q;
    float k;
};

// The per-vertex half of `chord` for every vertex and mass of a model, shared by its trees.
std::vector<Seen> seenFromMasses(const tree_asset::Model &model) {
    std::vector<Seen> out;
    out.reserve(model.vertices.size() * 7);
    for (const auto &v : model.vertices)
        for (const auto &m : model.masses) {
            // A flat mass gets a placeholder to avoid dividing by zero and to keep seven entries
            // per vertex; bake gives such a mass zero density, so it is never used.
            const bool flat = std::min({m[3], m[4], m[5]}) <= 0;
            const Vec3 q = flat ? Vec3 {} : Vec3 {(v.position.x - m[0]) / m[3], (v.position.y - m[1]) / m[4], (v.position.z - m[2]) / m[5]};
            out.push_back({q, dot(q, q) - 1});
        }
    return out;
}

} // namespace

CrownLight CrownLight::bake(const std::vector<tree_asset::PlacedTree> &trees, const std::vector<tree_asset::Model> &models,
                            const std::vector<uint32_t> &baseVertex, Vec3 sun) {
    CrownLight out;
    std::vector<size_t> start(trees.size() + 1, 0), modelOf(trees.size());
    for (size_t i = 0; i < trees.size(); ++i) {
        modelOf[i] = size_t(std::floor(trees[i].turn.w));
        if (modelOf[i] >= models.size()) VW_FAULT("placed tree of model " + std::to_string(modelOf[i]) + " beyond the models");
        start[i + 1] = start[i] + models[modelOf[i]].vertices.size();
    }
    out.count = start.back();
    if (out.count > size_t(std::numeric_limits<int32_t>::max())) VW_FAULT("tree light beyond 2^31 values");
    std::vector<std::vector<Seen>> seen(models.size());
    for (size_t m = 0; m < models.size(); ++m) seen[m] = seenFromMasses(models[m]);
    // May be negative: values starting at 100 for a model whose first vertex is 250 give -150, and
    // vertex 250 then reads index 100.
    for (size_t i = 0; i < trees.size(); ++i) out.first.push_back(int32_t(int64_t(start[i]) - int64_t(baseVertex[modelOf[i]])));
    std::vector<uint16_t> values(out.count);
    terrain::parallelFor(trees.size(), terrain::buildThreads(), [&](size_t i) {
        const auto &model = models[modelOf[i]];
        // The direction's half of `chord`, once per mass: e = d / radii and 1 / (e · e).
        const Vec3 d = sunInModel(sun, trees[i].turn, trees[i].at.w);
        std::array<Vec3, 7> e;
        std::array<float, 7> a, inverse, density;
        for (size_t j = 0; j < 7; ++j) {
            const auto &mass = model.masses[j];
            const bool flat = std::min({mass[3], mass[4], mass[5]}) <= 0;
            e[j] = flat ? Vec3 {} : Vec3 {d.x / mass[3], d.y / mass[4], d.z / mass[5]};
            a[j] = dot(e[j], e[j]);
            density[j] = a[j] < 1e-12f ? 0 : mass[6];
            inverse[j] = density[j] == 0 ? 0 : 1 / a[j];
        }
        const Seen *s = seen[modelOf[i]].data();
        // Each tree writes only its own range of values, so the workers need no lock.
        uint16_t *to = values.data() + start[i];
        for (size_t v = 0; v < model.vertices.size(); ++v, s += 7) {
            float sum = 0;
            for (size_t j = 0; j < 7; ++j) {
                if (density[j] == 0) continue;
                const float b = dot(s[j].q, e[j]), disc = b * b - a[j] * s[j].k;
                if (disc <= 0) continue;
                const float root = std::sqrt(disc);
                // The same chord as above with 1 / a taken out of both clamps, which is valid
                // because a is positive here.
                sum += density[j] * inverse[j] * (std::max(root - b, 0.0f) - std::max(-b - root, 0.0f));
            }
            to[v] = uint16_t(std::clamp(std::exp(-sum), 0.0f, 1.0f) * 65535.0f + 0.5f);
        }
    });
    // Packing waits until the workers are done because neighbouring trees can share a word when a
    // range starts at an odd index. An odd count rounds up, so 3 values take 2 words.
    out.packed.assign((out.count + 1) / 2, 0);
    for (size_t k = 0; k < out.count; ++k) out.packed[k >> 1] |= uint32_t(values[k]) << (16 * (k & 1));
    return out;
}

} // namespace vw::tree_instances
