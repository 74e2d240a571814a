// The trees of a course's scenery in rendered frames, on lavapipe with validation on: built
// from the scenery by the terrain build, placed models and built trees drawn by the leaf pass.
#include <algorithm>

#include <gtest/gtest.h>

#include "core/World.h"
#include "core/testing/WorldInternals.h"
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
        ASSERT_TRUE(world->drawing().leaves());
        EXPECT_FALSE(world->drawing().leaves()->parts.empty());
        ASSERT_TRUE(world->drawing().leaves()->trees);
        EXPECT_GT(world->drawing().leaves()->trees->data.at.size(), 20u);
        const testing::Image img = testing::renderWorld(device(), *world, 1, 150);
        testing::writePng(img, testing::outputDir() + "/" + name + ".png");
        if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
        testing::expectMatchesReference(img, "trees", name);
    }
}

TEST_F(GpuTest, EachKindSetOfTheLeafMeshDrawsWithItsOwnPipelineAndTheSamePicture) {
    const scenery::SceneryData data = testing::treeScenery();
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        auto world = sceneryWorld(device(), &data, dark, WorldQuality::lowest());
        ASSERT_TRUE(world && world->drawing().leaves());
        auto &leaves = *world->drawing().leaves();
        std::vector<uint32_t> sets;
        for (const auto *list : {&leaves.parts, &leaves.nearParts})
            for (const auto &part : *list)
                for (const auto &chunk : part.chunks)
                    if (std::find(sets.begin(), sets.end(), chunk.kinds) == sets.end()) sets.push_back(chunk.kinds);
        // Bark and leaves at least, or the split would have nothing to save.
        ASSERT_GE(sets.size(), 2u);
        ASSERT_EQ(leaves.kindPipelines.size(), sets.size());
        for (uint32_t kinds : sets) {
            SCOPED_TRACE(kinds);
            EXPECT_NE(&leaves.pipelineFor(kinds), leaves.pipeline.get());
        }
        // A set the mesh does not hold falls back to the pipeline of every kind.
        EXPECT_EQ(&leaves.pipelineFor(0u), leaves.pipeline.get());

        const testing::Image split = testing::renderWorld(device(), *world, 1, 150);
        // No chunk draws the pipeline of every kind, so it is not made: its compile and code would
        // only add to the world's start.
        EXPECT_FALSE(leaves.pipeline->started());
        auto plain = sceneryWorld(device(), &data, dark, WorldQuality::lowest());
        ASSERT_TRUE(plain && plain->drawing().leaves());
        WorldInternals::renderer(*plain).leaves()->kindPipelines.clear();
        const testing::Image whole = testing::renderWorld(device(), *plain, 1, 150);
        // Only branches a fragment never takes are gone: the same pixels.
        ASSERT_EQ(split.rgba.size(), whole.rgba.size());
        EXPECT_TRUE(split.rgba == whole.rgba);
    }
}

TEST_F(GpuTest, WithoutTreesTheSceneryPlantsNone) {
    const scenery::SceneryData data = testing::treeScenery();
    WorldQuality q = WorldQuality::lowest();
    q.trees = false;
    auto world = sceneryWorld(device(), &data, false, q);
    ASSERT_TRUE(world);
    EXPECT_FALSE(world->drawing().leaves() && world->drawing().leaves()->trees);
    EXPECT_FALSE(world->drawing().leaves() && !world->drawing().leaves()->parts.empty());
}

} // namespace
} // namespace vw
