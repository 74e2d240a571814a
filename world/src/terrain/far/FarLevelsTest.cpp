#include "terrain/far/FarLevels.h"
#include "terrain/far/FarBlocks.h"
#include "terrain/far/TestFarField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>

using namespace vw;
using namespace vw::terrain::far;
using vw::terrain::far::test_fields::farFieldOf;

namespace far_levels_test {

constexpr uint32_t kSeed = 7;

float rolling(uint32_t c, uint32_t r) { return 300 + 80 * std::sin(float(c) * 0.11f) * std::cos(float(r) * 0.07f) + 0.3f * float(c); }

// 12 km of open land in 50 m cells about a 3 km route through its middle.
struct Scene {
    std::unique_ptr<test_fields::TestFarField> f = farFieldOf(241, 241, 50, -6000, -6000, rolling);
    std::vector<Vec3> route;
    Heights heights;
    Scene() {
        for (int i = 0; i <= 1500; ++i)
            route.push_back({-1500 + 2.0f * float(i), 300, 300 * std::sin(float(i) * 0.003f)});
        heights = Heights::blend(route, f->field, 1.0f);
    }
    Mesh build(const Grain &grain = {}) const {
        return vw::terrain::far::mesh({route, false, 0}, heights, look::Look::builtIn(false), kSeed, grain);
    }
};

// The grain a CPU device asks for.
constexpr Grain kCpuGrain {8, 0.125f, 2, 30};

// Ground triangles are the far mesh's with extra.w above -2.5.
bool isGround(const mesh::Vertex &v) { return v.extra.w > -2.5f; }

TEST(FarLevels, TheCutBoxIsTheFieldInsetByACellAndTheSkylinesMargin) {
    const auto f = farFieldOf(101, 81, 100, -5000, -4000, [](uint32_t, uint32_t) { return 0.0f; });
    const CutBox box = CutBox::of(f->field);
    EXPECT_FLOAT_EQ(box.x0, -5000 + 1352.5127f);
    EXPECT_FLOAT_EQ(box.x1, 5000 - 1352.5127f);
    EXPECT_FLOAT_EQ(box.z0, -4000 + 1352.5127f);
    EXPECT_FLOAT_EQ(box.z1, 4000 - 1352.5127f);
    // Narrower than twice the inset: a box of no extent.
    const auto narrow = farFieldOf(21, 21, 100, 0, 0, [](uint32_t, uint32_t) { return 0.0f; });
    const CutBox none = CutBox::of(narrow->field);
    EXPECT_FLOAT_EQ(none.x1, none.x0);
    EXPECT_FALSE(none.inside(1000, 1000));
}

TEST(FarLevels, ChunksTakeCoarserBlocksWithTheirDistanceFromTheRoute) {
    const Scene s;
    const RoadIndex index(s.route, false);
    const Land land = Land::build(s.heights, index, look::Look::builtIn(false), kSeed);
    const ground::Cells cells(s.heights, index, land, kSeed);
    const Levels levels(cells, land, s.heights, s.route, CutBox::of(s.f->field));
    // A block may span a sixteenth of the chunk's distance from the route: 50 m cells go to blocks
    // of 2 from 1.6 km on, of 4 from 3.2 km, of 8 from 6.4 km.
    const struct {
        size_t c0, r0, step;
        const char *what;
    } cases[] = {
        {96, 112, 1, "on the route"},
        {96, 80, 1, "1.2 km from it"},
        {96, 64, 2, "2 km from it"},
        {96, 32, 4, "3.6 km from it"},
        {96, 16, 4, "straddling the cut box's edge"},
        {96, 0, 4, "beyond the box, 5.2 km away"},
        {0, 0, 4, "the far corner, 6.4 km away"},
    };
    for (const auto &c : cases) EXPECT_EQ(levels.step(c.c0, c.r0), c.step) << c.what;
    EXPECT_EQ(levels.side(96, 112), Levels::Side::Inside);
    EXPECT_EQ(levels.side(96, 16), Levels::Side::Both);
    EXPECT_EQ(levels.side(0, 0), Levels::Side::Beyond);
    // A chunk with a cell refined at the cut keeps every cell, whatever its distance.
    bool refined = false;
    for (size_t r = 112; r < 128; ++r)
        for (size_t c = 96; c < 112; ++c) refined = refined || cells.fine(c, r);
    EXPECT_TRUE(refined);
}

TEST(FarLevels, ACpuDevicesGrainTakesSmallerChunksAndCoarserBlocks) {
    const Scene s;
    const RoadIndex index(s.route, false);
    const Land land = Land::build(s.heights, index, look::Look::builtIn(false), kSeed);
    const ground::Cells cells(s.heights, index, land, kSeed, kCpuGrain.refine);
    const Levels levels(cells, land, s.heights, s.route, CutBox::of(s.f->field), kCpuGrain);
    EXPECT_EQ(levels.chunk(), 8u);
    // Chunks of 8 cells; a block may span an eighth of the chunk's distance from the route: 50 m
    // cells go to blocks of 2 from 800 m on, of 4 from 1.6 km, of 8 (the whole chunk) from 3.2 km.
    const struct {
        size_t c0, r0, step;
        const char *what;
    } cases[] = {
        {120, 112, 1, "on the route"},
        {120, 104, 1, "445 m from it"},
        {120, 88, 2, "1.2 km from it"},
        {120, 64, 4, "2.3 km from it"},
        {120, 0, 8, "5.4 km from it"},
        {0, 0, 8, "the far corner"},
    };
    for (const auto &c : cases) EXPECT_EQ(levels.step(c.c0, c.r0), c.step) << c.what;
    // Chunk sides that do not nest with the blocks' steps fall back to the nearest that do.
    for (const auto &[asked, got] : {std::pair<size_t, size_t> {0, 2}, {6, 4}, {16, 16}, {64, 16}})
        EXPECT_EQ(Levels(cells, land, s.heights, s.route, CutBox::of(s.f->field), Grain {asked}).chunk(), got) << asked;
}

// The ground's area in the ground plane within `half` of the centre, each triangle clipped to
// that square.
double groundArea(const Mesh &m, float half) {
    double area = 0;
    for (size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
        if (!isGround(m.vertices[i])) continue;
        std::vector<std::pair<double, double>> poly;
        for (size_t k = 0; k < 3; ++k) poly.emplace_back(m.vertices[i + k].position.x, m.vertices[i + k].position.z);
        // Against x ≤ half, −x ≤ half, z ≤ half, −z ≤ half in turn.
        for (int side = 0; side < 4 && !poly.empty(); ++side) {
            auto value = [&](const std::pair<double, double> &p) {
                const double v = side < 2 ? p.first : p.second;
                return half - (side % 2 ? -v : v);
            };
            std::vector<std::pair<double, double>> kept;
            for (size_t k = 0; k < poly.size(); ++k) {
                const auto &a = poly[k], &b = poly[(k + 1) % poly.size()];
                const double va = value(a), vb = value(b);
                if (va >= 0) kept.push_back(a);
                if ((va < 0) != (vb < 0)) {
                    const double t = va / (va - vb);
                    kept.emplace_back(a.first + t * (b.first - a.first), a.second + t * (b.second - a.second));
                }
            }
            poly = std::move(kept);
        }
        for (size_t k = 1; k + 1 < poly.size(); ++k) {
            const auto &a = poly[0], &b = poly[k], &c = poly[k + 1];
            area += 0.5 * std::fabs((b.first - a.first) * (c.second - a.second) - (c.first - a.first) * (b.second - a.second));
        }
    }
    return area;
}

TEST(FarLevels, GroundOfMixedLevelsMeetsWithoutACrack) {
    for (const Grain &grain : {Grain {}, kCpuGrain}) {
        SCOPED_TRACE(grain.chunk);
        const Scene s;
        const Mesh m = s.build(grain);
        // Every ground edge in the open is shared by exactly two triangles; edges used once lie only
        // at the cut, or in the field's faded margin where wholly faded triangles are left out.
        using Point = std::tuple<float, float, float>;
        std::map<std::pair<Point, Point>, int> edges;
        size_t ground = 0;
        for (size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
            if (!isGround(m.vertices[i])) continue;
            ++ground;
            for (int k = 0; k < 3; ++k) {
                const Vec3 &a = m.vertices[i + k].position, &b = m.vertices[i + (k + 1) % 3].position;
                Point p {a.x, a.y, a.z}, q {b.x, b.y, b.z};
                if (q < p) std::swap(p, q);
                ++edges[{p, q}];
            }
        }
        const RoadIndex index(s.route, false);
        auto inTheOpen = [&](const Point &p) {
            const float x = std::get<0>(p), z = std::get<2>(p);
            return std::fabs(x) < 6000 - 800 && std::fabs(z) < 6000 - 800 && index.inside(kSeed, x, z) < -60;
        };
        size_t open = 0;
        for (const auto &[e, n] : edges) {
            if (!inTheOpen(e.first) || !inTheOpen(e.second)) continue;
            ++open;
            ASSERT_EQ(n, 2) << std::get<0>(e.first) << ", " << std::get<2>(e.first) << " to " << std::get<0>(e.second)
                            << ", " << std::get<2>(e.second);
        }
        EXPECT_GT(open, 1000u);
        // Blocks of two and four cells over most of the land: well under one triangle a cell, where
        // every cell drawn whole takes two.
        EXPECT_LT(ground, 240u * 240u * 3 / 4);
    }
}

TEST(FarLevels, ACpuDevicesGrainCoversTheSameLandWithAFractionOfTheTriangles) {
    const Scene s;
    const Mesh full = s.build(), cpu = s.build(kCpuGrain);
    auto ground = [](const Mesh &m) {
        size_t n = 0;
        for (size_t i = 0; i + 2 < m.vertices.size(); i += 3) n += isGround(m.vertices[i]);
        return n;
    };
    EXPECT_LT(ground(cpu) * 2, ground(full));
    // The same land short of the field's faded margin (where coarse blocks may overhang what the
    // cells leave out wholly faded): the cut at the corridor moves by metres, not cells.
    const double a = groundArea(full, 4500), b = groundArea(cpu, 4500);
    EXPECT_NEAR(b / a, 1.0, 0.002) << a << " " << b;
}

TEST(FarLevels, RoadsAndHousesStandOnTheCoarseGround) {
    for (const Grain &grain : {Grain {}, kCpuGrain}) {
        SCOPED_TRACE(grain.chunk);
        Scene s;
        // A road and a house 3.9 km north of the route, where the land is drawn in blocks of 4 cells.
        s.f->data.roads = {{{{-3000, -3900}, {3000, -3800}}, 6}};
        farfield::Block house;
        house.centre = {1210, -3950};
        house.halfLength = 8, house.halfWidth = 5, house.height = 6, house.top = 9, house.flag = true;
        s.f->data.blocks = {house};
        const Mesh m = s.build(grain);
        std::vector<Vec3> tris;
        for (size_t i = 0; i + 2 < m.vertices.size(); i += 3)
            if (isGround(m.vertices[i]) && std::fabs(m.vertices[i].position.z + 3870) < 300)
                for (size_t k = 0; k < 3; ++k) tris.push_back(m.vertices[i + k].position);
        // The drawn ground's height under a point.
        auto under = [&](float x, float z) -> std::optional<float> {
            for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                const Vec3 &p = tris[i], &q = tris[i + 1], &t = tris[i + 2];
                const float det = (q.x - p.x) * (t.z - p.z) - (t.x - p.x) * (q.z - p.z);
                if (std::fabs(det) < 1e-6f) continue;
                const float l1 = ((x - p.x) * (t.z - p.z) - (t.x - p.x) * (z - p.z)) / det;
                const float l2 = ((q.x - p.x) * (z - p.z) - (x - p.x) * (q.z - p.z)) / det;
                if (l1 >= 0 && l2 >= 0 && l1 + l2 <= 1) return p.y + l1 * (q.y - p.y) + l2 * (t.y - p.y);
            }
            return std::nullopt;
        };
        size_t road = 0;
        float lowestWall = 1e9f;
        for (const mesh::Vertex &v : m.vertices) {
            if (isGround(v)) continue;
            if (v.normal == Vec3 {0, 1, 0} && v.extra.z == 0 && std::fabs(v.position.z + 3850) < 60) {
                // Each ribbon end sits 0.7 m over the drawn ground under its middle line; its corners, 3 m
                // to the side, differ by the slope across it (the land's own blocks differ by metres).
                const auto g = under(v.position.x, v.position.z);
                ASSERT_TRUE(g);
                EXPECT_NEAR(v.position.y - *g, 0.7f, 0.45f) << v.position.x;
                ++road;
            } else if (std::fabs(v.position.x - 1210) < 12 && std::fabs(v.position.z + 3950) < 12) {
                lowestWall = std::min(lowestWall, v.position.y);
            }
        }
        // 6 km of road in pieces of at most 15 m, or of 30 m on a CPU device's grain: 6 corners each.
        EXPECT_GE(road, 6000 / size_t(grain.roadPiece) * 6);
        EXPECT_LE(road, 6000 / size_t(grain.roadPiece) * 6 + 60);
        // The house's walls reach below the drawn ground at each footprint corner.
        for (const auto &q : blocks::corners(1210, -3950, house)) {
            const auto g = under(q[0], q[1]);
            ASSERT_TRUE(g);
            EXPECT_LE(lowestWall, *g - 0.29f);
        }
    }
}

TEST(FarLevels, AFarRoadComesInChunksOfTheGrainsSpanWithTheSameTriangles) {
    Scene s;
    // 6 km of road 3.9 km north of the route, wholly inside the cut box.
    s.f->data.roads = {{{{-3000, -3900}, {3000, -3800}}, 6}};
    Grain spanned = kCpuGrain;
    spanned.roadChunk = 1000;
    const Mesh whole = s.build(kCpuGrain), cut = s.build(spanned);
    ASSERT_EQ(whole.vertices.size(), cut.vertices.size());
    EXPECT_EQ(std::memcmp(whole.vertices.data(), cut.vertices.data(), whole.vertices.size() * sizeof(mesh::Vertex)), 0);
    // The land's chunks are the same; the road's one chunk becomes six or seven of at most a
    // kilometre and one stretch of road each way, one after the other over the same vertices.
    const mesh::Chunk road = whole.chunks.back();
    const size_t land = whole.chunks.size() - 1;
    ASSERT_GE(cut.chunks.size(), land + 6);
    ASSERT_LE(cut.chunks.size(), land + 7);
    uint32_t next = road.firstVertex;
    for (size_t i = land; i < cut.chunks.size(); ++i) {
        const mesh::Chunk &c = cut.chunks[i];
        EXPECT_EQ(c.firstVertex, next);
        EXPECT_EQ(c.detail, road.detail);
        EXPECT_LE(c.max.x - c.min.x, 1000 + spanned.roadPiece);
        EXPECT_LE(c.max.z - c.min.z, 1000 + spanned.roadPiece);
        next = c.firstVertex + c.vertexCount;
    }
    EXPECT_EQ(next, road.firstVertex + road.vertexCount);
}

TEST(FarLevels, LandBeyondTheCutBoxComesInChunksOfItsOwn) {
    const Scene s;
    const Mesh m = s.build();
    const CutBox box = CutBox::of(s.f->field);
    size_t beyond = 0, inside = 0;
    for (const mesh::Chunk &c : m.chunks) {
        const bool isBeyond = c.detail == mesh::kBeyondCut;
        ASSERT_TRUE(isBeyond || c.detail == mesh::kAnyDistance);
        for (uint32_t i = c.firstVertex; i + 2 < c.firstVertex + c.vertexCount; i += 3) {
            const Vec3 centre = (m.vertices[i].position + m.vertices[i + 1].position + m.vertices[i + 2].position) / 3.0f;
            // Cells and blocks go by their middles: a triangle reaches at most a block of four cells
            // over the box's edge (the blocks there).
            const CutBox grown {box.x0 - 200, box.z0 - 200, box.x1 + 200, box.z1 + 200};
            const CutBox shrunk {box.x0 + 200, box.z0 + 200, box.x1 - 200, box.z1 - 200};
            if (isBeyond) ASSERT_FALSE(shrunk.inside(centre.x, centre.z)) << centre.x << ", " << centre.z;
            else ASSERT_TRUE(grown.inside(centre.x, centre.z)) << centre.x << ", " << centre.z;
            (isBeyond ? beyond : inside) += 1;
        }
    }
    EXPECT_GT(beyond, 1000u);
    EXPECT_GT(inside, 1000u);
}

} // namespace far_levels_test
