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

namespace vw {
namespace {

using testing::GpuTest;

std::unique_ptr<World> build(gpu::Device &device, const route::RouteInput &route, uint32_t w, uint32_t h,
                             WorldQuality q = WorldQuality::lowest(), bool dark = false) {
    WorldStyle style = testing::lowestStyle(dark);
    style.quality = q;
    return testing::buildWorld(device, route, w, h, style);
}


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

TEST_F(GpuTest, LoopFromAboveMatchesItsReference) {
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    auto world = build(device(), testing::smallLoop(), 320, 180);
    ASSERT_TRUE(world);
    world->setCamera(CameraMode::Overview);
    auto img = testing::renderWorld(device(), *world, 1, 300);
    testing::expectMatchesReference(img, "render", "loop-overview");
    // The whole loop is in view: the ground covers the picture's middle.
    const uint8_t *mid = img.at(160, 90);
    EXPECT_GT(int(mid[1]), int(mid[2]));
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

TEST_F(GpuTest, AWorldsMeshesAreCountedWhileItLivesAndGoWithIt) {
    auto world = build(device(), testing::smallLoop(), 64, 36);
    ASSERT_TRUE(world);
    uint64_t bytes = 0;
    for (const auto &part : world->drawing().parts()) bytes += part.mesh.byteSize;
    EXPECT_GT(bytes, 0u);
    EXPECT_GE(held(device(), "world vertices") + held(device(), "world indices"), bytes);
    EXPECT_GT(held(device(), "depth"), 0u);
    world.reset();
    device().waitIdle();
    device().poll(); // the deferred releases
    EXPECT_EQ(held(device(), "world vertices"), 0u);
    EXPECT_EQ(held(device(), "world indices"), 0u);
    EXPECT_EQ(held(device(), "depth"), 0u);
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
double meanDifference(const testing::Image &a, const testing::Image &b) {
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        if (i % 4 != 3) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return sum / double(a.rgba.size() / 4 * 3);
}

TEST_F(GpuTest, ACpuDeviceGatesTheLensAtFullScaleAndStretchesTheSceneBelowIt) {
    if (!device().features().software) GTEST_SKIP() << "a real GPU draws the lens multisampled, with one pipeline";
    for (bool dark : {false, true}) {
        auto world = build(device(), testing::smallLoop(), 128, 72, WorldQuality::full(), dark);
        ASSERT_TRUE(world);
        auto full = testing::renderWorld(device(), *world, 1, 200);
        // At full scale the lens is gated by the depth, and smooths the edges only over those it
        // marked; the riders take the lens pair.
        EXPECT_EQ(made(device(), "lens (sharp)"), 1u) << dark;
        EXPECT_EQ(made(device(), "lens (sharp, edges marked)"), 1u) << dark;
        EXPECT_EQ(made(device(), "lens"), 0u) << dark;
        EXPECT_EQ(made(device(), "skinned rider (lens)"), 1u) << dark;
        EXPECT_EQ(made(device(), "skinned rider"), 0u) << dark;
        EXPECT_EQ(made(device(), "composite"), 0u) << "the lens composes the frame";
        // Below it the whole-frame gather would cost more than the scale saved: the scene is
        // stretched, and it is the same picture, decoded alike, only softer.
        world->setRenderScale(0.5f);
        auto half = testing::renderWorld(device(), *world, 1, 200);
        EXPECT_EQ(made(device(), "lens"), 0u) << dark;
        EXPECT_EQ(made(device(), "composite (stretch)"), 1u) << dark;
        EXPECT_EQ(half.at(64, 1)[3], 255) << dark;
        EXPECT_LT(meanDifference(full, half), 10.0) << dark;
        // Back at full scale the gated lens draws again.
        world->setRenderScale(1.0f);
        auto again = testing::renderWorld(device(), *world, 1, 200);
        EXPECT_LT(meanDifference(full, again), 1.0) << dark;
    }
}

// A pipeline that frames stop drawing (here the gated lens, once the scale drops) gives its
// compiled code back, and the next frame that needs it makes it again and draws the same picture.
TEST_F(GpuTest, AnIdlePipelineIsReleasedAndMadeAgainForTheSamePicture) {
    if (!device().features().software) GTEST_SKIP() << "a real GPU draws the lens at every scale";
    auto world = build(device(), testing::smallLoop(), 128, 72, WorldQuality::full());
    ASSERT_TRUE(world);
    auto full = testing::renderWorld(device(), *world, 1, 200);
    ASSERT_EQ(made(device(), "lens (sharp)"), 1u);
    world->setRenderScale(0.5f);
    testing::renderWorld(device(), *world, 1, 200);
    const uint32_t stretch = made(device(), "composite (stretch)");
    ASSERT_EQ(stretch, 1u);
    // Not drawn in the last frame: released. What it drew stays.
    device().releaseIdlePipelines(1);
    EXPECT_EQ(made(device(), "lens (sharp)"), 0u);
    EXPECT_EQ(made(device(), "composite (stretch)"), stretch);
    world->setRenderScale(1.0f);
    auto again = testing::renderWorld(device(), *world, 1, 200);
    EXPECT_EQ(made(device(), "lens (sharp)"), 1u);
    EXPECT_LT(meanDifference(full, again), 1.0);
    // The world's own frames release nothing drawn within its idle span.
    for (int i = 0; i < 3; ++i) testing::renderWorld(device(), *world, 1, 200);
    EXPECT_EQ(made(device(), "composite (stretch)"), stretch);
}

// The luma steps between neighbouring pixels, across and down, summed: what a stretched picture's
// stair-steps add along its edges, and what smoothing them takes away.
double stepSum(const testing::Image &img) {
    auto luma = [&](uint32_t x, uint32_t y) {
        const uint8_t *p = img.at(x, y);
        return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    };
    double sum = 0;
    for (uint32_t y = 0; y + 1 < img.height; ++y)
        for (uint32_t x = 0; x + 1 < img.width; ++x)
            sum += std::abs(luma(x + 1, y) - luma(x, y)) + std::abs(luma(x, y + 1) - luma(x, y));
    return sum;
}

TEST_F(GpuTest, ACpuDeviceSmoothsTheReducedSceneAtItsOwnSizeBeforeTheStretch) {
    if (!device().features().software) GTEST_SKIP() << "a real GPU draws the scene multisampled";
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        std::optional<testing::Image> plain;
        for (bool smooth : {false, true}) {
            std::optional<testing::ScopedPicture> off;
            if (!smooth) off.emplace(&WorldSwitches::Picture::stretchSmooth, false);
            auto world = build(device(), testing::smallLoop(), 320, 180, WorldQuality::full(), dark);
            ASSERT_TRUE(world);
            // At full scale the composite smooths the edges itself: no second scene.
            testing::renderWorld(device(), *world, 1, 200);
            EXPECT_FALSE(world->drawing().targets().smoothed);
            // At the governor's floor the smoothing runs on the scene's 112 × 63 pixels.
            world->setRenderScale(0.35f);
            const testing::Image img = testing::renderWorld(device(), *world, 1, 200);
            EXPECT_EQ(made(device(), "scene smoothing"), smooth ? 1u : 0u);
            EXPECT_EQ(made(device(), "composite (stretch)"), 1u);
            ASSERT_EQ(bool(world->drawing().targets().smoothed), smooth);
            EXPECT_EQ(world->drawing().targets().width, 112u);
            EXPECT_EQ(img.at(160, 1)[3], 255);
            if (!smooth) {
                plain = img;
                continue;
            }
            testing::writePng(img, testing::outputDir() + (dark ? "/stretch-smoothed-dusk.png" : "/stretch-smoothed-day.png"));
            // The same picture, its colours decoded alike, with far fewer hard steps at its edges.
            EXPECT_LT(meanDifference(*plain, img), 3.0);
            EXPECT_LT(stepSum(img), 0.9 * stepSum(*plain));
        }
    }
}

// The smoothing over the edges it marked first draws the picture it draws over every pixel: the
// marks, in a depth of the scene's size, leave out only pixels it would have kept as they were.
TEST_F(GpuTest, ACpuDeviceSmoothsTheReducedSceneOverTheEdgesItMarksToTheSamePicture) {
    if (!device().features().software) GTEST_SKIP() << "a real GPU draws the scene multisampled";
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        std::optional<testing::Image> everyPixel;
        for (bool marked : {false, true}) {
            std::optional<testing::ScopedPicture> off;
            if (!marked) off.emplace(&WorldSwitches::Picture::stretchSmoothMarked, false);
            auto world = build(device(), testing::smallLoop(), 320, 180, WorldQuality::full(), dark);
            ASSERT_TRUE(world);
            world->setRenderScale(0.5f);
            const testing::Image img = testing::renderWorld(device(), *world, 1, 200);
            EXPECT_EQ(made(device(), "scene smoothing (edges marked)"), marked ? 1u : 0u);
            EXPECT_EQ(made(device(), "scene smoothing"), 1u);
            ASSERT_EQ(bool(world->drawing().targets().smoothMarks), marked);
            if (marked) {
                EXPECT_EQ(world->drawing().targets().smoothMarks->width(), 160u);
                EXPECT_EQ(world->drawing().targets().smoothMarks->height(), 90u);
            }
            if (!marked) {
                everyPixel = img;
                continue;
            }
            int most = 0;
            for (size_t i = 0; i < img.rgba.size(); ++i) most = std::max(most, std::abs(int(img.rgba[i]) - int(everyPixel->rgba[i])));
            EXPECT_LE(most, 1);
            EXPECT_LT(meanDifference(*everyPixel, img), 0.05);
        }
    }
}

// One frame as a host that stretches it takes it: the picture the world names, at its own size.
testing::Image renderPicture(gpu::Device &device, World &world, double distance) {
    gpu::Texture target(device, "test frame", world.frameWidth(), world.frameHeight(), VK_FORMAT_R8G8B8A8_SRGB, 1,
                        gpu::TextureRenderAttachment | gpu::TextureCopySrc);
    gpu::Buffer readback(device, "test readback", uint64_t(world.frameWidth()) * world.frameHeight() * 4,
                         gpu::BufferMapRead | gpu::BufferCopyDst, true);
    world.update({distance, 0, 0, 0, false}, 0.05f);
    world.update({distance, 0, 0, 0, false}, 0.05f);
    testing::Image img;
    world.render(target, [&](gpu::CommandEncoder &enc) {
        gpu::Texture &picture = world.picture(target);
        img.width = picture.width();
        img.height = picture.height();
        enc.copyTextureToBuffer(picture, readback, img.width * 4);
    });
    device.waitIdle();
    img.rgba.resize(size_t(img.width) * img.height * 4);
    std::memcpy(img.rgba.data(), readback.mapped(), img.rgba.size());
    return img;
}

// A picture stretched to a size by bilinear filtering of its bytes, as a window scales an image.
testing::Image stretched(const testing::Image &a, uint32_t w, uint32_t h) {
    testing::Image out{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const float u = std::clamp((x + 0.5f) * a.width / w - 0.5f, 0.0f, float(a.width - 1));
            const float v = std::clamp((y + 0.5f) * a.height / h - 0.5f, 0.0f, float(a.height - 1));
            const uint32_t x0 = uint32_t(u), y0 = uint32_t(v);
            const uint32_t x1 = std::min(x0 + 1, a.width - 1), y1 = std::min(y0 + 1, a.height - 1);
            const float fx = u - float(x0), fy = v - float(y0);
            for (int c = 0; c < 4; ++c) {
                const float top = a.at(x0, y0)[c] * (1 - fx) + a.at(x1, y0)[c] * fx;
                const float bottom = a.at(x0, y1)[c] * (1 - fx) + a.at(x1, y1)[c] * fx;
                out.rgba[(size_t(y) * w + x) * 4 + c] = uint8_t(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    return out;
}

TEST_F(GpuTest, ACpuDeviceHandsItsReducedSceneToAHostThatStretchesItInsteadOfStretchingItOverTheFrame) {
    if (!device().features().software) GTEST_SKIP() << "a real GPU composes every frame at the frame's size";
    for (bool dark : {false, true}) {
        auto world = build(device(), testing::smallLoop(), 128, 72, WorldQuality::full(), dark);
        ASSERT_TRUE(world);
        world->setRenderScale(0.5f);
        // Without a host that stretches, the frame is the scene stretched over the target.
        EXPECT_FALSE(world->handsOverScene());
        const testing::Image composed = renderPicture(device(), *world, 200);
        ASSERT_EQ(composed.width, 128u) << dark;
        world->setSceneHandOver(true);
        ASSERT_TRUE(world->handsOverScene()) << dark;
        const testing::Image scene = renderPicture(device(), *world, 200);
        ASSERT_EQ(scene.width, 64u) << dark;
        ASSERT_EQ(scene.height, 36u) << dark;
        // Its edges smoothed at its own size first, as the world's own stretch has them.
        ASSERT_TRUE(world->drawing().targets().smoothed) << dark;
        EXPECT_EQ(&world->picture(*world->drawing().targets().scene), world->drawing().targets().smoothed.get()) << dark;
        // Opaque everywhere, as the composite's frame is: the rider's own alpha would let the
        // window show through.
        for (size_t i = 3; i < scene.rgba.size(); i += 4) ASSERT_EQ(scene.rgba[i], 255) << dark << " at " << i / 4;
        // The same picture, vignette and all, once the host has stretched it.
        const std::string look = dark ? "dusk" : "day";
        testing::writePng(composed, testing::outputDir() + "/handover-composed-" + look + ".png");
        testing::writePng(stretched(scene, 128, 72), testing::outputDir() + "/handover-stretched-" + look + ".png");
        EXPECT_LT(meanDifference(composed, stretched(scene, 128, 72)), 3.0) << dark;
        // At full scale, or with a clear backdrop whose alpha the host keeps, the frame is drawn as before.
        world->setRenderScale(1.0f);
        EXPECT_FALSE(world->handsOverScene()) << dark;
        EXPECT_EQ(renderPicture(device(), *world, 200).width, 128u) << dark;
        world->setRenderScale(0.5f);
        world->setClearBackdrop(true);
        EXPECT_FALSE(world->handsOverScene()) << dark;
        EXPECT_EQ(renderPicture(device(), *world, 200).width, 128u) << dark;
    }
}

// A CPU device's single-sampled day frames into an sRGB target; the switch chooses on any device,
// but never for dusk, several samples or a target without an sRGB encoding.
TEST(DrawnEncoded, IsChosenForACpuDevicesSingleSampledDaySrgbTargetsUnlessTheSwitchSaysOtherwise) {
    struct Case {
        bool software, dark;
        VkFormat format;
        uint32_t samples;
        const char *env;
        bool encoded;
    } cases[] = {{true, false, VK_FORMAT_R8G8B8A8_SRGB, 1, nullptr, true},
                 {true, false, VK_FORMAT_B8G8R8A8_SRGB, 1, nullptr, true},
                 {false, false, VK_FORMAT_R8G8B8A8_SRGB, 1, nullptr, false},
                 {true, true, VK_FORMAT_R8G8B8A8_SRGB, 1, nullptr, false},
                 {true, false, VK_FORMAT_R8G8B8A8_SRGB, 4, nullptr, false},
                 {true, false, VK_FORMAT_R8G8B8A8_UNORM, 1, nullptr, false},
                 {true, false, VK_FORMAT_R8G8B8A8_SRGB, 1, "off", false},
                 {false, false, VK_FORMAT_R8G8B8A8_SRGB, 1, "on", true},
                 {false, true, VK_FORMAT_R8G8B8A8_SRGB, 1, "on", false}};
    for (const Case &c : cases) {
        testing::ScopedPicture env(&WorldSwitches::Picture::encodedDraw, c.env, "on");
        gpu::DeviceFeatures features;
        features.software = c.software;
        EXPECT_EQ(renderer::Renderer::drawnEncoded(features, WorldSwitches::defaults().picture, c.dark, c.format, c.samples), c.encoded)
            << c.software << " " << c.dark << " " << c.format << " " << c.samples << " " << (c.env ? c.env : "(unset)");
    }
}

// Pixels whose largest channel differs between two pictures of one size by more than `delta`.
size_t pixelsOver(const testing::Image &a, const testing::Image &b, int delta) {
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        n += d > delta;
    }
    return n;
}

TEST_F(GpuTest, ACpuDevicesDayFramesDrawnEncodedAreTheFramesItsSrgbViewsDraw) {
    if (!device().features().software) GTEST_SKIP() << "a real GPU draws through its targets' sRGB views";
    // Straight into the frame, where each fragment takes the vignette; a reduced scene handed over,
    // with the vignette's own pass over the sRGB view; the full tier's composite, and a reduced
    // scene's, which encode their own. The encoding is within a hundredth of a step of the curve
    // where the device's own is within about half a step, so a pixel may differ by a step; the
    // smoothing of edges makes a few of those more where it finds an edge on one side only.
    struct Case {
        const char *name;
        bool full, handedOver;
        float scale;
        int most; // how far any pixel may differ
    };
    for (const Case &c : {Case{"into the frame", false, false, 1.0f, 2}, Case{"handed over", true, true, 0.5f, 24},
                          Case{"full tier", true, false, 1.0f, 24}, Case{"reduced", false, false, 0.5f, 8}}) {
        SCOPED_TRACE(c.name);
        testing::Image frames[2];
        for (int encoded = 0; encoded < 2; ++encoded) {
            testing::ScopedPicture draw(&WorldSwitches::Picture::encodedDraw, encoded ? "on" : "off", "on");
            auto world = build(device(), testing::smallLoop(), 192, 108, c.full ? WorldQuality::full() : WorldQuality::lowest(), false);
            ASSERT_TRUE(world);
            ASSERT_EQ(world->drawing().setup().drawsEncoded, encoded == 1);
            world->setSceneHandOver(c.handedOver);
            world->setRenderScale(c.scale);
            ASSERT_EQ(world->handsOverScene(), c.handedOver);
            frames[encoded] = renderPicture(device(), *world, 200);
        }
        ASSERT_EQ(frames[0].width, frames[1].width);
        std::string name = c.name;
        std::replace(name.begin(), name.end(), ' ', '-');
        testing::writePng(frames[0], testing::outputDir() + "/drawn-" + name + "-srgb.png");
        testing::writePng(frames[1], testing::outputDir() + "/drawn-" + name + "-encoded.png");
        const double pixels = double(frames[0].width) * frames[0].height;
        EXPECT_EQ(pixelsOver(frames[0], frames[1], c.most), 0u);
        EXPECT_LE(double(pixelsOver(frames[0], frames[1], 3)), 0.005 * pixels);
        EXPECT_LT(meanDifference(frames[0], frames[1]), 0.5);
    }
    // Dusk blends its glows and glare over the frame: it keeps the sRGB views.
    auto dusk = build(device(), testing::smallLoop(), 64, 36, WorldQuality::lowest(), true);
    ASSERT_TRUE(dusk);
    EXPECT_FALSE(dusk->drawing().setup().drawsEncoded);
}


TEST_F(GpuTest, DuskLookMatchesItsReference) {
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    auto world = build(device(), testing::smallLoop(), 320, 180, WorldQuality::lowest(), true);
    ASSERT_TRUE(world);
    ASSERT_TRUE(world->drawing().dusk());
    EXPECT_FALSE(WorldInternals::frames(*world).duskLightDistances.empty());
    auto img = testing::renderWorld(device(), *world, 1, 200);
    testing::expectMatchesReference(img, "render", "dusk-loop");
}

// At dusk the land look differs from the road's only on road and rider fragments: land chunks
// of other kinds draw with the road's pipeline of the same kinds, which the dusk references keep
// to the picture, and no land pipeline of such kinds is made beside it.
TEST_F(GpuTest, DuskLandWithoutRoadOrRidersSharesTheRoadsPipelines) {
    WorldQuality q = WorldQuality::lowest();
    q.rider_shadow = true;
    auto world = build(device(), testing::smallLoop(), 320, 180, q, true);
    ASSERT_TRUE(world);
    const auto &R = world->drawing();
    ASSERT_TRUE(R.dusk());
    testing::renderWorld(device(), *world, 1, 200);
    constexpr uint32_t roadOrRider = (1u << 2) | (1u << 3) | (1u << 4);
    size_t landMade = 0;
    for (const auto &[variant, pipeline] : R.surfacePipelines()) {
        if (!pipeline->started() || !variant.land) continue;
        ++landMade;
        EXPECT_NE(variant.kinds & roadOrRider, 0u) << std::hex << variant.kinds;
    }
    // The loop's land has plain ground, whose pipeline the road's ground shares.
    bool shared = false;
    for (size_t i = 0; i < R.firstRoadPart(); ++i)
        for (const auto &c : R.parts()[i].chunks)
            if ((c.kinds & roadOrRider) == 0) {
                const auto &p = R.surfacePipeline({c.kinds, true, false, false});
                shared = shared || p.label() == "world (variant)";
            }
    EXPECT_TRUE(shared);
    EXPECT_EQ(made(device(), "land (variant)") + made(device(), "land (shadowed variant)"), landMade);
}

// A frame's read-back buffer holds the picture it takes (a handed-over scene is a fraction of the
// frame, and written host memory stays resident), and takes a whole frame again once it grows.
TEST_F(GpuTest, TheRingsReadBackHoldsThePictureItTakes) {
    gpu::OffscreenRing ring(device(), 64, 36);
    EXPECT_EQ(held(device(), "frame readback"), 0u) << "nothing before the first frame";
    gpu::Texture scene(device(), "handed scene", 32, 18, VK_FORMAT_R8G8B8A8_SRGB, 1,
                       gpu::TextureRenderAttachment | gpu::TextureCopySrc);
    std::vector<uint8_t> pixels(64 * 36 * 4, 0);
    uint64_t sequence = 0;
    uint32_t w = 0, h = 0;
    auto frame = [&](gpu::Texture *picture, float red) {
        auto slot = ring.acquire();
        ASSERT_TRUE(slot);
        gpu::Texture &target = picture ? *picture : ring.texture(*slot);
        gpu::CommandEncoder enc(device(), "ring frame");
        enc.beginRenderPass("clear", {gpu::ColorAttachment{&target, nullptr, std::array<float, 4>{red, 0, 1, 1}}}, std::nullopt)
            .end();
        ring.recordCopy(enc, *slot, target);
        ring.submitted(*slot, enc.submit());
        // The ring marks a frame done in a batch of its own behind the frame's, which the device's
        // own wait does not cover: wait for the queue itself.
        vkQueueWaitIdle(device().queue());
        device().waitIdle();
        ASSERT_EQ(ring.copyNewest(sequence, pixels.data(), pixels.size(), 64 * 4, &sequence, &w, &h), 0);
    };
    const uint64_t whole = 64 * 36 * 4, part = 32 * 18 * 4;
    frame(&scene, 1);
    EXPECT_EQ(w, 32u);
    EXPECT_EQ(h, 18u);
    EXPECT_EQ(pixels[(17 * 64 + 31) * 4], 255);
    EXPECT_EQ(pixels[(17 * 64 + 31) * 4 + 2], 255);
    EXPECT_GE(held(device(), "frame readback"), part);
    EXPECT_LT(held(device(), "frame readback"), whole / 2);
    EXPECT_EQ(held(device(), "frame"), 0u) << "no frame has drawn into the ring's image";
    // The whole frame again: the next slots take it whole, the handed one's buffer among them.
    frame(nullptr, 0);
    frame(nullptr, 0);
    EXPECT_EQ(w, 64u);
    EXPECT_EQ(h, 36u);
    EXPECT_EQ(pixels[(35 * 64 + 63) * 4], 0);
    EXPECT_EQ(pixels[(35 * 64 + 63) * 4 + 2], 255);
    EXPECT_GE(held(device(), "frame readback"), 2 * whole);
    EXPECT_LT(held(device(), "frame readback"), 2 * whole + part);
    EXPECT_GE(held(device(), "frame"), whole);
    // A handed-over scene again: drawn beside a stand-in, the ring's image goes.
    ring.standIn();
    frame(&scene, 1);
    EXPECT_EQ(w, 32u);
    EXPECT_EQ(held(device(), "frame"), 0u);
    EXPECT_GT(held(device(), "frame stand-in"), 0u);
}

// A handed-over scene copies into a buffer of its own size, so a host need not take a whole
// frame's buffer to copy it out of again; a frame the buffer cannot hold is named and left.
TEST_F(GpuTest, TheRingCopiesAFrameIntoABufferOfItsOwnSize) {
    gpu::OffscreenRing ring(device(), 64, 36);
    gpu::Texture scene(device(), "handed scene", 32, 18, VK_FORMAT_R8G8B8A8_SRGB, 1,
                       gpu::TextureRenderAttachment | gpu::TextureCopySrc);
    auto finish = [&](gpu::Texture *picture) {
        auto slot = ring.acquire();
        ASSERT_TRUE(slot);
        gpu::Texture &target = picture ? *picture : ring.texture(*slot);
        gpu::CommandEncoder enc(device(), "ring frame");
        enc.beginRenderPass("clear", {gpu::ColorAttachment {&target, nullptr, std::array<float, 4> {1, 0, 1, 1}}}, std::nullopt)
            .end();
        ring.recordCopy(enc, *slot, target);
        ring.submitted(*slot, enc.submit());
        vkQueueWaitIdle(device().queue());
        device().waitIdle();
    };
    std::vector<uint8_t> small(32 * 18 * 4, 7);
    uint64_t sequence = 0;
    uint32_t w = 0, h = 0;
    finish(&scene);
    ASSERT_EQ(ring.copyNewest(0, small.data(), small.size(), 32 * 4, &sequence, &w, &h), 0);
    EXPECT_EQ(w, 32u);
    EXPECT_EQ(h, 18u);
    EXPECT_EQ(small.back(), 255) << "the scene's last pixel, in the buffer's last byte";
    // The whole frame next: too large for this buffer by its rows and by its width.
    finish(nullptr);
    std::fill(small.begin(), small.end(), 7);
    const uint64_t before = sequence;
    EXPECT_EQ(ring.copyNewest(before, small.data(), small.size(), 32 * 4, &sequence, &w, &h), 2);
    EXPECT_EQ(w, 64u);
    EXPECT_EQ(h, 36u);
    EXPECT_GT(sequence, before);
    EXPECT_TRUE(std::all_of(small.begin(), small.end(), [](uint8_t b) { return b == 7; })) << "nothing copied";
    EXPECT_EQ(ring.copyNewest(before, small.data(), small.size() * 4, 32 * 4, &sequence, &w, &h), 2)
        << "rows narrower than the frame's";
    // A buffer of its size takes it, still the newest after the refusals.
    std::vector<uint8_t> whole(64 * 36 * 4, 7);
    ASSERT_EQ(ring.copyNewest(before, whole.data(), whole.size(), 64 * 4, &sequence, &w, &h), 0);
    EXPECT_EQ(whole.back(), 255);
}

TEST_F(GpuTest, ClearBackdropLeavesTheSkyTransparent) {
    auto world = build(device(), testing::straightRoad(), 64, 36);
    world->setClearBackdrop(true);
    auto img = testing::renderWorld(device(), *world, 1);
    EXPECT_EQ(img.at(0, 0)[3], 0);
    EXPECT_EQ(img.at(32, 34)[3], 255); // the road is drawn
    // Through the composite as well, at render scale 0.5.
    world->setRenderScale(0.5f);
    auto half = testing::renderWorld(device(), *world, 1);
    EXPECT_EQ(half.at(0, 0)[3], 0);
    EXPECT_EQ(half.at(32, 34)[3], 255);
}

TEST_F(GpuTest, FullTierSamplesByDeviceAndSmoothsEdgesWhereSingleSampled) {
    // A CPU device draws one sample a pixel and smooths the edges in the composite, which needs the
    // scene as a texture even at full scale; a real GPU, or VW_MSAA=on, takes four samples.
    for (const char *msaa : {"", "on", "off"}) {
        std::optional<testing::ScopedEnv> set;
        if (*msaa) set.emplace("VW_MSAA", msaa);
        auto world = build(device(), testing::smallLoop(), 96, 54, WorldQuality::full());
        ASSERT_TRUE(world);
        const bool single = std::string(msaa) == "off" || (!*msaa && device().features().software);
        EXPECT_EQ(world->drawing().setup().samples, single ? 1u : 4u) << msaa;
        EXPECT_EQ(world->drawing().setup().edgeAa, single) << msaa;
        EXPECT_EQ(bool(world->drawing().targets().scene), true) << msaa; // the lens reads it in any case
        EXPECT_EQ(bool(world->drawing().targets().msaa), !single) << msaa;
        auto img = testing::renderWorld(device(), *world, 1);
        EXPECT_EQ(img.at(48, 2)[3], 255) << msaa;
    }
    // The lowest tier has no lens: single-sampled edges alone still bring the scene target.
    {
        testing::ScopedEnv off("VW_MSAA", "off");
        WorldQuality q = WorldQuality::lowest();
        q.msaa = true;
        auto world = build(device(), testing::smallLoop(), 96, 54, q);
        ASSERT_TRUE(world);
        EXPECT_TRUE(world->drawing().targets().scene);
        EXPECT_TRUE(world->drawing().setup().edgeAa);
    }
    testing::ScopedEnv msaa("VW_MSAA", "on");
    auto world = build(device(), testing::smallLoop(), 96, 54, WorldQuality::full());
    ASSERT_TRUE(world);
    EXPECT_EQ(world->drawing().setup().samples, 4u);
    auto img = testing::renderWorld(device(), *world, 2);
    EXPECT_EQ(img.at(48, 2)[3], 255);
    world->setRenderScale(0.5f);
    EXPECT_EQ(world->drawing().targets().width, 48u);
    auto half = testing::renderWorld(device(), *world, 2);
    EXPECT_GT(half.at(48, 2)[2], half.at(48, 2)[0]);
    testing::writePng(half, testing::outputDir() + "/full-half-scale.png");
}

// Tree crowns and buildings keep their colours at full quality: in the frame above the horizon,
// green crowns and no white blotches, where a broken texture path leaves them white.
void expectColouredCrowns(const testing::Image &img, const char *what) {
    size_t white = 0, green = 0, upper = size_t(img.width) * (img.height * 2 / 5);
    for (uint32_t y = 0; y < img.height * 2 / 5; ++y)
        for (uint32_t x = 0; x < img.width; ++x) {
            const uint8_t *p = img.at(x, y);
            if (std::min({p[0], p[1], p[2]}) > 225) ++white;
            if (p[1] > p[0] + 20 && p[1] > p[2] + 20) ++green;
        }
    EXPECT_LT(white, upper / 200) << what;
    EXPECT_GT(green, upper / 50) << what;
}

TEST_F(GpuTest, FullTierMatchesItsReferenceAsShippedAndAsARealGpuDrawsIt) {
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    // The road through the scenery's rows of trees, the models' and the built trees' textures.
    const scenery::SceneryData trees = testing::treeScenery();
    WorldStyle style = testing::lowestStyle(false);
    style.quality = WorldQuality::full();
    {
        // A real GPU's path: BC7 texels, four samples a pixel and the trees' own distances.
        testing::ScopedEnv codec("VW_TEXTURE_CODEC", "bc"), msaa("VW_MSAA", "on");
        auto world = testing::sceneryWorld(device(), &trees, 480, 270, style);
        ASSERT_TRUE(world);
        ASSERT_EQ(world->drawing().setup().samples, 4u);
        auto img = testing::renderWorld(device(), *world, 2, 120);
        expectColouredCrowns(img, "bc7, 4 samples");
        testing::expectMatchesReference(img, "render", "full-scenery-bc7-msaa");
    }
    // What this device ships with: on lavapipe plain texels, one sample, smoothed edges, the CPU
    // device's tree distances and its road noise.
    letTheDeviceChooseTreeDistances();
    letTheDeviceChooseRoadNoise();
    auto world = testing::sceneryWorld(device(), &trees, 480, 270, style);
    ASSERT_TRUE(world);
    auto img = testing::renderWorld(device(), *world, 2, 120);
    expectColouredCrowns(img, "as shipped");
    testing::expectMatchesReference(img, "render", "full-scenery");
}

TEST_F(GpuTest, TimestampsFeedTheSmoothedGpuTime) {
    auto world = build(device(), testing::smallLoop(), 64, 36);
    if (!device().features().timestamps) GTEST_SKIP() << "no timestamps on this device";
    ASSERT_TRUE(world->timesFrames());
    EXPECT_FALSE(world->gpuFrameMs());
    for (int i = 0; i < 6; ++i) {
        world->update({100.0 + i, 8, 90, 200, false}, 1.0f / 60);
        testing::renderWorld(device(), *world, 1, 100 + i);
    }
    world->update({110, 8, 90, 200, false}, 1.0f / 60);
    ASSERT_TRUE(world->gpuFrameMs());
    EXPECT_GT(*world->gpuFrameMs(), 0);
    EXPECT_TRUE(world->setFrameBudget(16.7f));
    EXPECT_EQ(WorldInternals::frames(*world).governor.steps, 7u); // lowest tier: down to 0.35
}

TEST(SoftwareFrameBudget, ThirtyFramesASecondByDayTwentyFiveAtDuskTwentyOnTwoCoresUnlessTheSwitchSaysOtherwise) {
    struct Case {
        uint32_t cores;
        std::optional<float> rate;
        bool dusk;
        float budgetMs;
    };
    const Case cases[] = {
        {1, std::nullopt, false, 50.0f},
        {2, std::nullopt, false, 50.0f},
        {3, std::nullopt, false, 1000.0f / 30},
        {16, std::nullopt, false, 1000.0f / 30},
        {2, 30.0f, false, 1000.0f / 30},
        {8, 20.0f, false, 50.0f},
        {4, 5.0f, false, 1000.0f / 30},
        {2, 120.0f, false, 50.0f},
        {4, std::nanf(""), false, 1000.0f / 30},
        // Dusk trades frames for sharpness above two cores; at two, the frame of 20 is already less.
        {4, std::nullopt, true, 40.0f},
        {16, std::nullopt, true, 40.0f},
        {2, std::nullopt, true, 50.0f},
        {4, 30.0f, true, 1000.0f / 30},
        {4, 5.0f, true, 40.0f},
    };
    for (const auto &c : cases)
        EXPECT_FLOAT_EQ(World::softwareFrameBudgetMs(c.cores, c.rate, c.dusk), c.budgetMs)
            << c.cores << " cores, " << (c.rate ? std::to_string(*c.rate) : "no switch") << (c.dusk ? ", dusk" : ", day");
}

TEST_F(GpuTest, ADuskWorldOnACpuDeviceTakesTheDuskBudget) {
    if (!device().features().timestamps) GTEST_SKIP() << "no timestamps on this device";
    for (const bool dark : {false, true}) {
        auto world = testing::buildWorld(device(), testing::smallLoop(), 64, 36, testing::lowestStyle(dark));
        ASSERT_TRUE(world);
        ASSERT_TRUE(world->setFrameBudget(16.7f));
        const float expected = device().features().software
                                   ? World::softwareFrameBudgetMs(gpu::JobPool::processors(), std::nullopt, dark)
                                   : 16.7f;
        EXPECT_FLOAT_EQ(WorldInternals::frames(*world).governor.budget, expected) << (dark ? "dusk" : "day");
    }
}

TEST_F(GpuTest, AFullWorldOnACpuDeviceMayScaleDownToTheLowestTiersFloor) {
    if (!device().features().timestamps) GTEST_SKIP() << "no timestamps on this device";
    auto world = build(device(), testing::smallLoop(), 64, 36, WorldQuality::full());
    ASSERT_TRUE(world);
    ASSERT_TRUE(world->setFrameBudget(16.7f));
    // Full quality stops at half scale where a GPU draws; the host's cores go on to 0.35.
    EXPECT_EQ(WorldInternals::frames(*world).governor.steps, device().features().software ? 7u : 5u);
    // The host's cores start there too, searching upwards; a GPU starts sharp.
    EXPECT_FLOAT_EQ(world->drawing().renderScale(), device().features().software ? 0.35f : 1.0f);
    // The host's cores trade sharpness for 30 frames a second, never for more.
    EXPECT_FLOAT_EQ(WorldInternals::frames(*world).governor.budget,
                    device().features().software ? World::softwareFrameBudgetMs(gpu::JobPool::processors(), std::nullopt) : 16.7f);
    EXPECT_TRUE(WorldInternals::frames(*world).governor.searching());
    // A later budget (another frame rate) leaves the scale the governor reached alone.
    world->setRenderScale(0.5f);
    ASSERT_TRUE(world->setFrameBudget(33.3f));
    EXPECT_FLOAT_EQ(world->drawing().renderScale(), 0.5f);
    EXPECT_FALSE(world->setFrameBudget(0));
    EXPECT_FALSE(WorldInternals::frames(*world).governor.steps);
}

TEST_F(GpuTest, PassTimingTimesTheGroupsEachFrameDraws) {
    if (!device().features().timestamps) GTEST_SKIP() << "no timestamps on this device";
    WorldQuality q = WorldQuality::lowest();
    q.rider_shadow = true;
    WorldStyle style = testing::lowestStyle(false);
    style.quality = q;
    const scenery::SceneryData trees = testing::treeScenery();
    auto world = testing::sceneryWorld(device(), &trees, 64, 36, style);
    ASSERT_TRUE(world);
    // Trees but no grass at this tier, and no maize field beside this road: those groups go untimed.
    ASSERT_TRUE(world->drawing().leaves() && world->drawing().leaves()->trees);
    ASSERT_FALSE(world->drawing().leaves()->grass || world->drawing().leaves()->maize);
    EXPECT_FALSE(world->passTimes()); // off unless asked for
    world->setPassTiming(true);
    ASSERT_TRUE(world->passTimes());
    PassTimer &timer = *world->passTimes();
    auto frame = [&] {
        testing::renderWorld(device(), *world, 1);
        timer.collect();
    };
    auto timed = [&](std::vector<FramePass> expected) {
        for (size_t p = 0; p < FramePlan::timeGroups().size(); ++p) {
            bool want = std::find(expected.begin(), expected.end(), FramePass(p)) != expected.end();
            EXPECT_EQ(timer.lastTimed(FramePass(p)), want) << FramePlan::timeGroups()[p];
        }
    };
    // Straight into the frame: the world pass ends with the vignette, no composite. A world pass
    // drawn encoded takes the vignette in its fragments instead.
    frame();
    std::vector<FramePass> straight {FramePlan::group("shadow"), FramePlan::group("riders"), FramePlan::group("surface"), FramePlan::group("leaves"),
                                     FramePlan::group("trees"), FramePlan::group("sky")};
    if (!world->drawing().setup().drawsEncoded) straight.push_back(FramePlan::group("vignette"));
    timed(straight);
    EXPECT_EQ(timer.totalFrames(), 1u);
    EXPECT_FALSE(timer.smoothed()); // the first frame, which builds the shader variants, is not smoothed in
    // At half scale the composite pass draws the frame and the vignette goes.
    world->setRenderScale(0.5f);
    frame();
    timed({FramePlan::group("shadow"), FramePlan::group("riders"), FramePlan::group("surface"), FramePlan::group("leaves"), FramePlan::group("trees"), FramePlan::group("sky"),
           FramePlan::group("composite")});
    EXPECT_EQ(timer.totalFrames(), 2u);
    ASSERT_TRUE(timer.smoothed());
    // A clear backdrop has no sky; the showroom no world ground or plants.
    world->setClearBackdrop(true);
    world->setShowroom(0.0f);
    frame();
    timed({FramePlan::group("shadow"), FramePlan::group("riders"), FramePlan::group("surface"), FramePlan::group("composite")});
    timer.restartTotals();
    EXPECT_EQ(timer.totalFrames(), 0u);
    for (float ms : timer.mean()) EXPECT_EQ(ms, 0.0f);
    world->setPassTiming(false);
    EXPECT_FALSE(world->passTimes());
    testing::renderWorld(device(), *world, 1); // untimed frames draw as before
}

} // namespace
} // namespace vw
