/*
 * Tests tree building from its single rules up to whole trees. The helpers below supply a flat
 * ground with one straight road, plain trees and fixed settings, so an expected value follows from
 * a tree's x, height, crown and kind. Early cases check placement, detail class, bark, leaf codes,
 * tint and sun visibility alone; later ones run `model` or `tree` and look at the vertices, the
 * placed records, the log or the dump files. `tree_asset::placed()` is shared between builds, so a
 * case that reads it has to clear it first.
 */
#include "trees/ProceduralTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "terrain/base/ParallelMap.h"
#include "trees/TreeAsset.h"
#include "trees/TreePlacement.h"

using namespace vw;
using namespace vw::terrain;
using namespace vw::terrain::vegetation_trees;
using tree_limbs::Detail;
using tree_plan::Species;

namespace {

// Flat ground at y = 100 with a road along the z axis (x = 0): the road distance is |x|. The
// road's height stands far from any distance, so that the one is never taken for the other.
TreeGround flatGround(float slope = 0, float margin = 10) {
    // The lambdas outlive this call inside the returned ground, so `surfaceAt` captures slope and
    // margin by value.
    TreeGround g;
    g.surfaceAt = [=](float x, float z) {
        surface::Sample s;
        // Ground ends at |z| = 5000, which lets a tree at z = 6000 stand for one off the ground.
        s.found = std::fabs(z) < 5000;
        s.x = x, s.y = 100, s.z = z;
        s.margin = margin;
        s.road = 300;
        s.routeDistance = std::fabs(x);
        s.slope = slope;
        return s;
    };
    // A road line is reported only up to 24 m away. Beyond that placement has to fall back on the
    // sample's `routeDistance`, the second path the placement test covers.
    g.nearest = [](float x, float z, bool) -> std::optional<RoadHit> {
        if (std::fabs(x) > 24) return std::nullopt;
        return RoadHit {std::fabs(x), z, 0, z, 0, 1};
    };
    return g;
}

// Kind 0 makes a broadleaf, 1 a conifer and 2 a bush. On `flatGround` x is also the signed
// distance from the road, so it decides whether the tree may stand.
scenery::Tree at(float x, float z, float height, float crown, uint8_t kind) {
    scenery::Tree t;
    t.position = {x, z};
    t.height = height;
    t.crownRadius = crown;
    t.kind = kind;
    return t;
}

// `procedural()` hands out a pointer to the empty model list, so the list has to live as long as
// the tests. With no model to choose, a tree that may stand is built as geometry.
const scenery::SceneryData kScenery {};
const std::vector<tree_asset::Model> kNoModels;

// The seed matches the 7 passed directly to `crownShade` and `identity` further down. Change them
// together, or those calls may describe other trees than the ones built.
TreeSettings procedural() {
    TreeSettings s;
    s.sunAzimuthDeg = 135;
    s.sunElevationDeg = 40;
    s.seed = 7;
    s.models = &kNoModels;
    return s;
}

// Builds one tree without neighbours or offset. An empty result has two meanings: the tree was
// refused by placement, or it went to `tree_asset::placed()` as a model.
std::vector<mesh::Vertex> build(const scenery::Tree &t, uint8_t level, const TreeSettings &s = procedural(),
                                const TreeGround &g = flatGround()) {
    std::vector<mesh::Vertex> out;
    model(t, kScenery, {0, 0}, g, s, {}, level, out);
    return out;
}

} // namespace

TEST(TreePlacement, RoadDistanceSlopeAndEdgeDecide) {
    struct Case {
        float x;
        uint8_t kind;
        float slope, margin;
        bool placed;
    };
    // The rows sit close to each limit. At 5.3 m a bush (limit 5) stands while a broadleaf (limit
    // 5.6) does not; a slope of exactly 1.1 and a margin of exactly 3.0 still pass.
    const Case cases[] = {
        {5.3f, 2, 0, 10, true},
        {5.3f, 0, 0, 10, false},
        {5.2f, 2, 0, 10, true},
        {5.2f, 1, 0, 10, false},
        {4.9f, 2, 0, 10, false},
        {5.7f, 0, 0, 10, true},
        {9, 0, 1.2f, 10, false},
        {9, 0, 1.1f, 10, true},
        {9, 0, 0, 2.9f, false},
        {9, 0, 0, 3.0f, true},
    };
    for (const Case &c : cases) {
        const auto p = placement(at(c.x, 3, 10, 3, c.kind), {0, 0}, flatGround(c.slope, c.margin));
        EXPECT_EQ(bool(p), c.placed) << c.x << " kind " << int(c.kind) << " slope " << c.slope << " margin " << c.margin;
    }
    // Off the ground; and beyond every road line the sample's own route distance, at least 24 m
    // (never the road's height).
    EXPECT_FALSE(placement(at(9, 6000, 10, 3, 0), {0, 0}, flatGround()));
    EXPECT_EQ(placement(at(40, 0, 10, 3, 0), {0, 0}, flatGround())->roadDistance, 40.0f);
    EXPECT_EQ(placement(at(-60, 0, 10, 3, 0), {0, 0}, flatGround())->roadDistance, 60.0f);
    // At x = 30 no road line is reported and the sample claims 3 m. The claim is raised to 24;
    // taken as it is, it would fall under the 5.6 m limit and refuse the tree.
    TreeGround beside = flatGround();
    beside.surfaceAt = [](float x, float z) {
        surface::Sample s = flatGround().surfaceAt(x, z);
        s.routeDistance = 3;
        return s;
    };
    EXPECT_EQ(placement(at(30, 0, 10, 3, 0), {0, 0}, beside)->roadDistance, 24.0f);
    // The same refusal has to reach a full build, which then yields no vertices.
    EXPECT_FALSE(build(at(5.3f, 0, 10, 3, 0), 0).size());
}

TEST(TreeDetail, ClassByLevelAndRoadDistance) {
    struct Case {
        uint8_t level;
        float d;
        std::optional<Detail> want;
    };
    // Only level 0 looks at the distance: level 1 stays Near even at 200 m. Levels above 5, up to
    // 255, are Far like level 3, while 4 and 5 have no class at all.
    const Case cases[] = {{0, 20, Detail::Near}, {0, 44.9f, Detail::Near}, {0, 50, Detail::Mid}, {0, 110, Detail::Far}, {1, 200, Detail::Near}, {2, 5, Detail::Mid}, {3, 5, Detail::Far}, {4, 5, std::nullopt}, {5, 5, std::nullopt}, {6, 5, Detail::Far}, {7, 5, Detail::Far}, {255, 5, Detail::Far}};
    for (const Case &c : cases) EXPECT_EQ(detailOf(c.level, c.d), c.want) << int(c.level) << " " << c.d;
}

TEST(TreeBark, ColoursAndCodesBySpeciesIslandAndLevel) {
    const Bark oakIsland = barkOf(Species::Oak, true, 0);
    EXPECT_EQ(oakIsland.code, 3000.0f);
    EXPECT_EQ(oakIsland.colour, srgbToLinear(0x8c8a86));
    // Linden carries its own bark code only away from islands: 0 on one, 4000 elsewhere.
    EXPECT_EQ(barkOf(Species::Linden, true, 0).code, 0.0f);
    EXPECT_EQ(barkOf(Species::Linden, false, 0).code, 4000.0f);
    EXPECT_EQ(barkOf(Species::Birch, true, 0).code, 1000.0f);
    EXPECT_EQ(barkOf(Species::Spruce, true, 0).colour, srgbToLinear(0x5c4c42));
    // Greying mixes 70 % of the colour with 30 % of its luminance and darkens by 0.88. Here l =
    // 0.0465 + 0.04895 + 0.00915 = 0.1046, so red becomes (0.1085 + 0.0314) * 0.88 = 0.123.
    const float l = 0.3f * 0.155f + 0.55f * 0.089f + 0.15f * 0.061f;
    const Bark pine = barkOf(Species::Pine, false, 2);
    EXPECT_NEAR(pine.colour.x, (0.7f * 0.155f + 0.3f * l) * 0.88f, 1e-6f);
    EXPECT_NEAR(pine.colour.y, (0.7f * 0.089f + 0.3f * l) * 0.88f, 1e-6f);
    EXPECT_NEAR(pine.colour.z, (0.7f * 0.061f + 0.3f * l) * 0.88f, 1e-6f);
    // At level 2 the island makes no difference to pine, and the simple trees share the same
    // greyed colour, so a pine keeps its bark colour when it changes between these levels.
    EXPECT_EQ(barkOf(Species::Pine, true, 2).colour, pine.colour);
    EXPECT_EQ(simpleBarkOf(Species::Pine, true).colour, pine.colour);
    EXPECT_EQ(simpleBarkOf(Species::Maple, false).code, 4000.0f);
    EXPECT_EQ(simpleBarkOf(Species::Beech, false).code, 0.0f);
}

TEST(TreeLeafKinds, BySpeciesAndOnIslands) {
    using V = std::vector<uint32_t>;
    // A span has no equality operator, so the codes are copied into a vector to be compared.
    const auto kinds = [](Species s, bool island) { auto k = leafKinds(s, island); return V(k.begin(), k.end()); };
    EXPECT_EQ(kinds(Species::Linden, false), (V {0, 1, 2}));
    EXPECT_EQ(kinds(Species::Ash, false), (V {8, 9}));
    EXPECT_EQ(kinds(Species::Birch, false), (V {6, 7}));
    EXPECT_EQ(kinds(Species::Fruit, false), (V {10, 11}));
    EXPECT_EQ(kinds(Species::Fir, false), (V {12, 13, 15}));
    EXPECT_EQ(kinds(Species::Hornbeam, false), (V {6, 7}));
    EXPECT_EQ(kinds(Species::Bush, false), (V {3, 4, 5}));
    // The island overrides the species: ash gives up 8 and 9 for the codes a bush uses.
    EXPECT_EQ(kinds(Species::Ash, true), (V {3, 4, 5}));
}

TEST(TreeTint, RareGoldenTreesAndFir) {
    EXPECT_EQ(tintOf(0.05f, Species::Oak), (Vec3 {1.12f, 1.04f, 0.78f}));
    const Vec3 t = tintOf(0.5f, Species::Oak);
    // The brightness factor is 0.9 + 0.2 * 0.65 = 1.03, so x should be 0.99 * 1.03 = 1.0197 and y
    // 1.03.
    const float f = 0.9f + 0.2f * (3.65f - 3);
    EXPECT_NEAR(t.x, (0.92f + 0.07f) * f, 1e-5f);
    EXPECT_NEAR(t.y, f, 1e-5f);
    // Fir scales the finished tint, so the expectation is built from the oak's result for the same
    // draw.
    const Vec3 fir = tintOf(0.5f, Species::Fir);
    EXPECT_NEAR(fir.x, t.x * 0.82f, 1e-6f);
    EXPECT_NEAR(fir.y, t.y * 0.9f, 1e-6f);
}

TEST(TreeSunVisibility, OpenSkyHillShadowAndLowSun) {
    heightfield::Heightfield field;
    field.sunDirection = normalizeOr({1, 0.3f, 0}, {0, 1, 0});
    field.ceiling = -10; // the first sample already flies above every hill
    EXPECT_EQ(sunVisibility(field, 0, 0, 0, 10), 1.0f);
    // The ceiling now lies above the 500 m ground, so the search for hills can no longer end at
    // its first sample.
    field.ceiling = 1000;
    field.defaultHeight = 500; // a wall of ground
    EXPECT_EQ(sunVisibility(field, 0, 0, 0, 10), 0.0f);
    field.defaultHeight = 0;
    // This sun climbs only 1 m in 100 m. Over level ground the ray stays so close to the surface
    // that the result lies strictly between shadow and open sky.
    field.sunDirection = normalizeOr({1, 0.01f, 0}, {0, 1, 0});
    const float low = sunVisibility(field, 0, 0, 0, 10);
    EXPECT_GT(low, 0.0f);
    EXPECT_LT(low, 1.0f);
}

TEST(TreeModelChoice, PlacedModelOrProceduralByTheCrownThatFits) {
    // A 16 m conifer is always a spruce without the regional mix.
    tree_asset::Model spruce;
    spruce.name = "spruce";
    spruce.height = 10;
    spruce.crownRadius = 4.8f;
    const std::vector<tree_asset::Model> list {spruce};
    TreeSettings s = procedural();
    // The settings keep a pointer, so `list` has to outlive both builds.
    s.models = &list;
    // Records left by an earlier case would upset the empty check and the count of one below.
    tree_asset::placed().clear();
    // Crown 4 against 4.8, 6 m from the road: k = min(0.83, (6 - 4.3) / 4.8) = 0.35, built here.
    const auto near = build(at(6, 10, 10, 4, 1), 0, s);
    EXPECT_FALSE(near.empty());
    EXPECT_TRUE(tree_asset::placed().empty());
    // At 20 m the model fits: one placed record and no geometry.
    const auto far = build(at(20, 10, 16, 4, 1), 0, s);
    EXPECT_TRUE(far.empty());
    ASSERT_EQ(tree_asset::placed().size(), 1u);
    const tree_asset::PlacedTree p = tree_asset::placed()[0];
    EXPECT_EQ(p.at.x, 20.0f);
    // The foot is sunk 0.1 m below the ground at y = 100.
    EXPECT_NEAR(p.at.y, 99.9f, 1e-4f);
    EXPECT_EQ(p.at.z, 10.0f);
    // The height scale is the tree's height over the model's: 16 / 10 = 1.6.
    EXPECT_FLOAT_EQ(p.at.w, 1.6f);
    // `turn.x` and `turn.y` hold the rotation multiplied by the crown's width factor, so their
    // length gives that factor back whatever the angle.
    const float k = std::hypot(p.turn.x, p.turn.y);
    // The model's crown, scaled with its height, would be 4.8 * 1.6 = 7.68 m wide in radius.
    // Fitting it to 4 m asks for 0.52, which the lower bound raises to 0.75.
    EXPECT_NEAR(k, std::clamp(4 / (4.8f * 1.6f), 0.75f, 1.35f), 1e-5f);
    EXPECT_GE(p.turn.w, 0.0f);
    EXPECT_LT(p.turn.w, 0.9f);
    EXPECT_EQ(p.roadDistance, 20.0f);
    tree_asset::placed().clear();
}

TEST(TreeDetailLevels, FartherLevelsCostFewerTriangles) {
    // Many broadleaves and conifers: every level's total falls as the level coarsens.
    const uint8_t levels[] = {1, 2, 3, 4, 5};
    // The largest value lets the first level pass whatever its total.
    size_t previous = SIZE_MAX;
    for (uint8_t level : levels) {
        size_t total = 0;
        // x runs from 8 to 42.1, so each tree clears the 5.6 m limit and none drops out of a
        // total. Every third tree is a conifer. Level 0 is not in the comparison because its class
        // changes with the road distance.
        for (int i = 0; i < 12; ++i) total += build(at(8 + 3.1f * float(i), 7.3f * float(i), 12 + float(i % 5), 4, uint8_t(i % 3 == 2)), level).size();
        EXPECT_LT(total, previous) << int(level);
        EXPECT_GT(total, 0u);
        previous = total;
    }
}

TEST(TreeDetailLevels, HeroTreesNearTheRoadGetFineBarkAtTheFoot) {
    // Level 0 within 28 m: trunks of 8 or more sides; level 1 of 7; bush limbs 4 to 5.
    const auto hero = build(at(10, 3, 14, 4, 0), 0);
    const auto plain = build(at(10, 3, 14, 4, 0), 1);
    size_t heroBark = 0, plainBark = 0;
    // The whole part of `extra.x` is the code, and 14 selects the bark. Counting only those
    // vertices keeps a change in foliage from deciding the result.
    for (const auto &v : hero) heroBark += std::floor(v.extra.x) == 14;
    for (const auto &v : plain) plainBark += std::floor(v.extra.x) == 14;
    EXPECT_GT(heroBark, plainBark);
}

TEST(TreeCrownShade, EnvelopeAsAShade) {
    const auto s = crownShade(at(9, 3, 10, 3, 2), kScenery, {0, 0}, flatGround(), 7, false);
    ASSERT_TRUE(s);
    // A bush shades more densely than the other kinds: 0.25 here against 0.14 for the broadleaf
    // below.
    EXPECT_EQ(s->density, 0.25f);
    const auto e = tree_plan::envelope(Species::Bush, false, 10, 3);
    EXPECT_NEAR(s->centre.y, 99.9f + e.centre.y, 1e-4f);
    // The shade is an ellipsoid with 0.8 of the envelope's radii, stored as inverse axes. `reach`
    // is the larger of the two shrunken radii.
    EXPECT_NEAR(s->inverseAxes.x, 1 / (0.8f * e.radii.x), 1e-5f);
    EXPECT_NEAR(s->reach, 0.8f * std::max(e.radii.x, e.radii.y), 1e-5f);
    // A tree too low for its crown base has a negative half-height: the axis is held at 0.05 m.
    const auto low = crownShade(at(9, 3, 0.5f, 1, 0), kScenery, {0, 0}, flatGround(), 7, false);
    ASSERT_TRUE(low);
    EXPECT_EQ(low->density, 0.14f);
    // An axis held at 0.05 m has the inverse 1 / 0.05 = 20.
    EXPECT_FLOAT_EQ(low->inverseAxes.y, 20.0f);
    // A tree that may not stand casts no shade either, so a refused tree cannot darken its
    // neighbours.
    EXPECT_FALSE(crownShade(at(5.3f, 3, 10, 3, 0), kScenery, {0, 0}, flatGround(), 7, false));
}

TEST(TreeBuild, SameBytesTwiceAndOnOneOrEightWorkers) {
    std::vector<scenery::Tree> trees;
    // x stays between 7 and 23.2, so no tree is refused. Kind and level run together, as levels 0
    // and 3 both fall on kind 0.
    for (int i = 0; i < 24; ++i) trees.push_back(at(7 + 2.7f * float(i % 7), 11.3f * float(i), 6 + float(i % 9), 2 + 0.3f * float(i % 4), uint8_t(i % 3)));
    const auto run = [&](unsigned threads) {
        // Sized before the workers start: each one writes only its own `parts[i]`, so no lock is
        // needed and no element moves.
        std::vector<std::vector<mesh::Vertex>> parts(trees.size());
        parallelFor(trees.size(), threads, [&](size_t i) {
            std::vector<tree_light::Shade> shades;
            // Neighbours are gathered in index order and without the tree itself, so `model` sees
            // the same list on every run.
            for (size_t j = 0; j < trees.size(); ++j)
                if (j != i)
                    if (auto s = crownShade(trees[j], kScenery, {0, 0}, flatGround(), 7, false)) shades.push_back(*s);
            model(trees[i], kScenery, {0, 0}, flatGround(), procedural(), shades, uint8_t(i % 6), parts[i]);
        });
        std::vector<mesh::Vertex> all;
        // Joined in tree order and not in order of completion; otherwise eight workers could give
        // the same trees in different places.
        for (auto &p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const auto one = run(1), again = run(1), eight = run(8);
    ASSERT_GT(one.size(), 1000u);
    ASSERT_EQ(one.size(), again.size());
    ASSERT_EQ(one.size(), eight.size());
    // Compares raw bytes, stricter than comparing floats, as 0 and -0 differ. The sizes are
    // asserted equal first, since `memcmp` would otherwise read past the shorter buffer.
    EXPECT_EQ(std::memcmp(one.data(), again.data(), one.size() * sizeof(mesh::Vertex)), 0);
    EXPECT_EQ(std::memcmp(one.data(), eight.data(), one.size() * sizeof(mesh::Vertex)), 0);
    for (const auto &v : one) {
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z));
        ASSERT_TRUE(std::isfinite(v.extra.x) && std::isfinite(v.extra.y));
    }
}

TEST(TreeDump, AtMostThreePerSpeciesWithTheirVertices) {
    // Its own folder: another test run on the machine may dump at the same time.
    const auto dir = std::filesystem::path(testing::TempDir()) / ("tree-dump-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::vector<scenery::Tree> lindens;
    // Species follows from the position and seed, so z is stepped until four lindens turn up. The
    // bound of 400 ends the search, and the assertion after it reports a shortage.
    for (int i = 0; lindens.size() < 4 && i < 400; ++i) {
        const auto t = at(10, 1.25f * float(i), 12, 4, 0);
        if (identity(t, kScenery, {0, 0}, 7, false).species == Species::Linden) lindens.push_back(t);
    }
    ASSERT_EQ(lindens.size(), 4u);
    testing::internal::CaptureStderr();
    std::vector<size_t> sizes;
    for (const auto &t : lindens) {
        std::vector<mesh::Vertex> out;
        // The four calls share one folder, and the file numbers run on from call to call.
        tree(t, kScenery, {0, 0}, flatGround(), procedural(), {}, 0, out, dir.string());
        sizes.push_back(out.size());
    }
    const std::string log = testing::internal::GetCapturedStderr();
    for (int n = 0; n < 3; ++n) {
        const auto file = dir / ("linden_" + std::to_string(n) + ".bin");
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        // A 4-byte head is followed by 52 bytes a vertex: 13 floats for position, normal, colour
        // and `extra`.
        EXPECT_EQ(std::filesystem::file_size(file), 4 + 52 * sizes[size_t(n)]);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "linden_3.bin"));
    EXPECT_NE(log.find("tree linden near 12.0 at "), std::string::npos) << log;
    EXPECT_NE(log.find("dumped linden_2: "), std::string::npos) << log;
    EXPECT_EQ(log.find("dumped linden_3"), std::string::npos) << log;
    std::filesystem::remove_all(dir);
}

TEST(TreeDump, LogLineFormat) {
    // 8.25 is exact in binary, so the tie goes to the even digit and prints 8.2. -7.55f lies
    // slightly beyond its tie and prints -7.6.
    EXPECT_EQ(logLine("birch", 30, 8.25f, 1234.4f, -3.26f, {1.04f, 2, -7.55f}),
              "tree birch mid 8.2 at 1234 left -3.3 xyz 1.0,2.0,-7.6");
}

TEST(TreeCrownGrid, NearAndClearStepsTakeTheFirstCrownThatQualifies) {
    const auto crown = [](float x, float z) { return std::optional(tree_light::Shade {{x, 5, z}, {1, 1, 1}, 0.14f, 1}); };
    const std::vector<std::optional<tree_light::Shade>> crowns {crown(30, 0), std::nullopt, crown(10, 0), crown(5, 0)};
    // Entry 1 names a missing crown and entry 7 lies past the end of the four; both have to be
    // skipped without being read.
    const uint32_t cell[] = {0, 1, 7, 2, 3};
    const auto near = nearCrown(cell, crowns, 0, 0);
    ASSERT_TRUE(near);
    // Order in the cell decides, not distance: crown 0 at 30 m is too far, then crown 2 at 10 m is
    // taken although crown 3 stands at 5 m.
    EXPECT_EQ(near->first, 2u);
    EXPECT_EQ(near->second.centre.x, 10.0f);
    EXPECT_FALSE(nearCrown(cell, crowns, 100, 100));
    EXPECT_FALSE(nearCrown({}, crowns, 0, 0));
    // Crown 2 is near the query point but 5 m from the spot; crown 3 lies within 2 m of it.
    EXPECT_EQ(crownBlocking(cell, crowns, 0, 0, 5, 1, 2), 3u);
    // With the spot on crown 2 itself, that crown comes first in the cell and qualifies.
    EXPECT_EQ(crownBlocking(cell, crowns, 0, 0, 10, 0, 2), 2u);
    EXPECT_FALSE(crownBlocking(cell, crowns, 0, 0, 20, 20, 2));
}
