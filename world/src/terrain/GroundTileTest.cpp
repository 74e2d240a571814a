#include "terrain/GroundTile.h"
#include "terrain/TerrainColor.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "furniture/TestCourse.h"

using namespace vw;
using namespace vw::terrain;

namespace {

grid::GridVertex at(float x, float z, float margin, float y = 0) {
    grid::GridVertex v;
    v.x = x, v.z = z, v.y = y, v.margin = margin;
    return v;
}

TEST(GroundClip, KeepsTheBandAndCutsItsEdge) {
    // One corner outside: a quadrilateral and two crossing points.
    const auto one = ground::clip(at(0, 0, 10), at(9, 0, -10), at(0, 9, 10));
    ASSERT_EQ(one.polygon.size(), 4u);
    ASSERT_EQ(one.cut.size(), 2u);
    EXPECT_FLOAT_EQ(one.cut[0].x, 4.5f);
    EXPECT_FLOAT_EQ(one.cut[0].margin, 0);
    EXPECT_FLOAT_EQ(one.cut[1].x, 4.5f);
    EXPECT_FLOAT_EQ(one.cut[1].z, 4.5f);
    // Two outside: one triangle and its edge piece.
    const auto two = ground::clip(at(0, 0, 30), at(9, 0, -60), at(0, 9, -60));
    EXPECT_EQ(two.polygon.size(), 3u);
    ASSERT_EQ(two.cut.size(), 2u);
    EXPECT_FLOAT_EQ(two.cut[0].x, 3);
    // One corner exactly on the edge, two beyond: a triangle of no area at that corner.
    const auto edge = ground::clip(at(0, 0, 0), at(9, 0, -5), at(0, 9, -5));
    ASSERT_EQ(edge.polygon.size(), 3u);
    for (const auto &v : edge.polygon) {
        EXPECT_EQ(v.x, 0);
        EXPECT_EQ(v.z, 0);
    }
    ASSERT_EQ(edge.cut.size(), 2u);
    EXPECT_EQ(edge.cut[0].x, edge.cut[1].x);
    // Every value is carried across: road height halfway along a crossing edge.
    grid::GridVertex a = at(0, 0, 10), b = at(9, 0, -10);
    a.road = 2, b.road = 6;
    EXPECT_FLOAT_EQ(ground::clip(a, b, at(0, 9, 10)).cut[0].road, 4);
}

// A grid of 30 × 30 vertices (2 × 2 tiles, all stored); margins from `margin(column, row)`.
template <class Margin> grid::Grid smallGrid(Margin margin) {
    grid::Grid g;
    g.tiles = heightfield::Tiles::numbered({1, 1, 1, 1}, 30, 30);
    g.vertices.resize(g.tiles.storedVertices);
    g.tiles.cells([&](uint64_t c, uint64_t r, uint64_t e) {
        grid::GridVertex &v = g.vertices[e];
        v.x = 9.0f * float(c) + grid::jitterX(g.seed, c, r);
        v.z = 9.0f * float(r) + grid::jitterZ(g.seed, c, r);
        v.y = 0.1f * v.x;
        v.margin = margin(c, r);
        v.routeDistance = 50;
    });
    return g;
}

struct Fixture {
    grid::Grid grid;
    assembly::Inputs inputs;
    heightfield::Heightfield field;
    TileJob job() const { return {grid, inputs, field, 1}; }
};

TEST(GroundTile, BuildsTheCellsOfItsTileFacingUp) {
    Fixture f {smallGrid([](uint64_t, uint64_t) { return 100.0f; }), {}, {}};
    f.inputs.look = look::Look::builtIn(false);
    // The last tile stops one vertex short of the grid: 5 × 5 cells from (24, 24).
    const TileResult last = groundTile(f.job(), 24, 24);
    EXPECT_EQ(last.vertices.size(), 5u * 5 * 6);
    const TileResult first = groundTile(f.job(), 0, 0);
    ASSERT_EQ(first.sources.size(), 2u);
    ASSERT_EQ(first.sources[1].firstVertex, 24u * 24 * 6); // the ground, then the woods
    for (size_t i = 0; i < first.sources[1].firstVertex; i += 3) {
        const mesh::Vertex &v = first.vertices[i];
        EXPECT_GT(v.normal.y, 0.99f);
        EXPECT_EQ(v.extra.x, 0); // ground
        EXPECT_EQ(v.extra.y, 0); // lit
        EXPECT_EQ(first.vertices[i + 1].color.x, v.color.x);
    }
    // A face's colour is the countryside's at its middle.
    const mesh::Vertex *t = &first.vertices[0];
    const float mx = (t[0].position.x + t[1].position.x + t[2].position.x) / 3;
    const float mz = (t[0].position.z + t[1].position.z + t[2].position.z) / 3;
    const float H = (t[0].position.y + t[1].position.y + t[2].position.y) / 3;
    const Vec3 expected = surface::terrainColor(f.inputs, H, t[0].normal.y, 50, mx, mz);
    EXPECT_NEAR(t[0].color.x, expected.x, 1e-6f);
    EXPECT_NEAR(t[0].color.z, expected.z, 1e-6f);
    // The sources: the ground from 0, the woods' entry after it.
    EXPECT_EQ(first.sources[0].kind, 0);
    EXPECT_EQ(first.sources[1].kind, 2);
    EXPECT_GT(first.vertices.size(), first.sources[1].firstVertex);
    EXPECT_TRUE(first.grass.empty());
    EXPECT_TRUE(first.trees.empty());
    // With the vegetation switch off the woods' entry stays, with nothing after it.
    const TileJob bare {f.grid, f.inputs, f.field, 0};
    EXPECT_EQ(groundTile(bare, 0, 0).vertices.size(), 24u * 24 * 6);
}

TEST(GroundTile, TheBandEndsInACurtainOrOverAFarFieldInASkirt) {
    // Beyond column 10 the ground is outside the band.
    Fixture f {smallGrid([](uint64_t c, uint64_t) { return c <= 10 ? 20.0f : -20.0f; }), {}, {}};
    f.inputs.look = look::Look::builtIn(false);
    const TileResult curtain = groundTile(f.job(), 0, 0);
    size_t walls = 0;
    for (const mesh::Vertex &v : curtain.vertices) {
        EXPECT_LT(v.position.x, 9.0f * 11 + 2.5f);
        if (v.extra.x != 1) continue;
        ++walls;
        EXPECT_EQ(v.normal.y, 0);
        EXPECT_GT(v.normal.x, 0.5f); // outwards, towards the columns beyond the band
        EXPECT_GE(v.extra.z, 41);
        EXPECT_LE(v.extra.z, 63);
    }
    EXPECT_GT(walls, 0u);
    EXPECT_EQ(walls % 6, 0u);
    f.inputs.farField = 1;
    const TileResult skirt = groundTile(f.job(), 0, 0);
    size_t lowered = 0;
    for (size_t i = 0; i < skirt.vertices.size(); ++i) {
        EXPECT_EQ(skirt.vertices[i].extra.x, 0);
        // Skirt points hang 2.5 m under the band's edge.
        if (std::fabs(skirt.vertices[i].position.y - 0.1f * skirt.vertices[i].position.x + 2.5f) < 1e-3f) ++lowered;
    }
    EXPECT_EQ(lowered, walls / 2);
    EXPECT_EQ(skirt.vertices.size(), curtain.vertices.size());
    // All outside: nothing at all.
    Fixture none {smallGrid([](uint64_t, uint64_t) { return -1.0f; }), {}, {}};
    none.inputs.look = look::Look::builtIn(false);
    EXPECT_TRUE(groundTile(none.job(), 0, 0).vertices.empty());
}

// A look whose countryside is one plain meadow colour, to watch one rule at a time.
assembly::Inputs plainMeadow() {
    assembly::Inputs in;
    in.look = look::Look::builtIn(false);
    for (const char *k : {"meadow", "meadow_lush", "forest_floor"}) in.look.set(k, uint32_t(0x406020));
    for (const char *k : {"dry_grass_mix", "heather_mix", "crop_count", "verge_mix", "ground_variation", "slope_grass_mix"})
        in.look.set(k, 0.0f);
    return in;
}

TEST(TerrainColor, EachRuleMixesWhereItSays) {
    assembly::Inputs in = plainMeadow();
    const Vec3 meadow = look::Color {0x406020}.lin();
    const Vec3 plain = surface::terrainColor(in, 0, 1, 100, 500, 500);
    EXPECT_FLOAT_EQ(plain.x, meadow.x);
    // Slope grass: none up to 10 m above the road, all of its mix from 35 m.
    assembly::Inputs slopes = in;
    slopes.look.set("slope_grass_mix", 0.5f);
    EXPECT_EQ(surface::terrainColor(slopes, 10, 1, 100, 500, 500).x, plain.x);
    const Vec3 grass = slopes.look.color(look::Key::slope_grass).lin();
    EXPECT_NEAR(surface::terrainColor(slopes, 35, 1, 100, 500, 500).y, 0.5f * meadow.y + 0.5f * grass.y, 1e-6f);
    // Cliffs: 85 % at a normal y of 0.62 or less.
    const Vec3 cliff = in.look.color(look::Key::cliff).lin();
    EXPECT_NEAR(surface::terrainColor(in, 0, 0.6f, 100, 500, 500).x, 0.15f * meadow.x + 0.85f * cliff.x, 1e-6f);
    // The verge: all of its mix within 6 m of the road.
    assembly::Inputs verge = in;
    verge.look.set("verge_mix", 1.0f);
    EXPECT_NEAR(surface::terrainColor(verge, 0, 1, 6, 500, 500).z, verge.look.color(look::Key::verge).lin().z, 1e-6f);
    // A heather mix of 0 hides heather whatever its colour; no crop count, no crops.
    assembly::Inputs other = in;
    other.look.set("heather", uint32_t(0xff00ff));
    for (const char *k : {"crop_1", "crop_2", "crop_3"}) other.look.set(k, uint32_t(0xffff00));
    for (float x = 0; x < 3000; x += 97) EXPECT_EQ(surface::terrainColor(other, 0, 1, 40, x, x * 0.7f).y, surface::terrainColor(in, 0, 1, 40, x, x * 0.7f).y);
}

TEST(TerrainColor, CropParcelsAndTheBrightnessWobble) {
    assembly::Inputs in = plainMeadow();
    in.look.set("crop_count", 2.5f); // three crop colours
    in.look.set("crop_1", uint32_t(0xff0000));
    in.look.set("crop_2", uint32_t(0x00ff00));
    in.look.set("crop_3", uint32_t(0x0000ff));
    in.look.set("crop_4", uint32_t(0xffffff));
    int seen[5] = {0, 0, 0, 0, 0};
    for (float x = 0; x < 20000; x += 53)
        for (float z = 0; z < 4000; z += 41) {
            const Vec3 c = surface::terrainColor(in, 0, 1, 40, x, z);
            seen[c.x > 0.9f && c.y > 0.9f ? 4 : c.x > 0.9f ? 1
                                            : c.y > 0.9f   ? 2
                                            : c.z > 0.9f   ? 3
                                                           : 0]++;
        }
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
    EXPECT_EQ(seen[4], 0); // the fourth colour is beyond the count
    // The wobble: one lattice square 4 m wide around the origin.
    assembly::Inputs wobble = plainMeadow();
    wobble.look.set("ground_variation", 1.0f);
    const float left = surface::terrainColor(wobble, 0, 1, 100, -1.9f, 0.5f).x;
    EXPECT_EQ(surface::terrainColor(wobble, 0, 1, 100, 1.9f, 0.5f).x, left);
    bool changes = false;
    for (float x = 2.1f; x < 40; x += 2) changes = changes || surface::terrainColor(wobble, 0, 1, 100, x, 0.5f).x != left;
    EXPECT_TRUE(changes);
}

// The mean colour of the faces of `v` whose middles lie in each 27 m square of the first tile.
std::array<Vec3, 64> squareMeans(const std::vector<mesh::Vertex> &v, size_t end) {
    std::array<Vec3, 64> sum {};
    std::array<float, 64> area {};
    for (size_t i = 0; i + 2 < end; i += 3) {
        const Vec3 &a = v[i].position, &b = v[i + 1].position, &c = v[i + 2].position;
        const int sx = int((a.x + b.x + c.x) / 3 / 27), sz = int((a.z + b.z + c.z) / 3 / 27);
        if (sx < 0 || sz < 0 || sx >= 8 || sz >= 8) continue;
        const float w = std::fabs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) / 2;
        sum[size_t(sz * 8 + sx)] += v[i].color * w;
        area[size_t(sz * 8 + sx)] += w;
    }
    for (size_t k = 0; k < 64; ++k) sum[k] = area[k] > 0 ? sum[k] / area[k] : Vec3 {-1, -1, -1};
    return sum;
}

// From afar the coarse level stands in for the ground: each of its 27 m squares shows the colour
// the full level shows there, the road's narrow verge and the edges of a crop field included,
// wherever the road runs across the coarse cells. Coloured by the square's middle alone, a coarse
// face beside the road turned all verge or none, and a field's edge turned into spikes.
TEST(GroundTile, TheCoarseLevelShowsTheColoursOfTheGroundItStandsFor) {
    assembly::Inputs in = plainMeadow();
    in.look.set("verge_mix", 1.0f);
    in.look.set("verge", uint32_t(0xd8d0b0));
    const Vec3 meadow = look::Color {0x406020}.lin(), verge = in.look.color(look::Key::verge).lin();
    const float spread = std::max({std::fabs(verge.x - meadow.x), std::fabs(verge.y - meadow.y), std::fabs(verge.z - meadow.z)});
    // Meadow over the grid in 3 m cells, with wheat stubble over a box off the coarse lattice.
    scenery::SceneryData d;
    d.cell = 3, d.columns = 90, d.rows = 90, d.tile = 90;
    d.tiles[{0, 0}] = 0;
    d.cover.assign(90 * 90, 6);
    d.heights.assign(90 * 90, 0);
    for (uint32_t r = 52; r < 70; ++r)
        for (uint32_t c = 14; c < 44; ++c) d.cover[*d.slot(c, r)] = 14;
    const scenery::Scenery placed(d, 0, 0);
    const heightfield::Heightfield field;
    for (const bool real : {false, true})
        for (const float roadZ : {100.0f, 108.0f, 121.5f}) {
            SCOPED_TRACE(std::string(real ? "scenery" : "countryside") + ", road at z = " + std::to_string(roadZ));
            grid::Grid g = test_course::roadAlongZ100();
            for (grid::GridVertex &v : g.vertices) v.routeDistance = std::fabs(v.z - roadZ);
            assembly::Inputs job = in;
            job.scenery = real ? &placed : nullptr;
            const TileJob tile {g, job, field, 0};
            const TileResult full = groundTile(tile, 0, 0);
            const std::vector<mesh::Vertex> coarse = coarseGroundTile(tile, 0, 0, 3).vertices;
            // Its faces, then the skirts under the two edges it shares with other tiles.
            ASSERT_EQ(coarse.size(), 8u * 8 * 6 + 2 * 8 * 6);
            const auto near = squareMeans(full.vertices, full.sources[1].firstVertex), far = squareMeans(coarse, coarse.size());
            for (size_t k = 0; k < 64; ++k) {
                SCOPED_TRACE("square " + std::to_string(k % 8) + ", " + std::to_string(k / 8));
                ASSERT_GE(near[k].x, 0);
                EXPECT_NEAR(far[k].x, near[k].x, 0.1f * spread);
                EXPECT_NEAR(far[k].y, near[k].y, 0.1f * spread);
                EXPECT_NEAR(far[k].z, near[k].z, 0.1f * spread);
            }
        }
}

// Where a coarse tile meets a tile that shows its full level, the full level's corners between the
// coarse ones lie off the coarse straight edge: a skirt under each coarse edge shared with another
// tile reaches 2.5 m past the lowest full corner along it, so no line of sight slips through the
// slot between them, not even where its lower edge would meet that corner, and no further.
TEST(GroundTile, TheCoarseLevelHangsSkirtsWhereItMeetsOtherTiles) {
    grid::Grid g = test_course::roadAlongZ100();
    for (grid::GridVertex &v : g.vertices) v.y = 6 * std::sin(0.37f * v.x) * std::cos(0.23f * v.z) + 0.05f * v.x;
    const assembly::Inputs in = plainMeadow();
    const heightfield::Heightfield field;
    const TileJob tile {g, in, field, 0};
    const std::vector<mesh::Vertex> coarse = coarseGroundTile(tile, 0, 0, 3).vertices;
    const TileResult full = groundTile(tile, 0, 0);
    float fullLow = 3.4e38f;
    for (size_t i = 0; i < full.sources[1].firstVertex; ++i) fullLow = std::min(fullLow, full.vertices[i].position.y);
    size_t skirts = 0;
    for (size_t i = 0; i + 2 < coarse.size(); i += 3) {
        const Vec3 a = coarse[i].position, b = coarse[i + 1].position, c = coarse[i + 2].position;
        EXPECT_GE(std::min({a.y, b.y, c.y}), fullLow - 2.5f - 1e-4f);
        if (std::fabs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) > 1e-3f) continue;
        ++skirts;
        // Upright, along one of the shared edges (x or z at the tile's far side, 24 cells of 9 m).
        const bool alongX = std::fabs(a.z - 216) < 1e-3f && std::fabs(b.z - 216) < 1e-3f && std::fabs(c.z - 216) < 1e-3f;
        const bool alongZ = std::fabs(a.x - 216) < 1e-3f && std::fabs(b.x - 216) < 1e-3f && std::fabs(c.x - 216) < 1e-3f;
        ASSERT_TRUE(alongX || alongZ);
        // It reaches down to the lowest of the full level's corners between its ends.
        const float lo = std::min({alongX ? a.x : a.z, alongX ? b.x : b.z, alongX ? c.x : c.z});
        const float hi = std::max({alongX ? a.x : a.z, alongX ? b.x : b.z, alongX ? c.x : c.z});
        float fullMin = 3.4e38f;
        for (uint64_t k = 0; k <= 24; ++k) {
            const grid::GridVertex v = alongX ? g.at(k, 24) : g.at(24, k);
            const float along = alongX ? v.x : v.z;
            if (along >= lo - 1e-3f && along <= hi + 1e-3f) fullMin = std::min(fullMin, v.y);
        }
        EXPECT_LE(std::min({a.y, b.y, c.y}), fullMin - 2.5f + 1e-3f);
    }
    // Two triangles under each of the eight coarse cells along both shared edges.
    EXPECT_EQ(skirts, 2u * 8 * 2);
}

} // namespace
