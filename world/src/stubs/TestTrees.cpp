/*
 * Builds tree models from a bark tube and random twig cards, and scatters them with a few bushes
 * along a route. `trunk` and `card` append to whatever mesh they are given, so the same two
 * functions serve the models and the bushes' shared leaf mesh. `testTreeModels` makes the models
 * once and shares them. `testForest` refers to a model by its place in that list and stores the
 * number in each tree's `turn.w`, by which the trees are finally sorted.
 */
#include "stubs/TestTrees.h"

#include <algorithm>
#include <cmath>

namespace vw::stubs {

namespace {

// A xorshift generator: the state must not be zero, since zero would only ever yield zero.
struct Rng {
    uint32_t s;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The top 24 bits fit a float exactly, so the result reaches 0 but never 1.
        return float(s >> 8) / 16777216.0f;
    }
    float in(float a, float b) { return a + (b - a) * next(); }
};

constexpr float kPi = 3.14159265f;

// A tapering tube of bark from y0 to y1; bark coordinates are metres around the stem (plus
// 1000 × kind) and metres along it.
template <class Index>
void trunk(std::vector<mesh::Vertex> &v, std::vector<Index> &idx, Vec3 foot, float r0, float r1, float height, float kind,
           Vec3 colour) {
    constexpr int sides = 8, rings = 5;
    const uint32_t base = uint32_t(v.size());
    // The bark's width in metres is taken at the foot and kept for every ring, so the pattern
    // narrows with the stem and its lines stay unbroken. For the oak, with radius 0.38 and kind 3,
    // the coordinate runs from 3000 to about 3002.39.
    const float girth = 2 * kPi * r0;
    for (int j = 0; j <= rings; ++j) {
        const float t = float(j) / rings, r = r0 + (r1 - r0) * t;
        // Each ring has nine vertices for eight sides: the last repeats the first one's position
        // but carries the full girth, which stops the bark from running backwards across the seam.
        for (int i = 0; i <= sides; ++i) {
            const float a = 2 * kPi * float(i) / sides;
            mesh::Vertex p{};
            p.position = {foot.x + r * std::cos(a), foot.y + height * t, foot.z + r * std::sin(a)};
            p.normal = {std::cos(a), 0.1f, std::sin(a)};
            p.color = colour;
            p.extra = {14.2f, 0.2f, 1000 * kind + girth * float(i) / sides, height * t};
            v.push_back(p);
        }
    }
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < sides; ++i) {
            // Indices start at `base` because the mesh may already hold vertices. The caller has
            // to keep the total within the range of Index; a model here has 54 + 260 * 4 = 1094
            // vertices.
            const uint32_t a = base + uint32_t(j * (sides + 1) + i), b = a + 1, c = a + sides + 1, d = c + 1;
            for (uint32_t k : {a, c, b, b, c, d}) idx.push_back(Index(k));
        }
}

// A square twig card of side `size` centred at `c`, turned by yaw and tilted by pitch, showing
// twig tile (col, row) of the atlas; the sky it sees grows toward the crown's outside.
template <class Index>
void card(std::vector<mesh::Vertex> &v, std::vector<Index> &idx, Vec3 c, float size, float yaw, float pitch, int col, int row,
          float sky, float shade, Vec3 tint) {
    const Vec3 right{std::cos(yaw), 0, std::sin(yaw)};
    const Vec3 up{-std::sin(yaw) * std::sin(pitch), std::cos(pitch), std::cos(yaw) * std::sin(pitch)};
    // At yaw 0 and pitch 0 the card faces +z. `right` and `up` are perpendicular unit vectors, so
    // the card stays square at any tilt.
    const Vec3 n = normalizeOr(cross(right, up), {0, 0, 1});
    // The inset of 1/512 keeps filtering from picking up the next tile: column 2 runs from 0.25195
    // to 0.37305 instead of 0.25 to 0.375.
    const float u0 = float(col) / 8 + 1.0f / 512, u1 = float(col + 1) / 8 - 1.0f / 512;
    const float vt = float(row) / 8 + 1.0f / 512, vb = float(row + 1) / 8 - 1.0f / 512;
    const uint32_t base = uint32_t(v.size());
    const float h = size / 2;
    const Vec3 corners[4] = {c - right * h - up * h, c + right * h - up * h, c + right * h + up * h, c - right * h + up * h};
    // v grows downwards in the atlas, so the two lower corners, which come first, take the larger
    // value `vb`.
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {vb, vb, vt, vt};
    for (int i = 0; i < 4; ++i) {
        mesh::Vertex p{};
        p.position = corners[i];
        // Crown normals point out of the crown's middle, so the crown reads as a mass.
        p.normal = n;
        p.color = tint;
        // The sky share rides in the fraction of the material number. With the clamp it ends at
        // 15.396, below 15.5, so the value still counts as 15 whether it is rounded or truncated.
        p.extra = {15.0f + 0.4f * std::clamp(sky, 0.0f, 0.99f), shade, us[i], vs[i]};
        v.push_back(p);
    }
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(Index(base + k));
}

struct Shape {
    const char *name;
    float height, crownLow, crownRadius, trunkRadius, barkKind;
    int twigRow;
    bool cone;
    Vec3 bark;
};

// The crown is an upright ellipsoid or cone between `crownLow` and the top, and the stem reaches
// 0.8 of the height so that it ends inside the crown.
tree_asset::Model makeModel(const Shape &s, uint32_t seed) {
    tree_asset::Model m;
    m.name = s.name;
    m.height = s.height;
    trunk(m.vertices, m.indices, {0, 0, 0}, s.trunkRadius, s.trunkRadius * 0.35f, s.height * 0.8f, s.barkKind, s.bark);
    Rng rng{seed};
    const float cy = (s.crownLow + s.height) / 2, ry = (s.height - s.crownLow) / 2;
    const int cards = 260;
    for (int i = 0; i < cards; ++i) {
        float x, y, z;
        // Draws points in a cube until one falls inside the crown. A round crown takes the unit
        // ball; a cone allows a radius of 1.1 at the bottom (y = -1) that shrinks to 0.1 at the
        // top.
        for (;;) {
            x = rng.in(-1, 1), y = rng.in(-1, 1), z = rng.in(-1, 1);
            const float across = s.cone ? (1 - y) / 2 + 0.1f : 1.0f;
            if (x * x + z * z <= across * across * (s.cone ? 1.0f : 1 - y * y) && x * x + y * y + z * z <= (s.cone ? 3.0f : 1.0f))
                break;
        }
        const Vec3 at{x * s.crownRadius, cy + y * ry, z * s.crownRadius};
        // Height counts only above the crown's middle, so low cards near the stem stay dark. For x
        // = 0.6, z = 0, a card at y = -0.8 gets 0.6 and one at y = 0.8 gets 1.0, which means sky
        // 0.63 against 0.95 and shade 0.12 against 0.
        const float out = std::sqrt(x * x + z * z + std::max(y, 0.0f) * std::max(y, 0.0f));
        const float size = rng.in(1.8f, 2.6f);
        card(m.vertices, m.indices, at, size, rng.in(0, 2 * kPi), rng.in(-0.6f, 0.6f), int(rng.next() * 4) % 4, s.twigRow,
             0.15f + 0.8f * out, 0.3f * (1 - out), {1, 1, 1});
    }
    // Seven crown masses: the core and six lobes around it.
    m.masses[0] = {0, cy, 0, s.crownRadius * 0.8f, ry * 0.8f, s.crownRadius * 0.8f, 0.35f};
    // The lobes stand 60 degrees apart. On round crowns they go up and down in turn: the oak's sit
    // 2.31 m out and 0.75 m above or below its middle at 8.25 m. On a cone they all sit lower,
    // where it is wide.
    for (int k = 1; k < 7; ++k) {
        const float a = 2 * kPi * float(k) / 6;
        const float lift = s.cone ? -0.3f * ry : 0.2f * ry * ((k % 2) ? 1.0f : -1.0f);
        m.masses[size_t(k)] = {0.55f * s.crownRadius * std::cos(a), cy + lift, 0.55f * s.crownRadius * std::sin(a),
                               0.5f * s.crownRadius, 0.5f * ry, 0.5f * s.crownRadius, 0.25f};
    }
    return m;
}

} // namespace

std::shared_ptr<const std::vector<tree_asset::Model>> testTreeModels() {
    // The static is initialised once, even with several threads calling, and each later call
    // returns the same list. The order of the shapes is the model number that `testForest` uses.
    static const auto models = [] {
        const Shape shapes[] = {
            {"oak", 12, 4.5f, 4.2f, 0.38f, 3, 0, false, {0.30f, 0.25f, 0.20f}},
            {"fir", 15, 2.0f, 3.2f, 0.3f, 2, 2, true, {0.28f, 0.2f, 0.15f}},
            {"birch", 13, 5.0f, 2.6f, 0.2f, 1, 1, false, {0.85f, 0.85f, 0.82f}},
            {"elm", 11, 4.0f, 3.6f, 0.32f, 0, 3, false, {0.3f, 0.26f, 0.22f}},
        };
        auto list = std::make_shared<std::vector<tree_asset::Model>>();
        uint32_t seed = 101;
        for (const auto &s : shapes) list->push_back(makeModel(s, seed++));
        return std::shared_ptr<const std::vector<tree_asset::Model>>(list);
    }();
    return models;
}

Vegetation testForest(const route::Route &route, const std::function<float(float, float)> &ground, uint32_t seed) {
    Vegetation veg;
    veg.models = testTreeModels();
    // The multiplier drives neighbouring seeds far apart, and the 7 keeps seed 0 from giving the
    // generator a zero state.
    Rng rng{seed * 2654435761u + 7};
    const float step = 24;
    int side = 1;
    for (float d = 30; d < route.length - 10; d += step * rng.in(0.7f, 1.3f)) {
        const route::Sample s = route.sample(d);
        // The side flips before the ground is checked, so a tree that is left out still uses up
        // its turn.
        side = -side;
        const float off = rng.in(9, 30);
        const float x = s.position.x + side * -s.dz * off, z = s.position.z + side * s.dx * off;
        const float y = ground(x, z);
        // Written as a negation so that a NaN height is skipped too. The skip comes before the
        // draws for model and turn, so a gap in the ground also changes the random values of the
        // trees after it.
        if (!(y > -1e30f)) continue;
        const int model = int(rng.next() * 4) % 4;
        const float turn = rng.in(0, 2 * kPi), widening = rng.in(0.9f, 1.2f);
        tree_asset::PlacedTree t;
        t.at = {x, y - 0.1f, z, rng.in(0.8f, 1.15f)};
        // The whole part of the last value is the model and the rest is free variation: 2.35 and
        // 2.80 both mean model 2. The variation ends at 0.9 so that it can't reach the next model.
        t.turn = {std::cos(turn) * widening, std::sin(turn) * widening, 0.9f, float(model) + rng.in(0, 0.9f)};
        t.roadDistance = off - 3.8f;
        veg.trees.push_back(t);
    }
    // Compares whole parts only, and the stable sort keeps trees of one model in their order along
    // the route.
    std::stable_sort(veg.trees.begin(), veg.trees.end(),
                     [](const auto &a, const auto &b) { return std::floor(a.turn.w) < std::floor(b.turn.w); });
    // Real-scenery bushes: a bark stem, twig cards and procedural leaf cards.
    for (int b = 0; b < 3 && route.length > 40; ++b) {
        // The bushes stand at 12, 21 and 30 m, which the length check in the loop keeps on the
        // route, and 7, 8.5 and 10 m out.
        const route::Sample s = route.sample(12.0f + 9.0f * float(b));
        const float off = 7.0f + 1.5f * float(b);
        const float x = s.position.x - s.dz * off, z = s.position.z + s.dx * off;
        const float y = ground(x, z);
        if (!(y > -1e30f)) continue;
        trunk(veg.leaves.vertices, veg.leaves.indices, {x, y - 0.05f, z}, 0.08f, 0.04f, 1.4f, 0, {0.32f, 0.26f, 0.2f});
        for (int i = 0; i < 24; ++i) {
            const Vec3 at{x + rng.in(-0.9f, 0.9f), y + rng.in(0.5f, 1.9f), z + rng.in(-0.9f, 0.9f)};
            card(veg.leaves.vertices, veg.leaves.indices, at, rng.in(0.7f, 1.0f), rng.in(0, 2 * kPi), rng.in(-0.5f, 0.5f),
                 int(rng.next() * 4) % 4, 0, rng.in(0.2f, 0.9f), rng.in(0.0f, 0.4f), {1, 1, 1});
        }
        for (int i = 0; i < 8; ++i) {
            const Vec3 at{x + rng.in(-0.7f, 0.7f), y + rng.in(0.6f, 1.7f), z + rng.in(-0.7f, 0.7f)};
            // `card` writes twig codes into its four vertices; remembering where they start lets
            // the loop below overwrite them.
            const size_t first = veg.leaves.vertices.size();
            card(veg.leaves.vertices, veg.leaves.indices, at, 0.8f, rng.in(0, 2 * kPi), rng.in(-0.5f, 0.5f), 0, 0, 0.5f, 0.2f,
                 {0.12f, 0.3f, 0.06f});
            // Procedural leaf cards: material 13 with the card's own coordinates.
            const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (size_t k = 0; k < 4; ++k) {
                auto &v = veg.leaves.vertices[first + k];
                v.extra = {13.2f, 0.2f, uv[k][0], uv[k][1]};
            }
        }
    }
    return veg;
}

} // namespace vw::stubs
