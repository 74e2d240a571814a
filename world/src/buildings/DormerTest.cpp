#include "buildings/Dormer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vw;
using namespace vw::terrain;

namespace {

const look::Look &dayLook() {
    static const look::Look l = look::Look::builtIn(false);
    return l;
}

RoofHouse houseOf(float variant) {
    RoofHouse h;
    h.wallColor = {0.7f, 0.6f, 0.5f};
    h.roofColor = {0.3f, 0.1f, 0.05f};
    h.shade = 0.1f;
    h.variant = variant;
    h.style = 0;
    return h;
}

// Dormers on the +z slope of a ridge along +x through the origin at y 10.
std::vector<mesh::Vertex> dormersOn(float halfLength, float run, float slope, float variant = 0.5f) {
    RoofShape shape;
    shape.ridgeY = 10;
    std::vector<mesh::Vertex> out;
    roof_detail::dormer(out, shape, houseOf(variant), dayLook(), 1, 0, 0, 1, halfLength, run, slope);
    return out;
}

// The gable apexes: the highest wall-coloured corners, one per dormer, by x.
std::vector<Vec3> apexes(const std::vector<mesh::Vertex> &v) {
    float top = -1e9f;
    for (const mesh::Vertex &p : v)
        if (p.color == houseOf(0).wallColor) top = std::max(top, p.position.y);
    std::vector<Vec3> out;
    for (const mesh::Vertex &p : v)
        if (p.color == houseOf(0).wallColor && p.position.y == top &&
            std::none_of(out.begin(), out.end(), [&](Vec3 q) { return q == p.position; }))
            out.push_back(p.position);
    std::sort(out.begin(), out.end(), [](Vec3 a, Vec3 b) { return a.x < b.x; });
    return out;
}

float highest(const std::vector<mesh::Vertex> &v, Vec3 colour) {
    float top = -1e9f;
    for (const mesh::Vertex &p : v)
        if (p.color == colour) top = std::max(top, p.position.y);
    return top;
}

} // namespace

TEST(Dormer, OneCentredUpToHalfLengthSevenThenTwo) {
    struct Case {
        float halfLength;
        std::vector<float> xs;
    };
    const Case cases[] = {{7.0f, {0}}, {7.1f, {-1.8f, 1.8f}}, {4.5f, {0}}, {12, {-1.8f, 1.8f}}};
    for (const Case &c : cases) {
        const std::vector<mesh::Vertex> v = dormersOn(c.halfLength, 5, 0.8f);
        // Walls, gable, cheeks, roof halves and bargeboards (39 vertices) and a window of 8 quads.
        EXPECT_EQ(v.size(), c.xs.size() * (39 + 48)) << c.halfLength;
        const std::vector<Vec3> tops = apexes(v);
        ASSERT_EQ(tops.size(), c.xs.size()) << c.halfLength;
        for (size_t i = 0; i < tops.size(); ++i) {
            EXPECT_NEAR(tops[i].x, c.xs[i], 1e-5f);
            EXPECT_NEAR(tops[i].z, 0.58f * 5, 1e-5f);
        }
    }
}

TEST(Dormer, FrontHeightDepthAndRidgeCaps) {
    struct Case {
        const char *name;
        float run, slope;
        float front, ridge, depth, window;
    };
    const Case cases[] = {
        // hf = 10 − 0.58·5·0.8 = 7.68: the front is capped at 1.55, the window at 1.1.
        {"steep and deep", 5, 0.8f, 1.55f, 7.68f + 1.55f + 0.6f, 1.55f / 0.8f, 1.1f},
        // hf = 8.376: the cap 0.75 under the main ridge takes over; the dormer ridge stays 0.15 under it.
        {"near the ridge", 4, 0.7f, 10 - 0.75f - 8.376f, 9.85f, (10 - 0.75f - 8.376f) / 0.7f, 10 - 0.75f - 8.376f - 0.22f},
        // hf = 8.55: the depth is capped at 2.2 where the eave line meets the slope 2.8 back.
        {"shallow and wide", 10, 0.25f, 0.7f, 9.85f, 2.2f, 0.48f},
    };
    for (const Case &c : cases) {
        const std::vector<mesh::Vertex> v = dormersOn(5, c.run, c.slope);
        const float hf = 10 - 0.58f * c.run * c.slope;
        const std::vector<Vec3> tops = apexes(v);
        ASSERT_EQ(tops.size(), 1u) << c.name;
        EXPECT_NEAR(tops[0].y, c.ridge, 1e-4f) << c.name;
        EXPECT_NEAR(tops[0].y - 0.6f - hf, c.front, 1e-4f) << c.name;
        // The roof halves reach back to the ridge line's end B, d behind the front.
        float back = 1e9f;
        for (const mesh::Vertex &p : v)
            if (p.color == houseOf(0).roofColor) back = std::min(back, p.position.z);
        EXPECT_NEAR(0.58f * c.run - back, c.depth, 1e-4f) << c.name;
        // The pane: glass from hf + 0.12 up by the window height.
        float lo = 1e9f, hi = -1e9f;
        for (const mesh::Vertex &p : v)
            if (p.extra.x == 8) lo = std::min(lo, p.position.y), hi = std::max(hi, p.position.y);
        EXPECT_NEAR(lo, hf + 0.12f, 1e-4f) << c.name;
        EXPECT_NEAR(hi - lo, c.window, 1e-4f) << c.name;
    }
}

TEST(Dormer, WindowNeverLitNorShutteredWithTheHouseFrame) {
    const Vec3 timber = dayLook().color(look::Key::timber).lin(), frame = dayLook().color(look::Key::window_frame).lin();
    for (float variant : {0.1f, 0.39f, 0.5f, 0.65f, 0.8f}) {
        const std::vector<mesh::Vertex> v = dormersOn(5, 5, 0.8f, variant);
        EXPECT_EQ(v.size(), 39u + 48u) << variant; // no shutters even where the house has them
        for (const mesh::Vertex &p : v) EXPECT_NE(p.extra.x, 5) << variant;
        const Vec3 expected = variant < 0.4f ? timber : frame;
        EXPECT_GT(std::count_if(v.begin(), v.end(), [&](const mesh::Vertex &p) { return p.color == expected; }), 0)
            << variant;
    }
}

TEST(Dormer, EveryFaceTurnsAwayFromTheDormerInside) {
    const std::vector<mesh::Vertex> v = dormersOn(5, 5, 0.8f);
    const Vec3 inner {0, 7.68f, 0.58f * 5 - 1.55f / 0.8f / 2};
    // The body: the first 39 vertices.
    for (size_t t = 0; t < 39; t += 3) {
        const Vec3 c = (v[t].position + v[t + 1].position + v[t + 2].position) / 3;
        EXPECT_GT(dot(v[t].normal, c - inner), 0) << "triangle " << t / 3;
    }
    EXPECT_GT(highest(v, houseOf(0).roofColor), 9.83f);
}
