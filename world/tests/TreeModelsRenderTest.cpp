/*
 * Draws two rows of trees beside a small loop, once by day and once at dusk, and compares each
 * picture with its stored reference. A world has to be built before it is planted, because the
 * planting reads its route and its sun, and planted before the frame is rendered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/World.h"
#include "core/testing/WorldInternals.h"
#include "support/GpuTestSupport.h"
#include "trees/TreeAsset.h"

namespace vw {
namespace {

using testing::GpuTest;

constexpr double kStart = 150;

std::unique_ptr<World> build(gpu::Device &device, bool dark) {
    WorldStyle style = testing::lowestStyle(dark);
    return testing::buildWorld(device, testing::smallLoop(), 320, 180, style);
}

// The library's own tree models, a row of the ten species (variant k % 3 of each) on the right
// from 12 m ahead, and another farther from the road from 100 m ahead.
void plantRows(World &world) {
    Vegetation veg;
    veg.models = std::make_shared<const std::vector<tree_asset::Model>>(tree_asset::loadModels(std::nullopt));
    // A failed ASSERT returns from this helper alone, so the test goes on and checks the leaves
    // and the count of trees itself.
    ASSERT_EQ(veg.models->size(), 30u);
    const double foot = world.courseRoute().atHost(kStart);
    for (int row = 0; row < 2; ++row)
        for (int s = 0; s < 10; ++s) {
            const float ahead = row == 0 ? 12.0f + 8.0f * float(s) : 100.0f + 11.0f * float(s);
            const float side = row == 0 ? 9.0f : 17.0f;
            const route::Sample p = world.courseRoute().sample(foot + ahead);
            tree_asset::PlacedTree t;
            t.at = {p.position.x - p.dz * side, p.position.y - 0.1f, p.position.z + p.dx * side, 1};
            // The whole part of the last number is the model: species 4 takes variant 1, so 3 * 4
            // + 1 gives 13.3.
            t.turn = {1, 0, 0.9f, float(3 * s + s % 3) + 0.3f};
            t.roadDistance = std::fabs(side);
            veg.trees.push_back(t);
        }
    // The rows are filled species by species, so the two trees of a model lie ten apart until this
    // sort.
    tree_asset::sortByModel(veg.trees);
    veg.sun = world.worldLook().sunDirection();
    WorldInternals::renderer(world).buildLeaves(std::move(veg));
}

TEST_F(GpuTest, RowsOfEachSpeciesNearAndFarByDayAndAtDusk) {
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    for (bool dark : {false, true}) {
        auto world = build(device(), dark);
        ASSERT_TRUE(world);
        plantRows(*world);
        ASSERT_TRUE(world->drawing().leaves());
        ASSERT_TRUE(world->drawing().leaves()->trees);
        EXPECT_EQ(world->drawing().leaves()->trees->data.at.size(), 20u);
        auto img = testing::renderWorld(device(), *world, 1, kStart);
        const std::string name = dark ? "species-rows-dusk" : "species-rows-day";
        testing::writePng(img, testing::outputDir() + "/" + name + ".png");
        testing::expectMatchesReference(img, "trees", name);
    }
}

} // namespace
} // namespace vw
