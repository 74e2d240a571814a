#include <gtest/gtest.h>

#include "render/Horizon.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace vw::renderer {
namespace {

using Height = std::function<float(float, float)>;

// Ground of kind 0 over [x0, x0 + n·step) × [z0, z0 + n·step), each cell cut from its first corner to
// its last; cells for which `keep` says no are left out.
struct Ground {
    float x0, z0, step;
    int n;
    Height height;
    std::vector<mesh::Vertex> vertices;

    Ground(float x0_, float z0_, float step_, int n_, Height h, std::function<bool(float, float)> keep = nullptr)
        : x0(x0_), z0(z0_), step(step_), n(n_), height(std::move(h)) {
        auto corner = [&](int c, int r) {
            mesh::Vertex v {};
            const float x = x0 + float(c) * step, z = z0 + float(r) * step;
            v.position = {x, height(x, z), z};
            v.normal = {0, 1, 0};
            v.extra = {0, 0, 0, 0};
            return v;
        };
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                if (keep && !keep(x0 + (float(c) + 0.5f) * step, z0 + (float(r) + 0.5f) * step)) continue;
                const mesh::Vertex a = corner(c, r), b = corner(c + 1, r), d = corner(c, r + 1), e = corner(c + 1, r + 1);
                for (const mesh::Vertex &v : {a, b, e, a, e, d}) vertices.push_back(v);
            }
    }

    // The drawn surface's height, as the triangles give it.
    float surface(float x, float z) const {
        const float u = (x - x0) / step, w = (z - z0) / step;
        const int c = std::clamp(int(u), 0, n - 1), r = std::clamp(int(w), 0, n - 1);
        const float fx = u - float(c), fz = w - float(r);
        auto h = [&](int cc, int rr) { return height(x0 + float(cc) * step, z0 + float(rr) * step); };
        const float h0 = h(c, r), h1 = h(c + 1, r), h2 = h(c, r + 1), h3 = h(c + 1, r + 1);
        if (fx >= fz) return h0 + fx * (h1 - h0) + fz * (h3 - h1);
        return h0 + fz * (h2 - h0) + fx * (h3 - h2);
    }

    // Whether the surface blocks the sight line from the eye to p, walked in metre steps.
    bool blocks(Vec3 eye, Vec3 p) const {
        const float length = std::hypot(p.x - eye.x, p.z - eye.z);
        for (float s = 1; s < length - 1; s += 1) {
            const float t = s / length;
            const float x = eye.x + t * (p.x - eye.x), z = eye.z + t * (p.z - eye.z), y = eye.y + t * (p.y - eye.y);
            if (surface(x, z) > y) return true;
        }
        return false;
    }
};

Horizon horizonOf(const std::vector<mesh::Vertex> &vertices) {
    auto h = Horizon::of(vertices.data(), vertices.size());
    EXPECT_TRUE(h.has_value());
    return std::move(*h);
}

// Flat land with a ridge 50 m high across x 400–600 m, z −500–500 m; the eye 2 m up at the origin.
float ridge(float x, float z) { return x >= 400 && x <= 600 && std::fabs(z) <= 500 ? 50.0f : 0.0f; }

TEST(Horizon, ARidgeHidesWhatLiesLowBehindItAndNothingElse) {
    const Ground g(-3000, -3000, 50, 120, ridge);
    Horizon h = horizonOf(g.vertices);
    h.look({0, 2, 0});
    struct Case {
        const char *what;
        Vec3 min, max;
        bool hidden;
    };
    const Case cases[] = {
        {"low behind the ridge", {1000, 0, -200}, {1500, 30, 200}, true},
        {"far behind the ridge", {2400, 0, -100}, {2800, 120, 100}, true},
        {"rising over the ridge line", {1000, 0, -200}, {1500, 200, 200}, false},
        {"in front of the ridge", {100, 0, -100}, {300, 10, 100}, false},
        {"beside the ridge's end", {1000, 0, 2000}, {1200, 10, 2400}, false},
        {"behind the eye", {-1500, 0, -200}, {-1000, 10, 200}, false},
        {"about the eye", {-50, 0, -50}, {50, 10, 50}, false},
        {"straddling the ridge's end", {1000, 0, 0}, {1500, 10, 1500}, false},
    };
    for (const Case &c : cases) EXPECT_EQ(h.hides(c.min, c.max), c.hidden) << c.what;
    // From 100 m up the eye sees over the ridge.
    h.look({0, 100, 0});
    EXPECT_FALSE(h.hides({1000, 0, -200}, {1500, 30, 200}));
    // Before any look nothing is hidden.
    EXPECT_FALSE(horizonOf(g.vertices).hides({1000, 0, -200}, {1500, 30, 200}));
}

// Looking along some stretches only, the ridge hides within them what a look all round hides, and
// nothing that reaches past them; unless the stretches beyond lie outside the frame, unseen, where
// only what lies over the stretches looked along must be hidden.
TEST(Horizon, ALookAlongSomeStretchesHidesWithinThemAndPastThemOnlyWhereTheyAreUnseen) {
    const Ground g(-3000, -3000, 50, 120, ridge);
    Horizon all = horizonOf(g.vertices), some = horizonOf(g.vertices), framed = horizonOf(g.vertices);
    all.look({0, 2, 0});
    // 32 stretches about +x (ray 0): ±22.5°.
    some.look({0, 2, 0}, Horizon::kRays - 16, 32);
    framed.look({0, 2, 0}, Horizon::kRays - 16, 32, true);
    struct Case {
        const char *what;
        Vec3 min, max;
        bool hiddenAll, hiddenSome, hiddenFramed;
    };
    const Case cases[] = {
        {"low behind the ridge, ahead", {1000, 0, -200}, {1500, 30, 200}, true, true, true},
        {"rising over the ridge line, ahead", {1000, 0, -200}, {1500, 200, 200}, false, false, false},
        {"behind the ridge, past the stretches' edge", {1000, 0, 450}, {1100, 30, 550}, true, false, true},
        {"behind the ridge, across the stretches' edge", {1000, 0, 300}, {1100, 30, 500}, true, false, true},
        {"behind the ridge, across the other edge", {1000, 0, -550}, {1100, 30, -450}, true, false, true},
        // Over the ridge's end beyond the edge, but under it within the stretches.
        {"across the edge, beside the ridge's end beyond it", {1000, 0, 300}, {1300, 30, 1300}, false, false, true},
        // Within the stretches over the ridge line: it shows, whatever lies beyond.
        {"across the edge, over the ridge line within", {1000, 0, 300}, {1100, 200, 500}, false, false, false},
        {"wholly beyond the stretches", {1000, 0, 800}, {1100, 30, 900}, true, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(all.hides(c.min, c.max), c.hiddenAll) << c.what;
        EXPECT_EQ(some.hides(c.min, c.max), c.hiddenSome) << c.what;
        EXPECT_EQ(framed.hides(c.min, c.max), c.hiddenFramed) << c.what << ", the rest unseen";
    }
    // Stretches that wrap past the last ray are one range, and all of them are all round.
    some.look({0, 2, 0}, Horizon::kRays - 40, 80);
    EXPECT_TRUE(some.hides({1000, 0, 450}, {1100, 30, 550}));
    framed.look({0, 2, 0}, 7, Horizon::kRays, true);
    for (const Case &c : cases) EXPECT_EQ(framed.hides(c.min, c.max), c.hiddenAll) << c.what << ", all round";
}

TEST(Horizon, HolesAndWhatStandsOnTheGroundHideNothing) {
    // The ridge with a gap 200 m wide where no ground lies: what lies behind the gap shows.
    const Ground gapped(-3000, -3000, 50, 120, ridge, [](float x, float z) { return !(x > 300 && x < 700 && std::fabs(z) < 100); });
    Horizon h = horizonOf(gapped.vertices);
    h.look({0, 2, 0});
    EXPECT_FALSE(h.hides({1000, 0, -20}, {1500, 30, 20}));
    EXPECT_TRUE(h.hides({1000, 0, 400}, {1100, 30, 450})); // over the ridge beside the gap
    // A wall of houses (surface kind 6) in place of the ridge hides nothing.
    Ground walls(-3000, -3000, 50, 120, ridge);
    for (mesh::Vertex &v : walls.vertices)
        if (v.position.y > 0) v.extra.x = 6;
    for (size_t i = 0; i + 2 < walls.vertices.size(); i += 3)
        if (walls.vertices[i].extra.x == 6 || walls.vertices[i + 1].extra.x == 6 || walls.vertices[i + 2].extra.x == 6)
            for (size_t k = 0; k < 3; ++k) walls.vertices[i + k].extra.x = 6;
    Horizon w = horizonOf(walls.vertices);
    w.look({0, 2, 0});
    EXPECT_FALSE(w.hides({1000, 0, -200}, {1500, 30, 200}));
    // No ground at all: no horizon.
    std::vector<mesh::Vertex> none = walls.vertices;
    for (mesh::Vertex &v : none) v.extra.x = 2;
    EXPECT_FALSE(Horizon::of(none.data(), none.size()).has_value());
}

TEST(Horizon, TheGridNeverRisesOverTheGround) {
    // A slope of 1 in 5 with a bump: the grid's floor lies under every point of the surface, and
    // within two cells' rise of it.
    const Height slope = [](float x, float z) { return 0.2f * x + 30 * std::exp(-((x - 300) * (x - 300) + z * z) / 20000); };
    const Ground g(-1000, -1000, 20, 100, slope);
    const Horizon h = horizonOf(g.vertices);
    for (float x = -990; x < 990; x += 37)
        for (float z = -990; z < 990; z += 41) {
            const auto f = h.floorAt(x, z);
            ASSERT_TRUE(f.has_value()) << x << ", " << z;
            EXPECT_LE(*f, g.surface(x, z) + 1e-3f) << x << ", " << z;
            EXPECT_GE(*f, g.surface(x, z) - 0.2f * 2 * h.cell() - 10) << x << ", " << z;
        }
    EXPECT_FALSE(h.floorAt(-1200, 0).has_value());
}

TEST(Horizon, WhatItHidesIsHiddenFromEverySightLine) {
    // Rolling hills, eyes along a valley road and boxes all about: every box called hidden has
    // each point of its top cut off from the eye by the ground.
    const Height hills = [](float x, float z) {
        return 60 * std::sin(x / 310) * std::cos(z / 270) + 25 * std::sin((x + 2 * z) / 130) + 0.02f * x;
    };
    const Ground g(-4000, -4000, 40, 200, hills);
    Horizon h = horizonOf(g.vertices);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-3500, 3500), size(50, 800), rise(0, 60), eyeLift(1.5f, 6);
    int hidden = 0, shown = 0;
    for (int e = 0; e < 6; ++e) {
        const float ex = across(rng) * 0.5f, ez = across(rng) * 0.5f;
        const Vec3 eye {ex, g.surface(ex, ez) + eyeLift(rng), ez};
        h.look(eye);
        for (int b = 0; b < 60; ++b) {
            const float x = across(rng), z = across(rng), sx = size(rng), sz = size(rng);
            if (x + sx > 3900 || z + sz > 3900) continue;
            float top = -1e9f, bottom = 1e9f;
            for (float u = x; u <= x + sx; u += sx / 8)
                for (float w = z; w <= z + sz; w += sz / 8) {
                    top = std::max(top, g.surface(u, w)), bottom = std::min(bottom, g.surface(u, w));
                }
            const Vec3 lo {x, bottom, z}, hi {x + sx, top + rise(rng), z + sz};
            if (!h.hides(lo, hi)) {
                ++shown;
                continue;
            }
            ++hidden;
            for (float u = lo.x; u <= hi.x + 0.01f; u += (hi.x - lo.x) / 10)
                for (float w = lo.z; w <= hi.z + 0.01f; w += (hi.z - lo.z) / 10)
                    ASSERT_TRUE(g.blocks(eye, {u, hi.y, w})) << "eye " << eye.x << ", " << eye.y << ", " << eye.z
                                                             << "; point " << u << ", " << hi.y << ", " << w;
        }
    }
    // Neither all nor none: the test says something.
    EXPECT_GT(hidden, 20);
    EXPECT_GT(shown, 20);
}

// A horizon kept as bytes hides, from every eye, what the one it was made from hides, its
// floating land's reaches included; bytes that do not hold one whole give none.
TEST(Horizon, ItsBytesGiveTheSameHorizonBackAndDamagedOnesGiveNone) {
    const Height hills = [](float x, float z) { return 60 * std::sin(x / 310) * std::cos(z / 270) + 0.02f * x; };
    const Ground g(-3000, -3000, 50, 120, hills);
    for (bool floating : {false, true}) {
        SCOPED_TRACE(floating ? "floating" : "solid");
        auto made = Horizon::of(g.vertices.data(), g.vertices.size(), 25, {}, floating);
        ASSERT_TRUE(made);
        const std::vector<uint8_t> bytes = made->bytes();
        auto back = Horizon::fromBytes(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->bytes(), bytes);
        EXPECT_EQ(back->cell(), made->cell());
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> across(-2500, 2500), size(50, 600);
        for (int e = 0; e < 4; ++e) {
            const Vec3 eye {across(rng), 80, across(rng)};
            made->look(eye);
            back->look(eye);
            for (uint32_t k = 0; k < Horizon::kRays; ++k) {
                EXPECT_EQ(back->steepest(k), made->steepest(k));
                const auto a = made->reaches(k), b = back->reaches(k);
                ASSERT_EQ(a.size(), b.size());
                for (size_t r = 0; r < a.size(); ++r) EXPECT_TRUE(a[r].entry == b[r].entry && a[r].rise == b[r].rise);
            }
            for (int b = 0; b < 40; ++b) {
                const float x = across(rng), z = across(rng);
                const Vec3 lo {x, 0, z}, hi {x + size(rng), 40, z + size(rng)};
                EXPECT_EQ(back->hides(lo, hi), made->hides(lo, hi));
                EXPECT_EQ(back->floorAt(x, z), made->floorAt(x, z));
            }
        }
        // Damaged: cut short, one byte longer, another tag, a grid over 2^20 cells, no levels, a
        // sample reading a level that is not there.
        struct Damage {
            const char *what;
            std::function<void(std::vector<uint8_t> &)> apply;
        };
        auto setAt = [](size_t at, auto value) {
            return [at, value](std::vector<uint8_t> &b) { std::memcpy(b.data() + at, &value, sizeof value); };
        };
        const Damage damages[] = {
            {"cut short", [](std::vector<uint8_t> &b) { b.resize(b.size() - 3); }},
            {"longer", [](std::vector<uint8_t> &b) { b.push_back(0); }},
            {"another tag", setAt(0, uint32_t(0))},
            {"too many cells", setAt(16, uint64_t(1) << 21)},
            {"no levels", setAt(33, uint64_t(0))},
            {"a sample's missing level", [](std::vector<uint8_t> &b) { b.back() = 9; }},
        };
        for (const Damage &d : damages) {
            std::vector<uint8_t> damaged = bytes;
            d.apply(damaged);
            EXPECT_FALSE(Horizon::fromBytes(damaged)) << d.what;
        }
    }
}

} // namespace
} // namespace vw::renderer
