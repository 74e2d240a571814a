#include "terrain/far/FarMesh.h"
#include "terrain/far/TestFarField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <tuple>

using namespace vw;
using namespace vw::terrain::far;
using vw::terrain::far::test_fields::farFieldOf;

namespace far_mesh_test {

constexpr uint32_t kSeed = 7;

float hills(uint32_t c, uint32_t r) { return 200 + 30 * std::sin(float(c) * 0.3f) * std::cos(float(r) * 0.2f); }

// A 10 km square of 100 m cells over a 3 km route through its middle.
struct Scene {
    std::unique_ptr<test_fields::TestFarField> f = farFieldOf(101, 101, 100, -5000, -5000, hills, 2, 1);
    std::vector<Vec3> route;
    Heights heights;
    Scene() {
        for (int i = 0; i <= 1500; ++i)
            route.push_back({-1500 + 2.0f * float(i), 10 + 5 * std::sin(float(i) * 0.01f), 300 * std::sin(float(i) * 0.003f)});
        heights = Heights::blend(route, f->field, 1.5f);
    }
    Mesh build() const { return vw::terrain::far::mesh({route, false, 12.0f}, heights, look::Look::builtIn(false), kSeed); }
};

TEST(FarMesh, ClipKeepsThePartOutsideTheCorridorSunkToTheFarHeight) {
    const Scene s;
    ground::V a, b, c;
    a.position = {0, 50, 0}, a.d = 10;
    b.position = {100, 50, 0}, b.d = -10;
    c.position = {0, 50, 100}, c.d = -10;
    std::vector<mesh::Vertex> out;
    ground::clip(a, b, c, s.heights, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].position, a.position);
    EXPECT_FLOAT_EQ(out[1].position.x, 50);
    EXPECT_FLOAT_EQ(out[2].position.z, 50);
    for (int k : {1, 2})
        EXPECT_FLOAT_EQ(out[k].position.y, s.heights.corrected(out[k].position.x, out[k].position.z) - 1.0f);
    out.clear();
    ground::clip(b, c, b, s.heights, out); // wholly in the corridor
    EXPECT_TRUE(out.empty());
    b.d = c.d = 0;
    ground::clip(a, b, c, s.heights, out); // touching the cut: kept whole
    EXPECT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].extra.w, -1.0f);
}

// A hand-made land of 4 × 4 nodes of 10 m, 5 km from the route, for cell by cell cases.
struct Patch {
    Scene scene;
    RoadIndex index {scene.route, false};
    Land land;
    Patch() {
        land.cols = land.rows = 4;
        land.cell = 10;
        land.origin[0] = 4000, land.origin[1] = 4000;
        land.heights.assign(16, 50);
        land.inside.assign(16, -200);
        land.fade.assign(16, 0);
        land.sun.assign(16, 1);
        land.canopy.assign(16, 0);
        land.normals.assign(16, {0, 1, 0});
        land.colors.assign(16, {0.2f, 0.3f, 0.1f});
    }
    std::vector<mesh::Vertex> cell(size_t c, size_t r) const {
        std::vector<mesh::Vertex> out;
        ground::Cells(scene.heights, index, land, kSeed).emit(c, r, out);
        return out;
    }
    void setCell(size_t c, size_t r, std::vector<float> Land::*list, float v) {
        for (size_t n : {r * 4 + c, r * 4 + c + 1, r * 4 + c + 4, r * 4 + c + 5}) (land.*list)[n] = v;
    }
};

TEST(FarMesh, GroundCellsByCorridorFadeAndCanopy) {
    struct Case {
        const char *what;
        std::vector<float> Land::*list;
        float value;
        size_t vertices;
    } cases[] = {
        {"far outside the corridor", &Land::inside, -40, 6},
        {"deep inside the corridor", &Land::inside, 52, 0},
        {"wholly faded", &Land::fade, 0.999f, 0},
        {"nearly faded", &Land::fade, 0.998f, 6},
        {"under a full lid", &Land::canopy, 2, 0},
        {"under a thin lid", &Land::canopy, 1.9f, 6},
        {"at the cut: refined", &Land::inside, 6, 96},
    };
    for (const Case &c : cases) {
        Patch p;
        p.setCell(1, 1, c.list, c.value);
        EXPECT_EQ(p.cell(1, 1).size(), c.vertices) << c.what;
    }
}

TEST(FarMesh, ACoarseCellFansOntoItsRefinedNeighboursBorder) {
    // 4 × 4 sub-cells as a real GPU draws them, 2 × 2 on a CPU device.
    const struct {
        int refine;
        size_t fine, coarse, side;
    } cases[] = {
        {4, 96, 21, 5}, // 32 triangles; 6 about the centroid + 1; corners and three seam points
        {2, 24, 15, 3}, // 8 triangles; 4 about the centroid + 1; corners and the middle
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.refine);
        Patch p;
        // Cell (1, 0) is refined through its top corners; cell (1, 1) below it stays coarse.
        p.land.inside[1] = p.land.inside[2] = 6;
        const ground::Cells cells(p.scene.heights, p.index, p.land, kSeed, k.refine);
        ASSERT_TRUE(cells.fine(1, 0));
        ASSERT_FALSE(cells.fine(1, 1));
        std::vector<mesh::Vertex> fine, coarse;
        cells.emit(1, 0, fine);
        cells.emit(1, 1, coarse);
        EXPECT_EQ(fine.size(), k.fine);
        // The triangle on the shared side: a fan around its centroid; the other one whole.
        ASSERT_EQ(coarse.size(), k.coarse);
        auto onSide = [](const std::vector<mesh::Vertex> &v) {
            std::set<std::tuple<float, float, float>> s;
            for (const mesh::Vertex &x : v)
                if (x.position.z == 4010.0f) s.insert({x.position.x, x.position.y, x.position.z});
            return s;
        };
        const auto a = onSide(fine), b = onSide(coarse);
        EXPECT_EQ(b.size(), k.side);
        EXPECT_EQ(a, b); // exactly the refined cell's border points: no crack
    }
}

TEST(FarMesh, TheWholeFarLandIsCutAroundTheRouteAndChunked) {
    const Scene s;
    const Mesh m = s.build();
    ASSERT_FALSE(m.vertices.empty());
    EXPECT_EQ(m.vertices.size() % 3, 0u);
    // Chunks run back to back over every vertex, each inside its bounds.
    uint32_t next = 0;
    for (const mesh::Chunk &c : m.chunks) {
        ASSERT_EQ(c.firstVertex, next);
        for (uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i) {
            const Vec3 &q = m.vertices[i].position;
            ASSERT_TRUE(q.x >= c.min.x && q.x <= c.max.x && q.y >= c.min.y && q.y <= c.max.y && q.z >= c.min.z && q.z <= c.max.z);
        }
        next += c.vertexCount;
    }
    EXPECT_EQ(next, m.vertices.size());
    // 7 × 7 chunks of 16 cells over 100 cells, those across the cut box's edge in two.
    EXPECT_GT(m.chunks.size(), 20u);
    EXPECT_LE(m.chunks.size(), 2u * 49u);
    // No far ground stands inside the corridor, and the near ground's strip is left open.
    const RoadIndex index(s.route, false);
    size_t ground = 0;
    for (const mesh::Vertex &v : m.vertices) {
        ASSERT_LT(v.extra.w, -1.0f + 1e-6f);
        if (v.extra.w < -2) continue;
        ++ground;
        // The cut follows the depth linearly between points at most 25 m apart.
        ASSERT_LT(index.inside(kSeed, v.position.x, v.position.z), 6.0f + 5.0f) << v.position.x << ", " << v.position.z;
    }
    EXPECT_GT(ground, 1000u);
    // The lift grid: the route's datum plus the blend of its heights less the far ground's.
    ASSERT_TRUE(m.lift);
    ASSERT_EQ(m.lift->size(), s.heights.cols * s.heights.rows);
    EXPECT_EQ(m.liftCols, s.heights.cols);
    EXPECT_FLOAT_EQ((*m.lift)[5], s.heights.routeHeights[5] + 12.0f - s.heights.groundHeights[5] + 0.2f);
    // Deterministic to the byte.
    const Mesh again = s.build();
    ASSERT_EQ(again.vertices.size(), m.vertices.size());
    EXPECT_EQ(std::memcmp(again.vertices.data(), m.vertices.data(), m.vertices.size() * sizeof(mesh::Vertex)), 0);
    EXPECT_EQ(again.chunks.size(), m.chunks.size());
}

TEST(FarMesh, ForestsBuildingsAndRoadsJoinTheirChunks) {
    Scene s;
    // A forest band across the north, one gabled house and one road in the open south-east.
    const uint32_t cw = 200;
    for (uint32_t r = 10; r < 40; ++r)
        for (uint32_t c = 0; c < cw; ++c) s.f->data.cover[r * cw + c] = 8;
    farfield::Block house;
    house.centre = {2000, 2000};
    house.halfLength = 8, house.halfWidth = 5, house.height = 6, house.top = 9, house.flag = true;
    s.f->data.blocks = {house};
    s.f->data.roads = {{{{1000, 1500}, {3000, 1500}}, 6}};
    const Mesh m = s.build();
    size_t lid = 0, boxes = 0, roads = 0;
    for (const mesh::Vertex &v : m.vertices) {
        if (v.extra.w >= -2) continue;
        if (v.normal == Vec3 {0, 1, 0} && v.extra.z == 0) ++roads;
        else if (std::fabs(v.position.x - 2000) < 10 && std::fabs(v.position.z - 2000) < 10) ++boxes;
        else ++lid;
    }
    EXPECT_GT(lid, 100u);
    EXPECT_EQ(boxes, 42u);
    EXPECT_EQ(roads, 134u * 6u); // 2 km in 134 pieces, wholly in the open
    // The road has its own last chunk.
    EXPECT_EQ(m.chunks.back().vertexCount, roads);
}

} // namespace far_mesh_test
