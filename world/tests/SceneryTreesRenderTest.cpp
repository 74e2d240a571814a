// The trees of a course's scenery in rendered frames, on lavapipe with validation on: built
// from the scenery by the terrain build, placed models and built trees drawn by the leaf pass.
#include <gtest/gtest.h>

#include "core/World.h"
#include "course/Scenery.h"
#include "render/LeafPass.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

std::unique_ptr<World> sceneryWorld(gpu::Device &device, const scenery::SceneryData *data, bool dark, WorldQuality q) {
    WorldStyle style = testing::lowestStyle(dark);
    style.quality = q;
    return testing::sceneryWorld(device, data, 320, 180, style);
}

TEST_F(GpuTest, SceneryTreesMatchTheirReferenceByDayAndAtDusk) {
    const scenery::SceneryData data = testing::treeScenery();
    for (bool dark : {false, true}) {
        const std::string name = dark ? "scenery-trees-dusk" : "scenery-trees-day";
        SCOPED_TRACE(name);
        auto world = sceneryWorld(device(), &data, dark, WorldQuality::lowest());
        ASSERT_TRUE(world);
        // The leaf pass holds the built trees' faces and the placed models.
        ASSERT_TRUE(world->renderer->leaves);
        EXPECT_FALSE(world->renderer->leaves->parts.empty());
        ASSERT_TRUE(world->renderer->leaves->trees);
        EXPECT_GT(world->renderer->leaves->trees->data.at.size(), 20u);
        const testing::Image img = testing::renderWorld(device(), *world, 1, 150);
        testing::writePng(img, testing::outputDir() + "/" + name + ".png");
        if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
        testing::expectMatchesReference(img, "trees", name);
    }
}

TEST_F(GpuTest, WithoutTreesTheSceneryPlantsNone) {
    const scenery::SceneryData data = testing::treeScenery();
    WorldQuality q = WorldQuality::lowest();
    q.trees = false;
    auto world = sceneryWorld(device(), &data, false, q);
    ASSERT_TRUE(world);
    EXPECT_FALSE(world->renderer->leaves && world->renderer->leaves->trees);
    EXPECT_FALSE(world->renderer->leaves && !world->renderer->leaves->parts.empty());
}

} // namespace
} // namespace vw
