#include "terrain/far/FarRoads.h"
#include "terrain/far/Land.h"
#include "terrain/far/TestFarField.h"

#include <gtest/gtest.h>

#include <cmath>

#include "terrain/base/MeshPrimitives.h"

using namespace vw;
using namespace vw::terrain::far;
using vw::terrain::far::test_fields::farFieldOf;

namespace far_roads_test {

// A flat land of 30 × 30 nodes of 10 m at height 5, the corridor depth from `inside`(x).
struct Country {
    std::unique_ptr<test_fields::TestFarField> f = farFieldOf(30, 30, 10, 0, 0, [](uint32_t, uint32_t) { return 0.0f; });
    Land land;
    template <class Fn> explicit Country(Fn inside) {
        land.cols = land.rows = 30, land.cell = 10;
        for (size_t r = 0; r < 30; ++r)
            for (size_t c = 0; c < 30; ++c) land.inside.push_back(inside(10.0f * float(c)));
        land.heights.assign(900, 5);
        land.fade.assign(900, 0.25f);
        land.sun.assign(900, 0.5f);
    }
    std::vector<mesh::Vertex> road(scenery::Points points, float width = 6) {
        std::vector<mesh::Vertex> out;
        roads::emit({std::move(points), width}, land, f->field, look::Look::builtIn(false), out);
        return out;
    }
};

float open(float) { return -200; }

TEST(FarRoads, ResampledIntoPiecesOfAtMost15Metres) {
    Country c(open);
    const std::vector<mesh::Vertex> v = c.road({{50, 100}, {150, 100}});
    ASSERT_EQ(v.size(), 7u * 6u); // ceil(100 / 15) pieces, two triangles each
    for (size_t i = 0; i < v.size(); i += 3) {
        EXPECT_GT(mesh::faceNormal(v[i].position, v[i + 1].position, v[i + 2].position).y, 0.99f) << i;
        EXPECT_NEAR(std::fabs(v[i].position.z - 100), 3.0f, 1e-4f);
        EXPECT_FLOAT_EQ(v[i].position.y, 5.7f); // 0.7 m over the land well outside the corridor
        EXPECT_EQ(v[i].normal, (Vec3 {0, 1, 0}));
        EXPECT_EQ(v[i].extra.y, 0.5f);
        EXPECT_EQ(v[i].extra.w, -3.25f);
    }
    float lo = 1e9f, hi = -1e9f;
    for (const mesh::Vertex &x : v) lo = std::min(lo, x.position.x), hi = std::max(hi, x.position.x);
    EXPECT_EQ(lo, 50.0f);
    EXPECT_EQ(hi, 150.0f);
}

TEST(FarRoads, CutWhereTheCorridorBegins) {
    // The corridor edge (depth −0.5) at x = 123.4.
    Country c([](float x) { return -0.5f + 0.1f * (x - 123.4f); });
    for (bool reversed : {false, true}) {
        scenery::Points p {{50, 100}, {200, 100}};
        if (reversed) std::swap(p[0], p[1]);
        const std::vector<mesh::Vertex> v = c.road(p);
        ASSERT_FALSE(v.empty());
        float hi = -1e9f, lowest = 1e9f;
        for (const mesh::Vertex &x : v) hi = std::max(hi, x.position.x), lowest = std::min(lowest, x.position.y);
        // Within 1/4096 of the 15 m piece, on the good side.
        EXPECT_LE(hi, 123.4f + 1e-3f) << reversed;
        EXPECT_GE(hi, 123.4f - 15.0f / 4096) << reversed;
        // At the corridor edge the road sits 0.21 m over the land.
        EXPECT_NEAR(lowest, 5.21f, 1e-3f);
    }
}

TEST(FarRoads, NothingForTinyPiecesSinglePointsOrTheCorridor) {
    Country open(far_roads_test::open);
    EXPECT_TRUE(open.road({{50, 100}, {50.05f, 100}}).empty());
    EXPECT_TRUE(open.road({{50, 100}}).empty());
    EXPECT_TRUE(open.road({}).empty());
    Country inside([](float) { return 10.0f; });
    EXPECT_TRUE(inside.road({{50, 100}, {150, 100}}).empty());
    // A damaged road spanning a continent in one step is left out, not sized.
    EXPECT_TRUE(open.road({{50, 100}, {3e7f, 100}}).empty());
}

} // namespace far_roads_test
