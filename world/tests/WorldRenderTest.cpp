// Frames of a world: its references, the surface variants a frame makes, meshes and targets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/PassTimer.h"
#include "core/World.h"
#include "core/testing/WorldInternals.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "gpu/JobPool.h"
#include "gpu/OffscreenRing.h"
#include "gpu/Texture.h"
#include "render/Renderer.h"
#include "support/GpuTestSupport.h"
#include "RenderCases.h"

namespace vw {
namespace {

using testing::GpuTest;

TEST_F(GpuTest, SmokeFrameRendersWithoutValidationErrors) {
    auto world = build(device(), testing::smallLoop(), 64, 36);
    ASSERT_TRUE(world);
    auto img = testing::renderWorld(device(), *world, 2);
    testing::writePng(img, testing::outputDir() + "/smoke.png");
    // Sky at the top: opaque and blue; road under the camera at the bottom middle: grey asphalt,
    // not the green of the ground beside it.
    const uint8_t *top = img.at(32, 1);
    EXPECT_EQ(top[3], 255);
    EXPECT_GT(top[2], top[0] + 40);
    const uint8_t *road = img.at(32, 33);
    EXPECT_LT(std::abs(int(road[0]) - road[1]), 20);
    EXPECT_LT(std::abs(int(road[1]) - road[2]), 20);
    const uint8_t *verge = img.at(62, 20);
    EXPECT_GT(int(verge[1]), int(verge[2]) + 40);
}

TEST_F(GpuTest, StraightRoadMatchesItsReference) {
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    WorldQuality q = WorldQuality::lowest();
    q.trees = false; // the road and the ground alone; the trees have references of their own
    auto world = build(device(), testing::straightRoad(), 320, 180, q);
    ASSERT_TRUE(world);
    auto img = testing::renderWorld(device(), *world, 1, 150);
    testing::expectMatchesReference(img, "render", "straight-road");
}

// A window taller than wide: the chase camera stands further back and higher, the rider low in
// the picture and the road ahead filling its height.
TEST_F(GpuTest, PortraitChaseMatchesItsReference) {
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    WorldQuality q = WorldQuality::lowest();
    q.trees = false;
    auto world = build(device(), testing::straightRoad(), 180, 320, q);
    ASSERT_TRUE(world);
    auto img = testing::renderWorld(device(), *world, 1, 150);
    testing::expectMatchesReference(img, "render", "straight-road-portrait");
}

// By day and at dusk, and the diorama at dusk, whose map road keeps a floor of its grade colour.
TEST_F(GpuTest, LoopFromAboveMatchesItsReference) {
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    for (bool dark : {false, true}) {
        auto world = build(device(), testing::smallLoop(), 320, 180, WorldQuality::lowest(), dark);
        ASSERT_TRUE(world);
        world->setCamera(CameraMode::Overview);
        auto img = testing::renderWorld(device(), *world, 1, 300);
        testing::expectMatchesReference(img, "render", dark ? "loop-overview-dusk" : "loop-overview");
        // The whole loop is in view: the ground covers the picture's middle.
        const uint8_t *mid = img.at(160, 90);
        if (!dark) EXPECT_GT(int(mid[1]), int(mid[2]));
    }
    // The diorama's map colours the road by its grade.
    auto world = build(device(), testing::smallLoop(), 320, 180, WorldQuality::lowest(), true);
    ASSERT_TRUE(world);
    world->setCamera(CameraMode::Diorama);
    for (int i = 0; i < 120; ++i) world->update({300, 8, 0, 0, false}, 1.0f / 30);
    testing::expectMatchesReference(testing::renderWorld(device(), *world, 1, 300), "render", "loop-diorama-dusk");
}

// From above the land shows the ring about the rider in the accent colour, by day and at dusk, from
// the overview and the diorama, and a spectator's view leaves it out. (Its values come to the
// ground's own pipelines another way than to the others'.)
TEST_F(GpuTest, FromAboveTheLandShowsTheRidersRingInTheAccentColour) {
    for (bool dark : {false, true})
        for (const CameraMode camera : {CameraMode::Overview, CameraMode::Diorama}) {
            SCOPED_TRACE(std::string(dark ? "dusk" : "day") + ", camera " + std::to_string(int(camera)));
            testing::Image frames[2];
            for (int spectator = 0; spectator < 2; ++spectator) {
                auto world = build(device(), testing::smallLoop(), 640, 360, WorldQuality::lowest(), dark);
                ASSERT_TRUE(world);
                world->setSpectator(spectator == 1);
                world->setCamera(camera);
                // The camera settles over the land, where the ring grows in.
                for (int i = 0; i < 120; ++i) world->update({300, 8, 0, 0, false}, 1.0f / 30);
                frames[spectator] = testing::renderWorld(device(), *world, 1, 300);
            }
            const testing::Image &shown = frames[0], &left = frames[1];
            testing::writePng(shown, testing::outputDir() + "/map-ring-" + std::to_string(int(camera)) + (dark ? "-dusk.png" : ".png"));
            // The ring's pixels: towards the accent (a saturated violet, bluer than green by far).
            size_t ring = 0, other = 0;
            for (uint32_t y = 0; y < shown.height; ++y)
                for (uint32_t x = 0; x < shown.width; ++x) {
                    const uint8_t *a = shown.at(x, y), *b = left.at(x, y);
                    const int bluer = (int(a[2]) - int(a[1])) - (int(b[2]) - int(b[1]));
                    ring += bluer > 24;
                    other += bluer < -4;
                }
            // About 130 and 70 pixels; without the land's part of the ring, under half of that.
            EXPECT_GT(ring, camera == CameraMode::Overview ? 100u : 50u);
            EXPECT_LE(other, 4u); // a few at the ring's rim, where the glow meets the band
            std::printf("ring: %zu pixels, %zu the other way\n", ring, other);
        }
}

// Each made pipeline keeps its compiled code (megabytes of it on a CPU device): a world makes only
// what its frames draw, and a later kind of view still draws right from its first frame.
uint32_t made(const gpu::Device &device, const std::string &label) { return testing::livePipelines(device, label); }

TEST_F(GpuTest, ASurfaceVariantIsMadeOnlyForTheKindOfViewAFrameShows) {
    auto world = build(device(), testing::smallLoop(), 320, 180);
    ASSERT_TRUE(world);
    EXPECT_EQ(made(device(), "world (variant)"), 0u);
    EXPECT_EQ(made(device(), "world (map variant)"), 0u);
    testing::renderWorld(device(), *world, 1, 300);
    EXPECT_GT(made(device(), "world (variant)"), 0u);
    EXPECT_EQ(made(device(), "world (map variant)"), 0u) << "a ride in the chase view draws no map contours";
    EXPECT_EQ(made(device(), "world (packed)"), 0u) << "every chunk has a variant of its own";
    EXPECT_EQ(made(device(), "composite (clear backdrop)"), 0u);
    // From above, the map's variants are made and the whole loop shows.
    world->setCamera(CameraMode::Overview);
    for (int i = 0; i < 400; ++i) world->update({300, 0, 0, 0, false}, 0.05f); // the camera's move to above
    auto img = testing::renderWorld(device(), *world, 1, 300);
    EXPECT_GT(made(device(), "world (map variant)"), 0u);
    const uint8_t *mid = img.at(160, 90);
    EXPECT_GT(int(mid[1]), int(mid[2]));
    EXPECT_GT(int(img.at(5, 5)[2]), int(img.at(5, 5)[1])) << "the sky around it";
    world.reset();
    EXPECT_EQ(made(device(), "world (variant)"), 0u) << "a world's pipelines go with it";
}

// A gradual start's first frames draw the surface in its few broad variants, rather than one for
// each set of kinds in sight (a CPU device compiles each the first time a frame draws with it),
// to the picture the chunks' own variants draw; the own ones come in once their pass has joined.
TEST_F(GpuTest, AGradualStartsFirstFrameDrawsTheSurfaceInBroadVariantsToTheSamePicture) {
    ASSERT_TRUE(device().features().software);
    const scenery::SceneryData data = testing::treeScenery();
    struct Made {
        uint32_t own = 0, broad = 0;
    };
    const auto firstFrame = [&](const char *variants, Made &made1, Made &madeLater) {
        testing::ScopedPicture env(&WorldSwitches::Picture::broadStartVariants, variants, "broad");
        WorldStyle style = testing::lowestStyle(false);
        style.gradualStart = true;
        auto world = testing::sceneryWorld(device(), &data, 320, 180, style);
        if (!world) return testing::Image {};
        EXPECT_EQ(world->drawing().hasBroadSurfaces(), std::string_view(variants) == "broad");
        testing::Image image = testing::renderWorld(device(), *world, 1, 150);
        made1 = {made(device(), "world (variant)"), made(device(), "world (start variant)")};
        // Frame by frame, each finished before the next, until every pass has joined.
        for (int i = 0; i < 40 && world->startUpPasses().starting(); ++i) testing::renderWorld(device(), *world, 1, 150);
        EXPECT_FALSE(world->startUpPasses().starting());
        testing::renderWorld(device(), *world, 1, 150);
        madeLater = {made(device(), "world (variant)"), made(device(), "world (start variant)")};
        return image;
    };
    Made broadFirst, broadLater, ownFirst, ownLater;
    const testing::Image broad = firstFrame("broad", broadFirst, broadLater);
    const testing::Image own = firstFrame("own", ownFirst, ownLater);
    ASSERT_EQ(broad.width, 320u);
    ASSERT_EQ(own.width, 320u);
    testing::writePng(broad, testing::outputDir() + "/start-broad-variants.png");
    EXPECT_GT(broadFirst.broad, 0u);
    EXPECT_LT(broadFirst.broad + broadFirst.own, ownFirst.own) << "fewer pipelines for the first frame to compile";
    EXPECT_EQ(ownFirst.broad, 0u);
    EXPECT_EQ(broadLater.own, ownLater.own) << "the chunks' own variants draw once their pass has joined";
    const testing::LookDifference d = testing::lookDifference(broad, own);
    EXPECT_LT(d.meanDelta, 0.05) << d.worst;
    EXPECT_LE(d.worst, 3) << d.meanDelta;
}

// While a gradual start's passes join, what its first frames drew and a later pass replaced (here
// the surface's broad variants) goes a couple of frames after its last, before the passes still to
// come add their own: at the start's end it would sit beside all of them, a fresh install's
// highest memory. The chunks' own variants, drawn every frame, stay.
TEST_F(GpuTest, AGradualStartLetsGoOfItsBroadVariantsWhileTheLaterPassesJoin) {
    ASSERT_TRUE(device().features().software);
    const scenery::SceneryData data = testing::treeScenery();
    WorldStyle style = testing::lowestStyle(false);
    style.quality = WorldQuality::full();
    style.gradualStart = true;
    auto world = testing::sceneryWorld(device(), &data, 320, 180, style);
    ASSERT_TRUE(world);
    testing::renderWorld(device(), *world, 1, 150);
    ASSERT_GT(made(device(), "world (start variant)"), 0u);
    std::optional<size_t> goneWithJoined;
    for (int i = 0; i < 40 && world->startUpPasses().starting(); ++i) {
        testing::renderWorld(device(), *world, 1, 150);
        if (!goneWithJoined && world->startUpPasses().starting() && made(device(), "world (start variant)") == 0)
            goneWithJoined = world->startUpPasses().joined();
    }
    ASSERT_TRUE(goneWithJoined.has_value()) << "the broad variants stayed to the start's end";
    EXPECT_LT(*goneWithJoined, StartUpPasses::kPasses);
    EXPECT_GT(made(device(), "world (variant)"), 0u);
}

TEST_F(GpuTest, ASurfaceVariantIsMadeOnlyOnceAFrameDrawsIt) {
    WorldQuality q = WorldQuality::lowest();
    q.rider_shadow = true;
    auto world = build(device(), testing::smallLoop(), 320, 180, q);
    ASSERT_TRUE(world);
    world->setCamera(CameraMode::Chase);
    EXPECT_EQ(made(device(), "world (variant)"), 0u) << "a camera switch alone draws nothing";
    // Behind the rider: the ground under its shadow takes the shadowed variants.
    testing::renderWorld(device(), *world, 1, 300);
    EXPECT_GT(made(device(), "world (shadowed variant)"), 0u);
    EXPECT_GT(made(device(), "world (variant)"), 0u);
    // From above the rider casts no shadow: its map variants are made without the shadowed ones.
    world->setCamera(CameraMode::Overview);
    for (int i = 0; i < 400; ++i) world->update({300, 0, 0, 0, false}, 0.05f); // the camera's move to above
    testing::renderWorld(device(), *world, 1, 300);
    EXPECT_GT(made(device(), "world (map variant)"), 0u);
    EXPECT_EQ(made(device(), "world (shadowed map variant)"), 0u);
}

// From above, the other riders' dots take a map variant of their own, made only while others ride:
// without them a fragment skips both loops over the riders.
TEST_F(GpuTest, AMapViewTakesTheOtherRidersVariantOnlyWhileOthersRide) {
    auto world = build(device(), testing::smallLoop(), 320, 180);
    ASSERT_TRUE(world);
    world->setCamera(CameraMode::Overview);
    for (int i = 0; i < 400; ++i) world->update({300, 0, 0, 0, false}, 0.05f); // the camera's move to above
    testing::renderWorld(device(), *world, 1, 300);
    EXPECT_GT(made(device(), "world (map variant)"), 0u);
    EXPECT_EQ(made(device(), "world (map variant with riders)"), 0u);
    std::vector<RemoteRider> others(2);
    for (size_t i = 0; i < others.size(); ++i) {
        others[i].id = uint32_t(7 + i);
        others[i].distance = 330 + 60 * double(i);
        others[i].speed = 8;
    }
    world->setRemoteRiders(others);
    testing::renderWorld(device(), *world, 1, 300);
    EXPECT_GT(made(device(), "world (map variant with riders)"), 0u);
}

// The device counts what each buffer and texture holds (on a CPU device, the process's heap).
uint64_t held(const gpu::Device &device, const std::string &label) {
    const auto live = device.liveMemory();
    const auto it = live.find(label);
    return it == live.end() ? 0 : it->second;
}

// The surface's parts go under the names of what they hold: at dusk the road's apart from the rest.
TEST_F(GpuTest, AWorldsMeshesAreCountedUnderTheirNamesWhileItLivesAndGoWithIt) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        auto world = build(device(), testing::smallLoop(), 64, 36, WorldQuality::lowest(), dark);
        ASSERT_TRUE(world);
        const auto &parts = world->drawing().parts();
        const size_t firstRoad = dark ? world->drawing().firstRoadPart() : parts.size();
        uint64_t land = 0, road = 0;
        for (size_t i = 0; i < parts.size(); ++i) (i < firstRoad ? land : road) += parts[i].mesh.byteSize;
        EXPECT_GT(land, 0u);
        EXPECT_EQ(road > 0, dark);
        EXPECT_GE(held(device(), "world vertices") + held(device(), "world indices"), land);
        EXPECT_GE(held(device(), "road vertices") + held(device(), "road indices"), road);
        EXPECT_EQ(held(device(), "land vertices"), 0u);
        EXPECT_GT(held(device(), "depth"), 0u);
        world.reset();
        device().waitIdle();
        device().poll(); // the deferred releases
        for (const char *label : {"world vertices", "world indices", "road vertices", "road indices", "depth"})
            EXPECT_EQ(held(device(), label), 0u) << label;
    }
}

// A switch of render scale on a CPU device lets the old targets go before it makes the new ones,
// even while a frame in flight still holds them: the two sets never stand in memory side by side.
TEST_F(GpuTest, OnACpuDeviceARenderScaleSwitchMakesItsTargetsOnceTheOldOnesAreGone) {
    ASSERT_TRUE(device().features().software);
    auto world = build(device(), testing::smallLoop(), 320, 180);
    ASSERT_TRUE(world);
    world->setRenderScale(0.75f);
    testing::renderWorld(device(), *world, 1);
    device().waitIdle();
    device().poll();
    const uint64_t scene = held(device(), "scene"), depth = held(device(), "depth");
    ASSERT_GT(scene, 0u);
    // A queue write still waiting for its submit holds back every release, as a frame in flight does.
    gpu::Buffer waiting(device(), "waiting write", 16, gpu::BufferCopyDst, false);
    const uint8_t bytes[16] {};
    device().writeBuffer(waiting, 0, bytes, sizeof bytes);
    world->setRenderScale(0.66f);
    EXPECT_LT(held(device(), "scene"), scene);
    EXPECT_LT(held(device(), "depth"), depth);
    // The world still draws at its new scale.
    auto img = testing::renderWorld(device(), *world, 1);
    EXPECT_EQ(img.width, 320u);
}

TEST_F(GpuTest, AClearBackdropMakesNeitherThePlainCompositeNorTheLensRiders) {
    auto world = build(device(), testing::smallLoop(), 64, 36, WorldQuality::full());
    ASSERT_TRUE(world);
    world->setClearBackdrop(true);
    auto img = testing::renderWorld(device(), *world, 1);
    EXPECT_EQ(img.at(0, 0)[3], 0);
    EXPECT_EQ(made(device(), "composite"), 0u);
    EXPECT_EQ(made(device(), "composite (clear backdrop)"), 1u);
    EXPECT_EQ(made(device(), "skinned rider (lens)"), 0u);
    EXPECT_EQ(made(device(), "skinned rider"), 1u);
    EXPECT_EQ(made(device(), "sky"), 0u) << "a clear backdrop draws no sky";
}

// Mean difference of two pictures of one size over the colour channels, in 8-bit steps.

} // namespace
} // namespace vw
