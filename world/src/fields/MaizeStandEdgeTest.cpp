// The dressing of one maize stand edge: its layers of row cards, the row ends or edge plants, the
// backstop and the soil strip, by the road and away from it, in a dense scene and not.
#include "fields/MaizeStandEdge.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vw;
using namespace vw::terrain;
using maize::Plan;

namespace {

constexpr float kShade = 0.2f;

struct Context {
    maize_edge::Place place;
    float distance = 10;
    std::function<bool(float, float, float)> clear = [](float, float, float) { return true; };

    Context() {
        place.ground = [](float, float) { return maize_edge::GroundAt {0, kShade}; };
        place.height = [](float, float) { return 1.0f; };
        place.clear = [this](float x, float z, float m) { return clear(x, z, m); };
        place.tint = {0.3f, 0.5f, 0.2f};
        place.seed = 7;
    }
    std::vector<mesh::Vertex> dress(const maize::Edge &edge, float rowAngle = 0, bool dense = false) const {
        const maize::EdgeContext c {place, [d = distance](float, float) { return d; }, {0.1f, 0.25f, 0.03f}, {0.2f, 0.1f, 0.05f}, rowAngle, dense};
        std::vector<mesh::Vertex> out;
        maize::dressEdge(c, edge, out);
        return out;
    }
};

// Along x from (0, 0), the field to +z: its outward normal and miters point to −z.
maize::Edge alongX(float length) { return {{0, 0}, {length, 0}, {0, -1}, {0, -1}, {0, -1}}; }

size_t plantsIn(const std::vector<mesh::Vertex> &v) {
    size_t n = 0;
    for (const auto &x : v) n += x.extra.x == 16 && x.extra.z >= 2000;
    return n / 12; // two cards of six vertices
}

TEST(MaizeStandEdge, AnEdgeByTheRoadWithTheRowsHasThreeLayersPlantsAndABackstop) {
    const Context c;
    const auto v = c.dress(alongX(4));
    // Three layers of four slots, fourteen plants 0.3 m apart, two backstop segments of 2 m with
    // their soil.
    ASSERT_EQ(v.size(), 3u * 4 * 6 + 14 * 12 + 2 * 18);
    EXPECT_EQ(plantsIn(v), 14u);
    const float inset[3] = {0.15f, 0.9f, 1.65f}, height[3] = {0.9f, 0.97f, 1.03f}, texture[3] = {1.0f, 0.87f, 1.13f};
    for (uint32_t L = 0; L < 3; ++L) {
        SCOPED_TRACE(L);
        const mesh::Vertex *q = &v[L * 24];
        // (P0 foot, P1 foot, P1 top), (P0 foot, P1 top, P0 top); P0 at the layer's start.
        EXPECT_EQ(q[0].position.z, inset[L]);
        EXPECT_EQ(q[0].position.x, 0);
        EXPECT_EQ(q[1].position.x, 1);
        const float H = height[L] * (0.86f + 0.28f * maize_edge::plantHash(7, 0x3a58, 0, inset[L]));
        EXPECT_NEAR(q[5].position.y, 3.35f * H, 1e-5f);
        EXPECT_NEAR(q[0].position.y, -0.05f * H, 1e-6f);
        EXPECT_EQ(q[0].extra.x, 16);
        EXPECT_EQ(q[0].extra.y, kShade);
        EXPECT_EQ(q[0].extra.w, -0.05f);
        EXPECT_EQ(q[2].extra.w, 3.35f);
        // The row texture starts at 1000 + 1.7 L here and runs at the layer's own rate.
        EXPECT_NEAR(q[0].extra.z, 1000 + 1.7f * float(L), 1e-3f);
        EXPECT_NEAR(q[1].extra.z - q[0].extra.z, texture[L], 1e-3f);
    }
    // The backstop 2.2 m in (the last layer's inset and 0.55 m), up to the top's rim, then its soil
    // from 0.55 m outside the edge.
    const mesh::Vertex *back = &v[72 + 168];
    EXPECT_EQ(back[0].extra.y, 100);
    EXPECT_NEAR(back[0].position.z, 2.2f, 1e-6f);
    EXPECT_NEAR(back[0].position.y, -0.05f, 1e-6f);
    EXPECT_NEAR(back[2].position.y, 1.89f, 1e-6f);
    EXPECT_NEAR(back[0].extra.x, 17 + 0.4f * kShade, 1e-6f);
    EXPECT_NEAR(back[2].extra.w, 1.89f, 1e-6f);
    EXPECT_NEAR(back[1].extra.z - back[0].extra.z, 2, 1e-5f);
    const mesh::Vertex *soil = back + 6;
    EXPECT_EQ(soil[0].extra.y, 200);
    EXPECT_NEAR(soil[0].position.z, -0.55f, 1e-6f);
    EXPECT_NEAR(soil[0].extra.w, -0.55f, 1e-6f);
    EXPECT_NEAR(soil[0].position.y, 0.04f, 1e-6f);
    EXPECT_NEAR(soil[11].position.z, 2.2f, 1e-6f);
    EXPECT_NEAR(soil[11].extra.w, 2.2f, 1e-6f);
    EXPECT_EQ(soil[0].color, (Vec3 {0.2f, 0.1f, 0.05f}));
}

TEST(MaizeStandEdge, DistanceAndDensitySetLayersPlantsAndDepth) {
    const struct {
        float distance;
        bool dense;
        size_t vertices, plants;
        float depth;
    } cases[] = {
        {10, false, 72 + 168 + 36, 14, 2.2f},    // near the road
        {50, false, 72 + 36, 0, 2.2f},           // beyond 45 m: no plants
        {15, true, 72 + 10 * 12 + 18, 10, 2.2f}, // dense: plants 0.4 m apart, 4 m backstop segments
        {100, true, 48 + 18, 0, 1.45f},          // dense from 60 m: two layers
        {250, true, 24 + 18, 0, 0.7f},           // dense from 200 m: one layer, the shallowest backstop
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.distance);
        Context c;
        c.distance = k.distance;
        const auto v = c.dress(alongX(4), 0, k.dense);
        ASSERT_EQ(v.size(), k.vertices);
        EXPECT_EQ(plantsIn(v), k.plants);
        EXPECT_NEAR(v[v.size() - 1].extra.w, k.depth, 1e-6f); // the strip's last point, at the backstop
    }
}

TEST(MaizeStandEdge, AShortEdgeIsLeftBare) {
    const Context c;
    EXPECT_TRUE(c.dress(alongX(0.0005f)).empty());
    EXPECT_FALSE(c.dress(alongX(0.002f)).empty());
}

TEST(MaizeStandEdge, SixtyDegreesToTheRowsCountsAsAcross) {
    // Rows along x; an edge 2 m long whose direction's x is exactly one half in single precision.
    const float rise = 1.7320508f;
    ASSERT_EQ(1 / std::sqrt(1 + rise * rise), 0.5f);
    auto edge = [](Plan b) {
        const Plan n = road_lines::unitOr({b.z, -b.x}, {1, 0});
        return maize::Edge {{0, 0}, b, n, n, n};
    };
    const Context c;
    // Across: one plant at each of the three whole rows (z = 0, 0.75, 1.5) the edge meets.
    EXPECT_EQ(plantsIn(c.dress(edge({1, rise}))), 3u);
    // A little nearer the rows' direction: plants along the edge, 0.3 m apart.
    const Plan b {1.1f, rise};
    EXPECT_EQ(plantsIn(c.dress(edge(b))), size_t(std::ceil(road_lines::length(b) / 0.3f)));
}

TEST(MaizeStandEdge, ARowEndPlantIsTestedOnItsOwnWhenItsCardIsNot) {
    // The road claims everything inside the field: every card, row end and backstop goes, yet
    // each row end still asks for its plant 0.7 m outside the edge.
    Context c;
    std::vector<Plan> asked;
    c.clear = [&](float x, float z, float) {
        asked.push_back({x, z});
        return z < 0.01f;
    };
    const float theta = 1.3f; // rows nearly along z: across the edge
    const auto v = c.dress(alongX(3), theta);
    for (const auto &x : v) EXPECT_FALSE(x.extra.x == 16 && x.extra.z < 2000);
    size_t outside = 0;
    for (const Plan &p : asked) outside += std::fabs(p.z + 0.7f) < 1e-5f;
    const float q = std::sin(theta) * 3 / 0.75f; // rows crossed
    EXPECT_EQ(outside, size_t(std::floor(q)) + 1);
}

TEST(MaizeStandEdge, ASoilStripByTheRoadKeepsNoHeadlandButStays) {
    // The road within 4.4 m of everything 0.5 m or more outside the edge.
    Context c;
    c.clear = [](float, float z, float) { return z > -0.5f; };
    const auto v = c.dress(alongX(4));
    ASSERT_EQ(v.size(), 72u + 36);
    const mesh::Vertex *soil = &v[72 + 6];
    EXPECT_EQ(soil[0].extra.y, 200);
    EXPECT_EQ(soil[0].position.z, 0);
    EXPECT_EQ(soil[0].extra.w, 0);
}

} // namespace
