// Dusk and the tiers, the readback ring, the clear backdrop, and the frame's budgets and timings.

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
        enc.beginRenderPass("clear", {gpu::ColorAttachment {&target, nullptr, std::array<float, 4> {red, 0, 1, 1}}}, std::nullopt)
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
        {1, std::nullopt, false, 40.0f},
        {2, std::nullopt, false, 40.0f},
        {3, std::nullopt, false, 1000.0f / 30},
        {16, std::nullopt, false, 1000.0f / 30},
        {2, 30.0f, false, 1000.0f / 30},
        {8, 20.0f, false, 50.0f},
        {4, 5.0f, false, 1000.0f / 30},
        {2, 120.0f, false, 40.0f},
        {4, std::nanf(""), false, 1000.0f / 30},
        // Dusk trades frames for sharpness above two cores; at two, the frame of 25 is already so.
        {4, std::nullopt, true, 40.0f},
        {16, std::nullopt, true, 40.0f},
        {2, std::nullopt, true, 40.0f},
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
