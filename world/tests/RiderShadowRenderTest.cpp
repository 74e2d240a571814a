// The rider's shadow on the surfaces in one tap on a CPU device against a real GPU's four, in
// rendered frames on lavapipe with validation on, and which device takes which.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/World.h"
#include "gpu/Device.h"
#include "render/Renderer.h"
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
    } cases[] = {{true, nullptr, false}, {false, nullptr, true}, {true, "soft", true},
                 {false, "sharp", false}, {true, "auto", false}, {false, "auto", true}};
    for (const Case &c : cases) {
        std::optional<testing::ScopedEnv> env;
        if (c.env) env.emplace("VW_RIDER_SHADOW", c.env);
        gpu::DeviceFeatures features;
        features.software = c.software;
        EXPECT_EQ(renderer::Renderer::softRiderShadow(features), c.soft) << c.software << " " << (c.env ? c.env : "(unset)");
    }
}

// The straight road from the chase camera, with the rider's shadow in as many taps as the switch
// (or, at "auto", the device) says, or without the shadow.
testing::Image shadowFrame(gpu::Device &device, bool dark, const char *taps, bool shadow, bool *soft) {
    testing::ScopedEnv env("VW_RIDER_SHADOW", taps);
    WorldStyle style = testing::lowestStyle(dark);
    style.quality.rider_shadow = shadow;
    auto world = testing::buildWorld(device, testing::straightRoad(), 320, 180, style);
    if (!world) return {};
    *soft = world->renderer->riderShadowSoft;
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

} // namespace
} // namespace vw
