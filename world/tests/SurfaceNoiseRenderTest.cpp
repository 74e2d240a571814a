// A CPU device's cheaper surface noise (the houses', far woods' and ground grain's from the integer
// hash) against a real GPU's sine-hashed noise, in rendered frames on lavapipe with validation on,
// and which device takes which.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/World.h"
#include "course/Scenery.h"
#include "gpu/Device.h"
#include "render/Renderer.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

// The fine noise is a real GPU's only; the switch overrides the device either way.
TEST(SurfaceNoise, IsTheCheapOneOnACpuDeviceUnlessTheSwitchSaysOtherwise) {
    struct Case {
        bool software;
        const char *env;
        bool fine;
    } cases[] = {{true, nullptr, false}, {false, nullptr, true}, {true, "fine", true}, {false, "cheap", false}, {true, "auto", false}, {false, "auto", true}};
    for (const Case &c : cases) {
        testing::ScopedPicture env(&WorldSwitches::Picture::fineSurfaceNoise, c.env, "fine");
        gpu::DeviceFeatures features;
        features.software = c.software;
        EXPECT_EQ(renderer::Renderer::fineSurfaceNoise(features, WorldSwitches::defaults().picture), c.fine) << c.software << " " << (c.env ? c.env : "(unset)");
    }
}

// Flat land round the straight road north, houses of each style close by it on both sides from
// 110 m on.
scenery::SceneryData houses() {
    scenery::SceneryData d = testing::flatLand();
    for (int i = 0; i < 8; ++i) {
        const float z = -130 - 18 * float(i);
        d.buildings.push_back(testing::house(16 + 2 * float(i % 2), z, 1.5708f, uint8_t(i)));
        d.buildings.push_back(testing::house(-15 - 2 * float(i % 3), z - 7, 1.5708f, uint8_t(i + 3)));
    }
    return d;
}

// The street from the chase camera, the surfaces' noise as the switch (or, at "auto", the device)
// says.
testing::Image streetFrame(gpu::Device &device, const scenery::SceneryData &data, bool dark, const char *noise) {
    testing::ScopedPicture env(&WorldSwitches::Picture::fineSurfaceNoise, noise, "fine");
    auto built = World::withFarField(device, VK_FORMAT_R8G8B8A8_SRGB, 480, 270, testing::straightRoad(),
                                     testing::lowestStyle(dark), {}, &data);
    if (!std::holds_alternative<std::unique_ptr<World>>(built)) {
        ADD_FAILURE() << "the street's world was not built";
        return {};
    }
    World &world = *std::get<std::unique_ptr<World>>(built);
    const bool fine = world.drawing().setup().surfaceFineNoise;
    EXPECT_EQ(fine, std::string(noise) == "fine");
    auto img = testing::renderWorld(device, world, 2, 110);
    testing::writePng(img, testing::outputDir() + "/surface-noise-" + (fine ? "fine" : "cheap") + (dark ? "-dusk.png" : ".png"));
    return img;
}

// The CPU device's houses keep the full noise's look: the frame's colours on average,
// few pixels far off, by day and at dusk. The noise itself differs, so the frames do.
TEST_F(GpuTest, OnACpuDeviceTheSurfacesCheaperNoiseKeepsTheirLook) {
    ASSERT_TRUE(device().features().software);
    const scenery::SceneryData data = houses();
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        const testing::Image cheap = streetFrame(device(), data, dark, "auto");
        const testing::Image full = streetFrame(device(), data, dark, "fine");
        ASSERT_FALSE(cheap.rgba.empty());
        ASSERT_EQ(cheap.rgba.size(), full.rgba.size());
        const testing::LookDifference d = testing::lookDifference(cheap, full);
        EXPECT_GT(d.meanDelta, 0.05);
        EXPECT_LT(d.meanDelta, 2.0);
        EXPECT_LT(d.offShare(), 0.01);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(d.meanA[c], d.meanB[c], 1.5) << c;
        std::printf("%s: mean delta %.2f, worst %d, %.2f%% over 24\n", dark ? "dusk" : "day", d.meanDelta, d.worst,
                    100 * d.offShare());
    }
}

} // namespace
} // namespace vw
