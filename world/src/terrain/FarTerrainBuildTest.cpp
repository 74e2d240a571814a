/*
 * Builds one winding course three times: without a far field, with one on a single worker, and
 * with the same one on eight. The plain build is the baseline that shows which near ground
 * vertices the far land moved, and the two far builds are compared byte for byte. The far field is
 * synthetic, its heights computed from column and row, so nothing is read from disk. Both grids
 * must have the same vertex count before they are compared by index.
 */
#include "terrain/BuildParts.h"
#include "terrain/far/TestFarField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace vw;
using namespace vw::terrain;
using vw::terrain::far::test_fields::farFieldOf;

namespace far_terrain_build_test {

route::Route winding() {
    route::Route r;
    for (int i = 0; i <= 1200; ++i)
        r.points.push_back({2.0f * float(i) - 1200, 15 * std::sin(float(i) * 0.005f), 250 * std::sin(float(i) * 0.003f)});
    r.distances.assign(r.points.size(), 0);
    // Distance is measured in plan, from x and z alone; the climb does not count.
    for (size_t i = 1; i < r.points.size(); ++i)
        r.distances[i] = r.distances[i - 1] + std::hypot(r.points[i].x - r.points[i - 1].x, r.points[i].z - r.points[i - 1].z);
    r.length = r.distances.back();
    r.grades.assign(r.points.size(), 0);
    return r;
}

// Heights between 260 and 340, a pure function of the cell, so repeated builds see the same land.
float rolling(uint32_t c, uint32_t r) { return 300 + 40 * std::sin(float(c) * 0.25f) * std::cos(float(r) * 0.15f); }

TEST(FarTerrainBuild, AFarFieldGivesFarHeightsAFarMeshAndABentRim) {
    const auto f = farFieldOf(81, 81, 100, -4000, -4000, rolling, 2, 1);
    Params params;
    params.look = look::Look::builtIn(false);
    const route::Route r = winding();
    const Parts plain = buildParts(r, params, nullptr, 1);
    const Parts one = buildParts(r, params, &f->field, 1);
    ASSERT_TRUE(one.farHeights);
    EXPECT_EQ(one.farHeights->cols, 55u); // ceil(8000 / 150) + 1
    EXPECT_FALSE(one.farMesh.vertices.empty());
    EXPECT_FALSE(one.farMesh.chunks.empty());
    ASSERT_TRUE(one.farMesh.lift);
    // One lift value per far height post, 55 by 55.
    EXPECT_EQ(one.farMesh.lift->size(), 55u * 55u);
    // The rim of the near ground moved onto the far land; the road's surroundings did not.
    ASSERT_EQ(one.grid.vertices.size(), plain.grid.vertices.size());
    size_t moved = 0, movedNearRoad = 0;
    for (size_t i = 0; i < one.grid.vertices.size(); ++i) {
        const grid::GridVertex &a = plain.grid.vertices[i], &b = one.grid.vertices[i];
        // An exact comparison works because a vertex the far land leaves alone keeps the very same
        // height in both builds.
        if (a.y == b.y) continue;
        ++moved;
        movedNearRoad += b.routeDistance < 20;
    }
    EXPECT_GT(moved, 1000u);
    EXPECT_EQ(movedNearRoad, 0u);
    // Deterministic on one worker and on eight.
    const Parts eight = buildParts(r, params, &f->field, 8);
    ASSERT_EQ(eight.farMesh.vertices.size(), one.farMesh.vertices.size());
    EXPECT_EQ(std::memcmp(eight.farMesh.vertices.data(), one.farMesh.vertices.data(),
                          one.farMesh.vertices.size() * sizeof(mesh::Vertex)),
              0);
    ASSERT_EQ(eight.vertices.size(), one.vertices.size());
    EXPECT_EQ(std::memcmp(eight.vertices.data(), one.vertices.data(), one.vertices.size() * sizeof(mesh::Vertex)), 0);
}

} // namespace far_terrain_build_test
