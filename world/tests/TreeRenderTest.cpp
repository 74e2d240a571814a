/*
 * Plants trees in small worlds, renders frames and checks both the pictures and what the renderer
 * staged for them. A test builds a world, hands its renderer a Vegetation through buildLeaves, and
 * renders; the staged counts are read after that, since they belong to the frame drawn. Tests that
 * compare with references skip elsewhere than on lavapipe, while the multisampled and the leaf
 * pass tests run on any device. Switches that change how trees are drawn are set before the world
 * is built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/World.h"
#include "core/testing/WorldInternals.h"
#include "gpu/Buffer.h"
#include "gpu/Texture.h"
#include "support/GpuTestSupport.h"
#include "trees/TreeAsset.h"

namespace vw {
namespace {

using testing::GpuTest;

// The rider's distance in the frames, and the point plantOne measures from. Moving it changes the
// view, so the references would no longer match.
constexpr double kStart = 150;

std::unique_ptr<World> build(gpu::Device &device, WorldQuality q = WorldQuality::lowest(), bool dark = false,
                             uint32_t w = 320, uint32_t h = 180) {
    WorldStyle style = testing::lowestStyle(dark);
    // Set after lowestStyle, so the caller's quality replaces the one the style came with.
    style.quality = q;
    return testing::buildWorld(device, testing::smallLoop(), w, h, style);
}

// The library's own models, as the world draws them.
std::shared_ptr<const std::vector<tree_asset::Model>> models() {
    // Shares a pointer without owning it: the empty owner means nothing is counted or deleted, so
    // the library's models must outlive each Vegetation that holds this.
    return {std::shared_ptr<void>(), &tree_asset::models()};
}
// A model's index is three times its species plus its variant, so 3 is species 1 and 24 is species
// 8.
constexpr int kOak = 3, kFir = 24; // variant 0 of each

// The distance runs along the course's own route, so a host distance has to go through atHost
// first. A positive side is to the right of the road, a negative one to the left, and the turn is
// in radians.
tree_asset::PlacedTree placedAt(const World &world, int model, float distance, float side, float scale, float turn) {
    const route::Sample s = world.courseRoute().sample(distance);
    tree_asset::PlacedTree t;
    // (-dz, dx) is the road's direction turned a quarter in the ground plane. The foot is sunk 0.1
    // below the road's height.
    t.at = {s.position.x - s.dz * side, s.position.y - 0.1f, s.position.z + s.dx * side, scale};
    t.turn = {std::cos(turn), std::sin(turn), 0.9f, float(model) + 0.4f};
    // The distance has no sign, so trees on both sides of the road compare alike.
    t.roadDistance = std::fabs(side);
    return t;
}

// One tree of the given model beside the road ahead of the rider.
void plantOne(World &world, int model, float ahead, float side) {
    Vegetation veg;
    veg.models = models();
    veg.trees.push_back(placedAt(world, model, world.courseRoute().atHost(kStart) + ahead, side, 1, 0));
    veg.sun = world.worldLook().sunDirection();
    WorldInternals::renderer(world).buildLeaves(std::move(veg));
}

// A stand round the whole loop: a tree every 24 m or so on alternating sides, 9 to 30 m from the
// road, of every model in turn.
void plantStand(World &world) {
    Vegetation veg;
    veg.models = models();
    int side = 1, k = 0;
    // The step comes from d alone, between 19 and 30 m, so each run plants the same stand. From
    // 30, 30 * 0.618 leaves 0.54, the step is 24.94 and the next tree stands at 54.94.
    for (double d = 30; d < world.courseRoute().length - 10; d += 19 + 11 * std::fmod(d * 0.618, 1.0), ++k) {
        side = -side;
        const float off = 9 + 21 * float(std::fmod(d * 0.377, 1.0));
        // 7 shares no factor with 30, so thirty trees in a row take each model once: 0, 7, 14, 21,
        // 28, 5 and on. Models 18 to 20, where model / 3 is 6, are the bushes.
        const int model = k * 7 % 30;
        // Bushes stand 2 to 3 m tall, the rest 13 to 18 m.
        const float tall = (model / 3 == 6 ? 0.2f : 1.3f) + (model / 3 == 6 ? 0.1f : 0.5f) * float(std::fmod(d * 0.29, 1.0));
        // The distance serves as the angle too, which turns neighbouring trees differently without
        // any random numbers.
        veg.trees.push_back(placedAt(world, model, float(d), float(side) * off, tall, float(d)));
    }
    // Neighbours along the road are of different models, so the list has to be brought into model
    // order before it is handed over.
    tree_asset::sortByModel(veg.trees);
    veg.sun = world.worldLook().sunDirection();
    WorldInternals::renderer(world).buildLeaves(std::move(veg));
}

TEST_F(GpuTest, TreeInstanceMatchesItsReference) {
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    auto world = build(device());
    ASSERT_TRUE(world);
    plantOne(*world, kOak, 16, 6);
    ASSERT_TRUE(world->drawing().leaves());
    ASSERT_TRUE(world->drawing().leaves()->trees);
    auto img = testing::renderWorld(device(), *world, 1, kStart);
    testing::writePng(img, testing::outputDir() + "/tree-oak.png");
    EXPECT_EQ(world->drawing().leaves()->trees->stagedRecords(), 1u); // near: the model alone
    testing::expectMatchesReference(img, "trees", "oak");
}

TEST_F(GpuTest, StandOfTreesMatchesItsReference) {
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    auto world = build(device());
    ASSERT_TRUE(world);
    plantStand(*world);
    ASSERT_TRUE(world->drawing().leaves());
    ASSERT_TRUE(world->drawing().leaves()->trees);
    EXPECT_GT(world->drawing().leaves()->trees->data.at.size(), 20u);
    // The models and their baked light are the GPU's alone once uploaded, and drawn from there.
    const auto &trees = *world->drawing().leaves()->trees;
    EXPECT_TRUE(trees.data.vertices.empty() && trees.data.indices.empty() && trees.data.light.packed.empty());
    EXPECT_GT(trees.modelVertices->size(), 52u);
    auto img = testing::renderWorld(device(), *world, 1, kStart);
    testing::writePng(img, testing::outputDir() + "/tree-stand.png");
    testing::expectMatchesReference(img, "trees", "stand");
    // The whole loop from above, from a world of its own (the camera eases between modes).
    auto overview = build(device());
    ASSERT_TRUE(overview);
    plantStand(*overview);
    overview->setCamera(CameraMode::Overview);
    auto above = testing::renderWorld(device(), *overview, 1, kStart);
    testing::writePng(above, testing::outputDir() + "/tree-stand-above.png");
    testing::expectMatchesReference(above, "trees", "stand-above");
}

TEST_F(GpuTest, OnACpuDeviceTheStandKeepsFewModelsNearTheEye) {
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    ASSERT_TRUE(device().features().software);
    letTheDeviceChooseTreeDistances();
    auto world = build(device());
    ASSERT_TRUE(world);
    plantStand(*world);
    auto img = testing::renderWorld(device(), *world, 1, kStart);
    testing::writePng(img, testing::outputDir() + "/tree-stand-cpu.png");
    auto &trees = *world->drawing().leaves()->trees;
    // Without this lower bound, a stand drawn as cards alone would pass the limit below.
    EXPECT_GT(trees.stagedModelTriangles(), 0u);
    EXPECT_LE(trees.stagedModelTriangles(), 20000u);
    testing::expectMatchesReference(img, "trees", "stand-cpu");
    // From above the whole loop is farther than the reach: cards only.
    auto overview = build(device());
    ASSERT_TRUE(overview);
    plantStand(*overview);
    overview->setCamera(CameraMode::Overview);
    // The picture is not kept: the frame is drawn only so that the count below is that of the view
    // from above.
    testing::renderWorld(device(), *overview, 1, kStart);
    EXPECT_EQ(overview->drawing().leaves()->trees->stagedModelTriangles(), 0u);
}

TEST_F(GpuTest, FarTreesTurnIntoImpostors) {
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    // The tree stands 22 m ahead and 7 m from the road, well past both distances of 3. The switch
    // is declared before the world, so it outlasts it.
    testing::ScopedPicture near([](WorldSwitches::Picture &p) { p.treeLod = 3, p.treeLodRoad = 3; });
    auto world = build(device());
    ASSERT_TRUE(world);
    plantOne(*world, kFir, 22, 7);
    auto img = testing::renderWorld(device(), *world, 1, kStart);
    testing::writePng(img, testing::outputDir() + "/tree-impostor.png");
    EXPECT_EQ(world->drawing().leaves()->trees->stagedRecords(), 1u); // the card alone
    testing::expectMatchesReference(img, "trees", "fir-impostor");
}

TEST_F(GpuTest, TreeAtItsDistanceCrossFadesBetweenModelAndImpostor) {
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    // A fade as wide as the distance itself: the tree some 30 m off is well inside it.
    testing::ScopedPicture fade([](WorldSwitches::Picture &p) { p.treeLod = 30, p.treeLodRoad = 30, p.treeFade = 1; });
    auto world = build(device());
    ASSERT_TRUE(world);
    plantOne(*world, kOak, 22, 7);
    auto img = testing::renderWorld(device(), *world, 1, kStart);
    testing::writePng(img, testing::outputDir() + "/tree-cross-fade.png");
    EXPECT_EQ(world->drawing().leaves()->trees->stagedRecords(), 2u); // the model and its card, dithered
    testing::expectMatchesReference(img, "trees", "oak-cross-fade");
    // Every pixel of the frame stays opaque, leaf edges included.
    for (uint32_t y = 0; y < img.height; ++y)
        for (uint32_t x = 0; x < img.width; ++x) ASSERT_EQ(img.at(x, y)[3], 255) << x << "," << y;
}

TEST_F(GpuTest, MultisampledDuskStandDrawsWithoutValidationErrors) {
    testing::ScopedEnv msaa("VW_MSAA", "on"); // what a real GPU draws, on any device
    // No reference is compared here, so the test needs no lavapipe and can run at the full
    // quality.
    auto world = build(device(), WorldQuality::full(), true, 160, 90);
    ASSERT_TRUE(world);
    plantStand(*world);
    // Makes sure the frames really are multisampled; with one sample the rest would pass without
    // testing that path.
    ASSERT_EQ(world->drawing().setup().samples, 4u);
    ASSERT_TRUE(world->drawing().leaves());
    auto img = testing::renderWorld(device(), *world, 2, kStart);
    testing::writePng(img, testing::outputDir() + "/tree-stand-dusk-msaa.png");
    EXPECT_EQ(img.at(80, 2)[3], 255);
    auto day = build(device(), WorldQuality::full(), false, 160, 90);
    ASSERT_TRUE(day);
    plantStand(*day);
    auto lit = testing::renderWorld(device(), *day, 2, kStart);
    testing::writePng(lit, testing::outputDir() + "/tree-stand-msaa.png");
    for (uint32_t y = 0; y < lit.height; ++y)
        for (uint32_t x = 0; x < lit.width; ++x) ASSERT_EQ(lit.at(x, y)[3], 255) << x << "," << y;
}

TEST_F(GpuTest, MaizeAloneKeepsTheLeafPassAndItsAtlas) {
    WorldQuality q = WorldQuality::lowest();
    q.trees = false;
    auto world = build(device(), q, false, 64, 36);
    ASSERT_TRUE(world);
    Vegetation none;
    // An empty Vegetation leaves no leaf pass at all, which shows that the pass found further down
    // comes from the maize.
    WorldInternals::renderer(*world).buildLeaves(std::move(none));
    EXPECT_FALSE(world->drawing().leaves());
    Vegetation maize;
    // Three equal vertices make a triangle without area: enough to call for the pass and its
    // textures, while adding nothing to the picture.
    maize.maize.vertices.resize(3);
    maize.maize.indices = {0, 1, 2};
    // Set only around buildLeaves, where the textures are made, so that the formats expected below
    // do not depend on which compressed ones the device supports.
    setenv("VW_TEXTURE_CODEC", "rgba", 1);
    WorldInternals::renderer(*world).buildLeaves(std::move(maize));
    unsetenv("VW_TEXTURE_CODEC");
    ASSERT_TRUE(world->drawing().leaves());
    const auto &leaves = *world->drawing().leaves();
    EXPECT_TRUE(leaves.parts.empty());
    EXPECT_FALSE(leaves.trees);
    ASSERT_EQ(leaves.textures->size(), 2u);
    EXPECT_EQ(leaves.textures->texture(0).format(), VK_FORMAT_R8G8B8A8_SRGB);
    EXPECT_EQ(leaves.textures->texture(1).format(), VK_FORMAT_R8G8B8A8_UNORM);
    // 2048 down to 1; a CPU device holds the chain from 1024 down.
    EXPECT_EQ(leaves.textures->texture(0).mipLevels(), device().features().software ? 11u : 12u);
    testing::renderWorld(device(), *world, 1, kStart);
    // One frame is enough to bring in the levels still waiting after buildLeaves.
    EXPECT_EQ(leaves.textures->pendingLevels(), 0u);
}

TEST_F(GpuTest, NoTreesTierHasNoLeafPass) {
    WorldQuality q = WorldQuality::lowest();
    q.trees = false;
    auto world = build(device(), q, false, 64, 36);
    ASSERT_TRUE(world);
    EXPECT_FALSE(world->drawing().leaves());
    // Nothing is checked on the picture; the frame is drawn to run the renderer with no leaves to
    // draw.
    testing::renderWorld(device(), *world, 1, kStart);
}

} // namespace
} // namespace vw
