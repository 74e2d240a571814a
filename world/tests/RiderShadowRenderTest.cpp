// The rider's shadow on the surfaces in one tap on a CPU device against a real GPU's four, in
// rendered frames on lavapipe with validation on, and which device takes which.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/World.h"
#include "gpu/Device.h"
#include "render/Renderer.h"
#include "render/RiderPass.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

// Four taps are a real GPU's only; the switch overrides the device either way.
TEST(RiderShadow, IsOneTapOnACpuDeviceUnlessTheSwitchSaysOtherwise) {
    struct Case {
        bool software;
        const char *env;
        bool soft;
    } cases[] = {{true, nullptr, false}, {false, nullptr, true}, {true, "soft", true}, {false, "sharp", false}, {true, "auto", false}, {false, "auto", true}};
    for (const Case &c : cases) {
        testing::ScopedPicture env(&WorldSwitches::Picture::softRiderShadow, c.env, "soft");
        gpu::DeviceFeatures features;
        features.software = c.software;
        EXPECT_EQ(renderer::Renderer::softRiderShadow(features, WorldSwitches::defaults().picture), c.soft) << c.software << " " << (c.env ? c.env : "(unset)");
    }
}

// The straight road from the chase camera, with the rider's shadow in as many taps as the switch
// (or, at "auto", the device) says, or without the shadow.
testing::Image shadowFrame(gpu::Device &device, bool dark, const char *taps, bool shadow, bool *soft) {
    testing::ScopedPicture env(&WorldSwitches::Picture::softRiderShadow, taps, "soft");
    WorldStyle style = testing::lowestStyle(dark);
    style.quality.rider_shadow = shadow;
    auto world = testing::buildWorld(device, testing::straightRoad(), 320, 180, style);
    if (!world) return {};
    *soft = world->drawing().setup().riderShadowSoft;
    auto img = testing::renderWorld(device, *world, 1, 100);
    testing::writePng(img, testing::outputDir() + "/rider-shadow-" + (shadow ? (*soft ? "soft" : "sharp") : "none") +
                               (dark ? "-dusk.png" : "-light.png"));
    return img;
}

int delta(const testing::Image &a, const testing::Image &b, uint32_t x, uint32_t y) {
    const uint8_t *p = a.at(x, y), *q = b.at(x, y);
    return std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
}

// The CPU device's one tap darkens the pixels the four taps darken, to within the edge the taps
// soften, by day and at dusk.
TEST_F(GpuTest, OnACpuDeviceTheRidersOneTapShadowFallsWhereItsFourTapsDo) {
    ASSERT_TRUE(device().features().software);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "light");
        bool soft = false, sharp = true, ignored = false;
        const testing::Image four = shadowFrame(device(), dark, "soft", true, &soft);
        const testing::Image one = shadowFrame(device(), dark, "auto", true, &sharp);
        const testing::Image none = shadowFrame(device(), dark, "soft", false, &ignored);
        ASSERT_TRUE(soft);
        ASSERT_FALSE(sharp) << "a CPU device takes one tap";
        ASSERT_FALSE(four.rgba.empty() || one.rgba.empty() || none.rgba.empty());
        uint32_t shadowed = 0, alsoShadowed = 0, apart = 0;
        for (uint32_t y = 0; y < four.height; ++y)
            for (uint32_t x = 0; x < four.width; ++x) {
                if (delta(one, four, x, y) > 4) ++apart;
                if (delta(four, none, x, y) <= 24) continue;
                ++shadowed;
                if (delta(one, none, x, y) > 24) ++alsoShadowed;
            }
        EXPECT_GT(shadowed, 40u) << "the rider casts a shadow on the road";
        EXPECT_GE(alsoShadowed * 10, shadowed * 9);
        EXPECT_LE(apart * 2, shadowed) << "only its edge differs";
        EXPECT_LE(apart, four.width * four.height / 200);
    }
}

// Riders the shadow's square reaches take it in one tap on a CPU device below half scale only; the
// switch overrides the device either way, and never below half scale's bound.
TEST(RiderSelfShadow, IsOneTapBelowHalfScaleOnACpuDeviceUnlessTheSwitchSaysOtherwise) {
    struct Case {
        bool software;
        const char *env;
        float scale;
        bool oneTap;
    } cases[] = {{true, nullptr, 0.35f, true}, {true, nullptr, 0.49f, true}, {true, nullptr, 0.5f, false}, {true, nullptr, 1.0f, false}, {false, nullptr, 0.35f, false}, {true, "off", 0.35f, false}, {false, "on", 0.35f, true}, {false, "on", 1.0f, false}, {true, "auto", 0.25f, true}};
    for (const Case &c : cases) {
        testing::ScopedPicture env(&WorldSwitches::Picture::riderSelfShadowScaled, c.env, "on");
        gpu::DeviceFeatures features;
        features.software = c.software;
        EXPECT_EQ(renderer::RiderPass::oneTapSelfShadow(features, WorldSwitches::defaults().picture, c.scale), c.oneTap)
            << c.software << " " << (c.env ? c.env : "(unset)") << " " << c.scale;
    }
}

// The rider from the chase camera at the ride's floor scale with its shadow in one tap or four
// (the switch, or at "auto" the device) or without the shadow, and the pipelines the frame made.
struct SelfShadowFrame {
    testing::Image image;
    uint32_t oneTapPipelines = 0;
};
SelfShadowFrame selfShadowFrame(gpu::Device &device, bool dark, const char *scaled, bool shadow, float scale) {
    testing::ScopedPicture env(&WorldSwitches::Picture::riderSelfShadowScaled, scaled, "on");
    WorldStyle style = testing::lowestStyle(dark);
    style.quality.rider_shadow = shadow;
    style.quality.rider_detail = 1;
    auto world = testing::buildWorld(device, testing::straightRoad(), 640, 360, style);
    if (!world) return {};
    world->setRenderScale(scale);
    SelfShadowFrame f;
    f.image = testing::renderWorld(device, *world, 1, 100);
    f.oneTapPipelines = testing::livePipelines(device, "skinned rider (one-tap shadow)");
    return f;
}

// At the floor's scale this CPU device's riders take their own shadow in one tap: it darkens them
// where four taps do, to within the edge the taps soften; at full scale the four taps stay.
TEST_F(GpuTest, AtTheFloorsScaleACpuDevicesRiderTakesItsShadowInOneTap) {
    ASSERT_TRUE(device().features().software);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "light");
        const SelfShadowFrame one = selfShadowFrame(device(), dark, "auto", true, 0.35f);
        const SelfShadowFrame four = selfShadowFrame(device(), dark, "off", true, 0.35f);
        const SelfShadowFrame none = selfShadowFrame(device(), dark, "auto", false, 0.35f);
        ASSERT_FALSE(one.image.rgba.empty() || four.image.rgba.empty() || none.image.rgba.empty());
        EXPECT_EQ(one.oneTapPipelines, 1u);
        EXPECT_EQ(four.oneTapPipelines, 0u);
        EXPECT_EQ(none.oneTapPipelines, 0u) << "without the shadow no rider takes its lookups";
        const std::string look = dark ? "-dusk.png" : "-light.png";
        testing::writePng(one.image, testing::outputDir() + "/rider-self-shadow-one" + look);
        testing::writePng(four.image, testing::outputDir() + "/rider-self-shadow-four" + look);
        uint32_t shadowed = 0, alsoShadowed = 0, apart = 0;
        for (uint32_t y = 0; y < four.image.height; ++y)
            for (uint32_t x = 0; x < four.image.width; ++x) {
                if (delta(one.image, four.image, x, y) > 4) ++apart;
                if (delta(four.image, none.image, x, y) <= 24) continue;
                ++shadowed;
                if (delta(one.image, none.image, x, y) > 24) ++alsoShadowed;
            }
        EXPECT_GT(shadowed, 40u);
        EXPECT_GE(alsoShadowed * 10, shadowed * 9);
        EXPECT_LE(apart * 4, shadowed) << "only the shadow's edge on the rider differs";
        // At full scale the same device keeps four taps.
        const SelfShadowFrame full = selfShadowFrame(device(), dark, "auto", true, 1.0f);
        const SelfShadowFrame fullFour = selfShadowFrame(device(), dark, "off", true, 1.0f);
        EXPECT_EQ(full.oneTapPipelines, 0u);
        EXPECT_EQ(full.image.rgba, fullFour.image.rgba);
    }
}

// A step of scale across the one tap's threshold lets the other count's pipelines go with the
// frame that switches, rather than keep both pairs for seconds: on a CPU device each holds megabytes.
TEST_F(GpuTest, ACpuDevicesRiderLetsTheOtherTapCountsPipelinesGoAsTheScaleCrossesHalf) {
    ASSERT_TRUE(device().features().software);
    testing::ScopedPicture env(&WorldSwitches::Picture::riderSelfShadowScaled, "auto", "on");
    WorldStyle style = testing::lowestStyle(false);
    style.quality.rider_shadow = true;
    style.quality.rider_detail = 1;
    auto world = testing::buildWorld(device(), testing::straightRoad(), 640, 360, style);
    ASSERT_TRUE(world);
    const auto live = [&](const char *label) { return testing::livePipelines(device(), label); };
    for (const float scale : {0.66f, 0.42f, 0.66f}) {
        SCOPED_TRACE(scale);
        world->setRenderScale(scale);
        testing::renderWorld(device(), *world, 2, 100);
        const bool oneTap = scale < 0.5f;
        EXPECT_EQ(live("skinned rider (one-tap shadow)"), oneTap ? 1u : 0u);
        EXPECT_EQ(live("skinned rider"), oneTap ? 0u : 1u);
        // Without the fabric's relief the rest of the rider draws in the fabric's pipeline.
        EXPECT_EQ(live("skinned rider (one-tap shadow, no fabric)"), 0u);
        EXPECT_EQ(live("skinned rider (no fabric)"), 0u);
    }
}

// The shadow pass leaves out the triangles facing away from the sun, as the main pass does those
// facing away from the eye: the sun's nearest surface along each ray faces it (a closed surface is
// entered through its face, and what may show its back is laid out both ways), so the rider still
// casts its shadow on the road and on itself.
TEST_F(GpuTest, TheRidersShadowPassLeavesOutTheBacksAndStillCastsTheShadow) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "light");
        testing::Image frames[2];
        for (int i = 0; i < 2; ++i) {
            frames[i] = selfShadowFrame(device(), dark, "off", i == 0, 1.0f).image;
            ASSERT_FALSE(frames[i].rgba.empty());
        }
        const testing::Image &culled = frames[0], &none = frames[1];
        uint32_t shadowed = 0;
        for (uint32_t y = 0; y < culled.height; ++y)
            for (uint32_t x = 0; x < culled.width; ++x)
                if (delta(culled, none, x, y) > 24) ++shadowed;
        EXPECT_GT(shadowed, 200u) << "the rider casts its shadow on the road and on itself";
    }
}

} // namespace
} // namespace vw
