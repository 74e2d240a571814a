// What a frame hands the rasteriser on a CPU device, counted rather than timed: the coarse levels
// that stand in for the full meshes away from the eye, and what a view from above leaves out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

#include "core/Bench.h"
#include "core/World.h"
#include "core/testing/WorldInternals.h"
#include "render/Indexed.h"
#include "render/Renderer.h"
#include "render/SkyCells.h"
#include "support/GpuTestSupport.h"
#include "terrain/base/Mesh.h"

namespace vw {
namespace {

using testing::GpuTest;

std::unique_ptr<World> loopWorld(gpu::Device &device) {
    return testing::buildWorld(device, testing::smallLoop(), 320, 180, testing::lowestStyle(false));
}

// The world's triangles drawn from `camera` after the camera has settled at `distance`.
World::DrawnTriangles drawnFrom(World &world, CameraMode camera, double distance) {
    world.setCamera(camera);
    for (int i = 0; i < 120; ++i) world.update({distance, 8, 0, 0, false}, 1.0f / 30);
    return world.drawnTriangles();
}

uint64_t roadTriangles(const World::DrawnTriangles &d) {
    uint64_t n = 0;
    for (const auto &[kinds, count] : d.surfaceByKinds)
        if (kinds & (1u << 2)) n += count;
    return n;
}

// A CPU device's world pass is marked into batches, each rasterised while the next is set up, the
// day's sky grid first of all: the picture stays the same pixel for pixel, at full scale and below.
TEST_F(GpuTest, ACpuDevicesWorldPassIsDrawnInBatchesToTheSamePicture) {
    if (!device().features().software) GTEST_SKIP() << "a real GPU draws the world pass whole";
    for (bool dusk : {false, true})
        for (float scale : {1.0f, 0.35f}) {
            SCOPED_TRACE(std::string(dusk ? "dusk" : "day") + " at scale " + std::to_string(scale));
            testing::Image frames[2];
            uint32_t marked[2] = {0, 0};
            for (int whole = 0; whole < 2; ++whole) {
                testing::ScopedPicture batch(&WorldSwitches::Picture::passBatch, whole ? 0u : 40u);
                auto world = testing::buildWorld(device(), testing::smallLoop(), 320, 180, testing::lowestStyle(dusk));
                ASSERT_TRUE(world);
                world->setRenderScale(scale);
                frames[whole] = testing::renderWorld(device(), *world, 2);
                marked[whole] = WorldInternals::frames(*world).batchesMarked;
            }
            EXPECT_GT(marked[0], 4u);
            EXPECT_LE(marked[0], World::kWorldPassBatches);
            EXPECT_EQ(marked[1], 0u);
            EXPECT_EQ(testing::differingBytes(frames[0], frames[1]), 0u);
        }
}

size_t facetedTriangles(const World &world) {
    size_t n = 0;
    for (const auto &part : world.drawing().parts())
        for (const auto &c : part.chunks)
            if (c.kinds & renderer::kFacetedGround) n += c.indexCount / 3;
    return n;
}

// Plain ground is laid out faceted, sharing its corners, by day and at dusk.
TEST_F(GpuTest, PlainGroundIsLaidOutFaceted) {
    for (bool dusk : {false, true}) {
        auto world = testing::buildWorld(device(), testing::smallLoop(), 320, 180, testing::lowestStyle(dusk));
        ASSERT_TRUE(world);
        EXPECT_GT(facetedTriangles(*world), 1000u) << (dusk ? "dusk" : "day");
    }
}

// The chunks' horizon looks along the frame's stretches: from the road it leaves out boxes the
// land hides.
TEST_F(GpuTest, TheChunksHorizonLooksAlongTheFramesStretches) {
    if (!device().features().software) GTEST_SKIP() << "a real GPU draws what the land hides";
    for (const CameraMode camera : {CameraMode::Chase, CameraMode::Side}) {
        SCOPED_TRACE("camera " + std::to_string(int(camera)));
        auto world = testing::buildWorld(device(), bench::syntheticRoute(), 320, 180, testing::lowestStyle(false));
        ASSERT_TRUE(world && WorldInternals::frames(*world).horizon);
        const uint64_t surface = drawnFrom(*world, camera, 1200).surface;
        auto kept = std::move(WorldInternals::frames(*world).horizon);
        EXPECT_GT(world->drawnTriangles().surface, surface + 200);
        WorldInternals::frames(*world).horizon = std::move(kept);
    }
}

TEST_F(GpuTest, FromAboveTheRoadAndGroundDrawTheirCoarseLevelsOnACpuDevice) {
    if (!device().features().software) GTEST_SKIP() << "a real GPU draws the full meshes at every distance";
    std::unique_ptr<World> full;
    {
        testing::ScopedEnv everywhere("VW_GROUND_DETAIL_M", "0");
        full = loopWorld(device());
    }
    auto coarse = loopWorld(device());
    ASSERT_TRUE(full && coarse);
    const World::DrawnTriangles fullAbove = drawnFrom(*full, CameraMode::Overview, 300);
    const World::DrawnTriangles coarseAbove = drawnFrom(*coarse, CameraMode::Overview, 300);
    // From above the whole loop is far: only coarse levels show, the full ones never.
    EXPECT_EQ(coarseAbove.surfaceByDetail[mesh::kNearDetail], 0u);
    EXPECT_GT(coarseAbove.surfaceByDetail[mesh::kFarDetail], 0u);
    EXPECT_LT(coarseAbove.surface * 2, fullAbove.surface);
    // The road stays whole around the loop, in a quarter of its segments or fewer.
    EXPECT_GT(roadTriangles(coarseAbove), 0u);
    EXPECT_LE(roadTriangles(coarseAbove) * 3, roadTriangles(fullAbove));

    // Riding, the road under the wheels is the full one.
    const World::DrawnTriangles fullChase = drawnFrom(*full, CameraMode::Chase, 300);
    const World::DrawnTriangles coarseChase = drawnFrom(*coarse, CameraMode::Chase, 300);
    EXPECT_GT(coarseChase.surfaceByDetail[mesh::kNearDetail], 0u);
    EXPECT_LT(coarseChase.surface, fullChase.surface);
    EXPECT_GT(roadTriangles(coarseChase) * 2, roadTriangles(fullChase));
}

// The coarse ground a CPU device takes from a few score metres changes the chase view's picture
// only along the far land's edges against the sky and what stands on it, by day and at dusk, at a
// reduced scale where it comes nearest; and it draws fewer triangles than the full mesh there.
TEST_F(GpuTest, OnACpuDeviceTheCoarseGroundKeepsTheChaseViewsPicture) {
    if (!device().features().software) GTEST_SKIP() << "a real GPU draws the full meshes at every distance";
    letTheDeviceChooseGroundDetail();
    for (bool dusk : {false, true}) {
        SCOPED_TRACE(dusk ? "dusk" : "day");
        testing::Image frames[2];
        uint64_t triangles[2] = {0, 0};
        for (int coarse = 0; coarse < 2; ++coarse) {
            std::optional<testing::ScopedEnv> everywhere;
            if (!coarse) everywhere.emplace("VW_GROUND_DETAIL_M", "0");
            auto world = testing::buildWorld(device(), testing::smallLoop(40), 320, 180, testing::lowestStyle(dusk));
            ASSERT_TRUE(world);
            world->setRenderScale(0.5f);
            frames[coarse] = testing::renderWorld(device(), *world, 2);
            triangles[coarse] = world->drawnTriangles().surface;
        }
        testing::writePng(frames[1], testing::outputDir() + "/coarse-ground" + (dusk ? "-dusk.png" : "-day.png"));
        ASSERT_EQ(frames[0].width, frames[1].width);
        ASSERT_EQ(frames[0].height, frames[1].height);
        EXPECT_LT(triangles[1], triangles[0]);
        double sum = 0;
        size_t apart = 0;
        const size_t pixels = size_t(frames[0].width) * frames[0].height;
        for (uint32_t y = 0; y < frames[0].height; ++y)
            for (uint32_t x = 0; x < frames[0].width; ++x) {
                const uint8_t *p = frames[0].at(x, y), *q = frames[1].at(x, y);
                const int d = std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
                sum += d;
                if (d > 16) ++apart;
            }
        EXPECT_LE(sum / double(pixels), 1.0) << "mean difference";
        EXPECT_LE(double(apart) / double(pixels), 0.015) << "share of pixels apart by more than 16";
    }
}

} // namespace
} // namespace vw
