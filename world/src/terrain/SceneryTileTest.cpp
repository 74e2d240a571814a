// The ground tiles and the whole build of a course with scenery: houses, scenery trees, fill
// trees and ground plants in their order, the land-cover colours, the same bytes on any number
// of workers.
#include "terrain/BuildParts.h"
#include "terrain/GroundPlants.h"
#include "terrain/GroundTile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "furniture/TestCourse.h"
#include "terrain/RealColors.h"
#include "terrain/base/SurfaceSample.h"

using namespace vw;
using namespace vw::terrain;
using test_course::roadAlongZ100;

namespace scenery_tile_test {

// 90 × 90 cells of 3 m over the grid, of class `cls` everywhere.
scenery::SceneryData cover(uint8_t cls) {
    scenery::SceneryData d;
    d.cell = 3, d.columns = 90, d.rows = 90, d.tile = 90;
    d.tiles[{0, 0}] = 0;
    d.cover.assign(90 * 90, cls);
    d.heights.assign(90 * 90, 0);
    return d;
}

scenery::Building house(float x, float z) {
    scenery::Building h;
    h.centre = {x, z};
    h.halfLength = 4, h.halfWidth = 4;
    h.footprint = {{x - 4, z - 4}, {x + 4, z - 4}, {x + 4, z + 4}, {x - 4, z + 4}};
    return h;
}

// Builders that leave one marker triangle per house and tree, at its position, and remember
// what they were handed.
// The builders' calls, from any worker: the lists are shared, so each call takes the lock.
struct Recorder {
    std::mutex lock;
    std::vector<std::array<float, 4>> houses; // centre x, z and the shift
    std::vector<uint8_t> levels;
    SceneryBuilders builders() {
        SceneryBuilders b;
        b.standing = [this](const scenery::Building &h, const scenery::Scenery &, const grid::Grid &,
                            const heightfield::Heightfield &, const look::Look &, uint8_t, uint8_t,
                            std::vector<mesh::Vertex> &v, float dx, float dz, std::vector<mesh::Glow> &) {
            const std::lock_guard held(lock);
            houses.push_back({h.centre[0], h.centre[1], dx, dz});
            for (int i = 0; i < 3; ++i) v.push_back({{h.centre[0], 1, h.centre[1]}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0, 0}});
        };
        b.clearOfRoad = [](const scenery::Building &h, scenery::Point, const grid::Grid &) {
            std::optional<std::array<float, 2>> shift;
            if (h.centre[0] < 200) shift = std::array<float, 2> {h.centre[0] > 100 ? 2.0f : 0.0f, 0.0f};
            return shift;
        };
        b.tree = [this](const scenery::Tree &t, const scenery::Scenery &, const grid::Grid &, const heightfield::Heightfield &,
                        const look::Look &, const std::vector<tree_light::Shade> &, uint8_t level,
                        std::vector<mesh::Vertex> &v, std::vector<tree_asset::PlacedTree> &placed) {
            const std::lock_guard held(lock);
            levels.push_back(level);
            for (int i = 0; i < 3; ++i) v.push_back({{t.position[0], 2, t.position[1]}, {0, 1, 0}, {0, 1, 0}, {0, 0, 0, 0}});
            placed.push_back({});
        };
        return b;
    }
};

struct Fixture {
    grid::Grid grid = roadAlongZ100();
    scenery::SceneryData data;
    std::optional<scenery::Scenery> sc;
    assembly::Inputs inputs;
    heightfield::Heightfield field;
    std::optional<real::Placed> placed;
    Recorder recorder;
    SceneryBuilders builders;

    explicit Fixture(scenery::SceneryData d, float plantDensity = 0) : data(std::move(d)) {
        sc.emplace(data, 0, 0);
        inputs.look = look::Look::builtIn(false);
        inputs.look.set("plant_density", plantDensity);
        inputs.scenery = &*sc;
        builders = recorder.builders();
        placed = real::Placed::create(*sc, grid, test_course::noBudget(data), inputs.seed, builders);
    }
    TileJob job() const { return {grid, inputs, field, 1, &*placed, &builders, nullptr}; }
};

std::vector<uint8_t> kinds(const TileResult &t) {
    std::vector<uint8_t> out;
    for (const auto &s : t.sources) out.push_back(s.kind);
    return out;
}

TEST(SceneryTile, HousesThenTreesThenPlantsInSourceOrder) {
    scenery::SceneryData d = cover(3);
    d.buildings = {house(30, 130), house(60, 106), house(120, 140), house(210, 140)};
    d.trees = {{{40, 160}, 12, 3, 0}, {{50, 160}, 2, 1, 2}, {{9 * 25, 160}, 12, 3, 0}};
    Fixture f(std::move(d));
    const TileResult t = groundTile(f.job(), 0, 0);
    // House 2 (its near corners within 4.6 m of the road) and the last house (not clear of the
    // road) leave their entries and nothing else; the tree on the next tile is not built here.
    EXPECT_EQ(kinds(t), (std::vector<uint8_t> {0, 1, 1, 1, 1, 2, 3, 5, 2}));
    ASSERT_EQ(f.recorder.houses.size(), 2u);
    EXPECT_EQ(f.recorder.houses[0], (std::array<float, 4> {30, 130, 0, 0}));
    EXPECT_EQ(f.recorder.houses[1], (std::array<float, 4> {122, 140, 2, 0})); // built moved, with its shift
    EXPECT_EQ(t.sources[1].firstVertex + 3, t.sources[2].firstVertex);
    EXPECT_EQ(t.sources[2].firstVertex, t.sources[3].firstVertex);
    EXPECT_EQ(t.sources[3].firstVertex + 3, t.sources[4].firstVertex);
    EXPECT_EQ(t.sources[4].firstVertex, t.sources[5].firstVertex);
    EXPECT_EQ(t.trees.size(), 2u);
    // The ground takes the land cover's colour.
    const Vec3 field = f.inputs.look.color(look::Key::field_green).lin();
    const mesh::Vertex &v = t.vertices[6 * 24 * 4 + 60];
    EXPECT_NEAR(v.color.y / field.y, v.color.x / field.x, 0.05f) << "a field-green hue";
    // Without the vegetation switch: houses only.
    TileJob bare = f.job();
    bare.vegetation = 0;
    EXPECT_EQ(kinds(groundTile(bare, 0, 0)), (std::vector<uint8_t> {0, 1, 1, 1, 1, 5, 2}));
}

TEST(SceneryTile, NoBuildersLeaveTheEntriesOnly) {
    scenery::SceneryData d = cover(8);
    d.buildings = {house(30, 130)};
    d.trees = {{{40, 160}, 12, 3, 0}};
    Fixture f(std::move(d));
    f.builders = {};
    const TileResult t = groundTile(f.job(), 0, 0);
    EXPECT_EQ(kinds(t), (std::vector<uint8_t> {0, 1, 2, 5, 2}));
    EXPECT_EQ(t.sources.back().firstVertex, t.sources[1].firstVertex);
}

TEST(SceneryTile, TreesByTheRoadAreTrimmedOutOfItsClearance) {
    scenery::SceneryData d = cover(8);
    d.trees = {{{40, 102}, 12, 3, 0}, {{60, 130}, 12, 3, 0}};
    Fixture f(std::move(d));
    const TileResult t = groundTile(f.job(), 0, 0);
    ASSERT_EQ(kinds(t), (std::vector<uint8_t> {0, 2, 2, 5, 2}));
    EXPECT_EQ(t.sources[1].firstVertex, t.sources[2].firstVertex); // 2 m from the road: nothing left
    EXPECT_EQ(t.sources[2].firstVertex + 3, t.sources[3].firstVertex);
}

// Whether vertex v is the bottom of a plant card.
bool plantFoot(const mesh::Vertex &v) { return v.extra.x == 13 && v.extra.w == 0; }

TEST(GroundPlants, RowsNearTheRoadOnCropLand) {
    Fixture crops(cover(3), 1);
    std::vector<mesh::Vertex> v;
    plants::plant(crops.grid, crops.inputs, 0, 0, v);
    ASSERT_FALSE(v.empty());
    ASSERT_EQ(v.size() % 36, 0u); // three plants of two cards a spot
    for (const mesh::Vertex &p : v) {
        EXPECT_EQ(p.extra.x, 13);
        if (!plantFoot(p)) continue;
        const float road = std::fabs(p.position.z - 100);
        EXPECT_GE(road, 5.1f - 1.1f);
        EXPECT_LE(road, 44 + 1.1f);
    }
    // Dense scenes keep them within 18 m.
    crops.inputs.dense = 1;
    std::vector<mesh::Vertex> dense;
    plants::plant(crops.grid, crops.inputs, 0, 0, dense);
    EXPECT_LT(dense.size(), v.size());
    for (const mesh::Vertex &p : dense)
        if (plantFoot(p)) {
            EXPECT_LE(std::fabs(p.position.z - 100), 18 + 1.1f);
        }
    // Stubble: four plants a spot.
    Fixture stubble(cover(14), 1);
    std::vector<mesh::Vertex> s;
    plants::plant(stubble.grid, stubble.inputs, 0, 0, s);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.size() % 48, 0u);
}

TEST(GroundPlants, DensityMeadowsAndHousesKeepThemAway) {
    // Density 0 and classes without plants: none; density 5 acts as 2.
    for (auto [cls, density] : {std::pair {uint8_t(3), 0.0f}, std::pair {uint8_t(6), 1.0f}, std::pair {uint8_t(8), 2.0f}}) {
        Fixture f(cover(cls), density);
        std::vector<mesh::Vertex> v;
        plants::plant(f.grid, f.inputs, 0, 0, v);
        EXPECT_TRUE(v.empty()) << int(cls);
    }
    Fixture two(cover(3), 2), five(cover(3), 5);
    std::vector<mesh::Vertex> a, b;
    plants::plant(two.grid, two.inputs, 0, 0, a);
    plants::plant(five.grid, five.inputs, 0, 0, b);
    EXPECT_EQ(a.size(), b.size());
    // A house by the road clears the plants from under it and 1 m around.
    scenery::SceneryData d = cover(3);
    d.buildings = {house(60, 120)};
    Fixture housed(std::move(d), 2);
    std::vector<mesh::Vertex> h;
    plants::plant(housed.grid, housed.inputs, 0, 0, h);
    EXPECT_LT(h.size(), a.size());
    for (const mesh::Vertex &p : h)
        if (plantFoot(p)) {
            EXPECT_FALSE(std::fabs(p.position.x - 60) < 4 && std::fabs(p.position.z - 120) < 4);
        }
}

TEST(GroundPlants, RowsFollowTheParcel) {
    scenery::SceneryData d = cover(3);
    scenery::Field parcel;
    parcel.points = {{0, 105}, {261, 105}, {261, 150}, {0, 150}};
    parcel.bounds = {0, 105, 261, 150};
    parcel.rowAngle = 0; // rows along x, 3 m apart
    parcel.coverClass = 3;
    d.fields = {parcel};
    Fixture f(std::move(d), 2);
    std::vector<mesh::Vertex> v;
    plants::plant(f.grid, f.inputs, 0, 0, v);
    size_t inParcel = 0;
    for (size_t i = 0; i < v.size(); i += 36) {
        // The first plant's first card: its two bottom corners straddle the row it stands on.
        const float z = 0.5f * (v[i].position.z + v[i + 1].position.z);
        if (z <= 106 || z >= 149) continue;
        ++inParcel;
        EXPECT_NEAR(z - 3 * std::round(z / 3), 0, 1e-3f) << z;
    }
    EXPECT_GT(inParcel, 10u);
}

template <class T> bool sameBytes(const std::vector<T> &a, const std::vector<T> &b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

TEST(SceneryBuild, DenseForestAndFieldsTheSameOnAnyWorkers) {
    // 600 m of road along x; forest north of it, crops south; 1300 trees and a village by it.
    scenery::SceneryData d = test_course::flatCoverGrid([](uint32_t, bool north) { return uint8_t(north ? 8 : 3); });
    for (int i = 0; i < 1300; ++i) d.trees.push_back({{float(i % 600), -12.0f - float(i % 7)}, 18, 4, uint8_t(i % 3 == 0)});
    for (int i = 0; i < 6; ++i) d.buildings.push_back(house(100.0f + 20 * float(i), 20));
    const scenery::Scenery sc(d, 0, 0);
    Params params;
    params.look = look::Look::builtIn(true);
    params.dark = 1; // dusk, yet a course with scenery gets no cabins
    params.scenery = &sc;
    Recorder recorder;
    const SceneryBuilders b = recorder.builders();
    params.builders = &b;
    const route::Route r = test_course::routeThrough({{0, 0, 0}, {300, 0, 0}, {600, 0, 0}});
    const Parts one = buildParts(r, params, nullptr, 1);
    const Parts again = buildParts(r, params, nullptr, 1);
    const Parts eight = buildParts(r, params, nullptr, 8);
    EXPECT_TRUE(sameBytes(one.vertices, again.vertices));
    EXPECT_TRUE(sameBytes(one.vertices, eight.vertices));
    EXPECT_TRUE(sameBytes(one.glows, eight.glows));
    ASSERT_EQ(one.sources.size(), eight.sources.size());
    size_t byKind[17] = {};
    for (size_t i = 0; i < one.sources.size(); ++i) {
        EXPECT_EQ(one.sources[i].firstVertex, eight.sources[i].firstVertex);
        EXPECT_EQ(one.sources[i].kind, eight.sources[i].kind);
        ++byKind[one.sources[i].kind];
    }
    EXPECT_EQ(byKind[1], 6u);                // every house
    EXPECT_GT(byKind[2] + byKind[3], 1000u); // the scenery trees
    EXPECT_GT(byKind[4], 0u);                // the dense scene's forest fill
    EXPECT_EQ(byKind[16], 0u);               // never cabins with scenery
    size_t plants = 0;
    for (const mesh::Vertex &v : one.vertices) plants += v.extra.x == 13;
    EXPECT_GT(plants, 0u);
    // The rings of this scenery: none, so the keep-clear outlines stay empty and the road lines
    // hold the route's two segments.
    EXPECT_EQ(one.grid.roadLines.routeCount(), 2u);
    EXPECT_EQ(one.grid.roadLines.segments().size(), 2u);
}

// On a ground with a coarse level each house has its far form in its tile's coarse level, which
// shares one box with the tile's near chunks, the house's among them: the house switches between
// its levels exactly where the ground does, so that one of them stands at any distance, and a
// ground without a coarse level keeps the dressed house alone.
TEST(SceneryBuild, EachHouseSwitchesToItsFarFormWithItsTilesGround) {
    scenery::SceneryData d = test_course::flatCoverGrid([](uint32_t, bool) { return uint8_t(3); });
    for (int i = 0; i < 6; ++i) {
        scenery::Building h = house(100.0f + 40 * float(i), 30);
        h.shape = {5, 8, 0};
        h.kind = 1;
        d.buildings.push_back(h);
    }
    const scenery::Scenery sc(d, 0, 0);
    Params params;
    params.look = look::Look::builtIn(false);
    params.scenery = &sc;
    params.vegetation = 0;
    const route::Route r = test_course::routeThrough({{0, 0, 0}, {300, 0, 0}, {600, 0, 0}});
    const Parts plain = buildParts(r, params, nullptr, 1);
    EXPECT_TRUE(plain.farVertices.empty());
    params.farGroundStride = 3;
    const Parts coarse = buildParts(r, params, nullptr, 1);
    // The dressed houses are untouched.
    EXPECT_TRUE(sameBytes(plain.vertices, coarse.vertices));
    size_t houses = 0;
    for (size_t k = 0; k < coarse.sources.size(); ++k) {
        if (coarse.sources[k].kind != 1) continue;
        const uint32_t first = coarse.sources[k].firstVertex;
        const uint32_t end = k + 1 < coarse.sources.size() ? coarse.sources[k + 1].firstVertex : uint32_t(coarse.vertices.size());
        if (end == first) continue;
        ++houses;
        SCOPED_TRACE(houses);
        const auto chunk = std::find_if(coarse.chunks.begin(), coarse.chunks.end(),
                                        [&](const mesh::Chunk &c) { return c.firstVertex == first; });
        ASSERT_NE(chunk, coarse.chunks.end());
        EXPECT_EQ(chunk->detail, mesh::kNearDetail);
        // The tile's far chunk of the same box holds the house's far form: walls up to its eaves
        // over its footprint, in far fewer vertices than the dressed house.
        const auto far = std::find_if(coarse.farChunks.begin(), coarse.farChunks.end(), [&](const mesh::Chunk &f) {
            return std::memcmp(&f.min, &chunk->min, sizeof f.min) == 0 && std::memcmp(&f.max, &chunk->max, sizeof f.max) == 0;
        });
        ASSERT_NE(far, coarse.farChunks.end());
        EXPECT_EQ(far->detail, mesh::kFarDetail);
        Vec3 lo {1e9f, 1e9f, 1e9f}, hi {-1e9f, -1e9f, -1e9f};
        for (uint32_t i = first; i < end; ++i) {
            const Vec3 p = coarse.vertices[i].position;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        size_t standing = 0;
        for (uint32_t i = far->firstVertex; i < far->firstVertex + far->vertexCount; ++i) {
            const Vec3 p = coarse.farVertices[i].position;
            standing += p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z && p.y > lo.y + 4;
        }
        EXPECT_GT(standing, 6u) << "the far form's eaves and ridge";
        EXPECT_LT(standing * 4, size_t(end - first));
    }
    EXPECT_EQ(houses, 6u);
}

} // namespace scenery_tile_test
