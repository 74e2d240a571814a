#include <gtest/gtest.h>

#include "render/SkyCells.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "render/Horizon.h"

namespace vw::renderer {
namespace {

using Height = std::function<float(float, float)>;

// Ground of kind 0 in cells of `step` metres over a square of `half` metres about the origin, each
// cell cut from its first corner to its last; cells whose middle `keep` refuses are left out.
struct Ground {
    float half, step;
    Height height;
    std::function<bool(float, float)> keep;
    std::vector<mesh::Vertex> vertices;

    Ground(float half_, float step_, Height h, std::function<bool(float, float)> keep_ = nullptr)
        : half(half_), step(step_), height(std::move(h)), keep(std::move(keep_)) {
        const int n = int(2 * half / step);
        auto corner = [&](int c, int r) {
            mesh::Vertex v {};
            const float x = -half + float(c) * step, z = -half + float(r) * step;
            v.position = {x, height(x, z), z};
            v.normal = {0, 1, 0};
            return v;
        };
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                if (!kept(-half + (float(c) + 0.5f) * step, -half + (float(r) + 0.5f) * step)) continue;
                const mesh::Vertex a = corner(c, r), b = corner(c + 1, r), d = corner(c, r + 1), e = corner(c + 1, r + 1);
                for (const mesh::Vertex &v : {a, b, e, a, e, d}) vertices.push_back(v);
            }
    }
    bool kept(float x, float z) const { return !keep || keep(x, z); }

    // The drawn surface's height, as its triangles give it; none off the ground or in a left-out cell.
    std::optional<float> surface(float x, float z) const {
        const float u = (x + half) / step, w = (z + half) / step;
        const int n = int(2 * half / step);
        if (!(u >= 0 && w >= 0 && u < float(n) && w < float(n))) return std::nullopt;
        const int c = int(u), r = int(w);
        if (!kept(-half + (float(c) + 0.5f) * step, -half + (float(r) + 0.5f) * step)) return std::nullopt;
        const float fx = u - float(c), fz = w - float(r);
        auto h = [&](int cc, int rr) { return height(-half + float(cc) * step, -half + float(rr) * step); };
        const float h0 = h(c, r), h1 = h(c + 1, r), h2 = h(c, r + 1), h3 = h(c + 1, r + 1);
        if (fx >= fz) return h0 + fx * (h1 - h0) + fz * (h3 - h1);
        return h0 + fz * (h2 - h0) + fx * (h3 - h2);
    }

    // Whether a line of sight from the eye meets the ground, walked in steps of a metre or more.
    bool stops(Vec3 eye, Vec3 dir) const {
        const float across = std::hypot(dir.x, dir.z);
        if (!(across > 0)) return false;
        const Vec3 d = dir / across; // a metre across the ground a unit
        for (float s = 1; s < 3 * half; s += std::max(1.0f, s / 400)) {
            const Vec3 p = eye + d * s;
            if (const auto y = surface(p.x, p.z); y && *y > p.y) return true;
        }
        return false;
    }

    // Whether a line of sight from the eye comes down onto the ground's top: it is above the
    // surface over the ground, then below it, with ground all the way. One that passes under an
    // edge sees the underside, which is not drawn, and the sky beyond.
    bool landsOn(Vec3 eye, Vec3 dir) const {
        const float across = std::hypot(dir.x, dir.z);
        if (!(across > 0)) return false;
        const Vec3 d = dir / across;
        bool above = false;
        for (float s = 0; s < 3 * half; s += std::max(1.0f, s / 400)) {
            const Vec3 p = eye + d * s;
            const auto y = surface(p.x, p.z);
            if (!y) {
                above = false;
                continue;
            }
            if (*y > p.y && above) return true;
            above = *y <= p.y;
        }
        return false;
    }
};

struct View {
    const char *name;
    Height height;
    std::function<bool(float, float)> keep;
    Vec3 eye;
    float headingDeg, pitchDeg;
    bool someHidden;
};

Mat4 inverseViewProj(Vec3 eye, float headingDeg, float pitchDeg) {
    const float h = headingDeg * 0.017453292f, p = pitchDeg * 0.017453292f;
    const Vec3 ahead {std::cos(p) * std::cos(h), std::sin(p), std::cos(p) * std::sin(h)};
    return inverse(perspectiveReversedInfinite(0.9f, 16.0f / 9.0f) * lookAt(eye, eye + ahead * 100));
}

// The line of sight through a point of the frame, from the projection itself.
Vec3 sightAt(const Mat4 &inv, float x, float y) {
    const Vec4 a = inv * Vec4 {x, y, 1, 1}, b = inv * Vec4 {x, y, 0.5f, 1};
    return Vec3 {b.x / b.w, b.y / b.w, b.z / b.w} - Vec3 {a.x / a.w, a.y / a.w, a.z / a.w};
}

// The cells `land` leaves out, each with every line of sight through it, its edges included, asked
// of `ends`; a line that `ends` refuses fails the test.
template <class Ends>
uint32_t leftOutCells(const Mat4 &inv, const Horizon &horizon, SkyCells::Land land, const char *name, Ends ends) {
    uint32_t hidden = 0;
    for (uint32_t row = 0; row < SkyCells::kRows; ++row)
        for (uint32_t col = 0; col < SkyCells::kColumns; ++col) {
            const float x0 = float(col) / SkyCells::kColumns * 2 - 1, x1 = float(col + 1) / SkyCells::kColumns * 2 - 1;
            const float y0 = float(row) / SkyCells::kRows * 2 - 1, y1 = float(row + 1) / SkyCells::kRows * 2 - 1;
            if (!SkyCells::hidden(inv, horizon, land, x0, y0, x1, y1)) continue;
            ++hidden;
            for (int i = 0; i <= 6; ++i)
                for (int j = 0; j <= 6; ++j) {
                    const float x = x0 + (x1 - x0) * float(i) / 6, y = y0 + (y1 - y0) * float(j) / 6;
                    EXPECT_TRUE(ends(sightAt(inv, x, y))) << name << ": cell " << col << ", " << row;
                    if (::testing::Test::HasFailure()) return hidden;
                }
        }
    return hidden;
}

// Every line of sight through a left-out cell, its edges included, meets the ground; and from a road
// over open land the cells under the land are left out.
TEST(SkyCells, LeaveOutOnlyCellsWhoseEveryLineOfSightMeetsTheGround) {
    const Height flat = [](float, float) { return 0.0f; };
    const Height hills = [](float x, float z) { return 40 * std::sin(x / 300) * std::cos(z / 410) + 20 * std::sin(z / 90); };
    const Height ridge = [](float x, float) { return x > 900 && x < 1300 ? 250.0f : 0.0f; };
    const auto halfOnly = [](float x, float) { return x > -100; };
    const View views[] = {
        {"level over flat land", flat, nullptr, {0, 2, 0}, 0, 0, true},
        {"looking down over hills", hills, nullptr, {10, 60, -20}, 30, -20, true},
        {"looking up over hills", hills, nullptr, {10, 60, -20}, 120, 30, false},
        {"towards a ridge", ridge, nullptr, {0, 2, 0}, 0, 4, true},
        {"towards the edge of the land", flat, halfOnly, {0, 2, 0}, 180, 0, true},
        {"straight down", flat, nullptr, {0, 30, 0}, 0, -89, true},
    };
    for (const View &v : views) {
        const Ground ground(3000, 25, v.height, v.keep);
        auto horizon = Horizon::of(ground.vertices.data(), ground.vertices.size());
        ASSERT_TRUE(horizon) << v.name;
        horizon->look(v.eye);
        const Mat4 inv = inverseViewProj(v.eye, v.headingDeg, v.pitchDeg);
        const uint32_t hidden = leftOutCells(inv, *horizon, SkyCells::Land::Open, v.name,
                                             [&](Vec3 sight) { return ground.stops(v.eye, sight); });
        if (HasFailure()) return;
        EXPECT_EQ(hidden > 0, v.someHidden) << v.name << ": " << hidden << " hidden";
        if (v.someHidden) {
            EXPECT_LT(hidden, SkyCells::kRows * SkyCells::kColumns) << v.name;
        }
    }
}

// Over land that floats, with sky under and around it, every line of sight through a left-out
// cell comes down onto the land's top, never under an edge; and from above the land the cells it
// fills are left out.
TEST(SkyCells, OverFloatingLandLeaveOutOnlyCellsWhoseEveryLineOfSightComesDownOntoIt) {
    const Height hills = [](float x, float z) { return 50 + 30 * std::sin(x / 170) * std::cos(z / 230) + 10 * std::sin(z / 60); };
    const auto island = [](float x, float z) { return std::hypot(x, z) < 900; };
    const auto ring = [](float x, float z) { return std::hypot(x, z) > 500 && std::hypot(x, z) < 800; };
    const auto holed = [](float x, float z) { return std::hypot(x, z) < 900 && std::hypot(x - 200, z) > 120; };
    const View views[] = {
        {"above the island, looking down", hills, island, {0, 450, -300}, 90, -50, true},
        {"off the island, looking down at it", hills, island, {-1600, 700, 0}, 0, -25, true},
        {"off the island, low, towards its edge", hills, island, {-1200, 40, 0}, 0, -2, false},
        {"over a ring of land", hills, ring, {-1500, 900, 0}, 0, -35, true},
        {"above an island with a hole", hills, holed, {-200, 500, 0}, 0, -40, true},
        {"under the island", hills, island, {0, -200, 0}, 0, 30, false},
    };
    for (const View &v : views) {
        const Ground ground(1000, 25, v.height, v.keep);
        auto horizon = Horizon::of(ground.vertices.data(), ground.vertices.size(), 25, {}, true);
        ASSERT_TRUE(horizon) << v.name;
        horizon->look(v.eye);
        const Mat4 inv = inverseViewProj(v.eye, v.headingDeg, v.pitchDeg);
        const uint32_t hidden = leftOutCells(inv, *horizon, SkyCells::Land::Floating, v.name,
                                             [&](Vec3 sight) { return ground.landsOn(v.eye, sight); });
        if (HasFailure()) return;
        EXPECT_EQ(hidden > 0, v.someHidden) << v.name << ": " << hidden << " hidden";
        if (v.someHidden) {
            EXPECT_LT(hidden, SkyCells::kRows * SkyCells::kColumns) << v.name;
        }
        // Looking along the frame's stretches alone leaves out the same cells.
        const auto everywhere = SkyCells::shown(inv, &*horizon, SkyCells::Land::Floating);
        const SkyCells::Stretches along = SkyCells::stretches(inv);
        EXPECT_LT(along.count, Horizon::kRays / 2) << v.name;
        horizon->look(v.eye, along.first, along.count);
        EXPECT_EQ(SkyCells::shown(inv, &*horizon, SkyCells::Land::Floating), everywhere) << v.name;
    }
    // A horizon of open land finds no reaches: it leaves out nothing as floating land.
    const Ground ground(1000, 25, hills, island);
    auto open = Horizon::of(ground.vertices.data(), ground.vertices.size());
    ASSERT_TRUE(open);
    open->look({0, 450, -300});
    EXPECT_EQ(SkyCells::shown(inverseViewProj({0, 450, -300}, 90, -50), &*open, SkyCells::Land::Floating),
              (std::vector<SkyCells::Run> {{0, SkyCells::kVertices}}));
}

// The runs leave the foot of a level view out and keep the rest in drawing order; with no horizon
// the whole grid is one run.
TEST(SkyCells, RunsKeepTheGridsOrderAndLeaveOutTheFootOfALevelView) {
    EXPECT_EQ(SkyCells::shown(Mat4::identity(), nullptr), (std::vector<SkyCells::Run> {{0, SkyCells::kVertices}}));
    const Ground ground(3000, 25, [](float, float) { return 0.0f; });
    auto horizon = Horizon::of(ground.vertices.data(), ground.vertices.size());
    ASSERT_TRUE(horizon);
    horizon->look({0, 2, 0});
    const auto runs = SkyCells::shown(inverseViewProj({0, 2, 0}, 0, 0), &*horizon);
    ASSERT_FALSE(runs.empty());
    // The lower half of the frame looks down at the ground; the upper half is all sky.
    EXPECT_GE(runs.front().firstVertex, 6 * SkyCells::kColumns * (SkyCells::kRows / 2 - 2));
    EXPECT_EQ(runs.back().firstVertex + runs.back().vertexCount, SkyCells::kVertices);
    for (size_t i = 1; i < runs.size(); ++i) EXPECT_GT(runs[i].firstVertex, runs[i - 1].firstVertex + runs[i - 1].vertexCount);
}

// The rectangles hold exactly the runs' cells, each once, a row's span joined with the one below
// where their columns match.
TEST(SkyCells, RectanglesHoldExactlyTheRunsCells) {
    constexpr uint32_t C = SkyCells::kColumns, R = SkyCells::kRows;
    using Rects = std::vector<SkyCells::Rect>;
    struct Case {
        const char *name;
        std::vector<SkyCells::Run> runs;
        std::optional<Rects> rects; // when it is known whole
    };
    std::vector<SkyCells::Run> staircase, scattered;
    for (uint32_t row = 4; row < R; ++row) staircase.push_back({6 * (row * C + (row < 10 ? row - 4 : 0)), 6 * (C - (row < 10 ? row - 4 : 0))});
    for (uint32_t cell = 0; cell < C * R; cell += 7) scattered.push_back({6 * cell, 6 * std::min(1 + cell % 3, C * R - cell)});
    const Case cases[] = {
        {"every cell", {{0, SkyCells::kVertices}}, Rects {{0, 0, C, R}}},
        {"none", {}, Rects {}},
        {"the upper half", {{6 * C * (R / 2), 6 * C * (R / 2)}}, Rects {{0, R / 2, C, R}}},
        {"a run across rows", {{6 * (C + 3), 6 * (C + 2)}}, Rects {{3, 1, C, 2}, {0, 2, 5, 3}}},
        {"a column", {{6 * 5, 6}, {6 * (C + 5), 6}, {6 * (2 * C + 5), 6}}, Rects {{5, 0, 6, 3}}},
        {"a staircase", staircase, std::nullopt},
        {"scattered", scattered, std::nullopt},
    };
    for (const Case &c : cases) {
        const Rects rects = SkyCells::rects(c.runs);
        if (c.rects) {
            EXPECT_EQ(rects, *c.rects) << c.name;
        }
        std::vector<int> want(C * R, 0), got(C * R, 0);
        for (const SkyCells::Run &run : c.runs)
            for (uint32_t v = run.firstVertex; v < run.firstVertex + run.vertexCount; v += 6) want[v / 6] = 1;
        for (const SkyCells::Rect &r : rects) {
            ASSERT_TRUE(r.column0 < r.column1 && r.column1 <= C && r.row0 < r.row1 && r.row1 <= R) << c.name;
            for (uint32_t row = r.row0; row < r.row1; ++row)
                for (uint32_t col = r.column0; col < r.column1; ++col) ++got[row * C + col];
        }
        EXPECT_EQ(got, want) << c.name;
    }
    EXPECT_LE(SkyCells::rects(staircase).size(), 7u); // six stepped rows, then one rectangle above
}

} // namespace
} // namespace vw::renderer
