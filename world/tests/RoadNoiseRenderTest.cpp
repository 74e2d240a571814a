// The road's cheaper noise of a CPU device against the full sine-hashed noise of a real GPU, in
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

// The full noise is a real GPU's only; the switch overrides the device either way.
TEST(RoadNoise, IsTheCheapOneOnACpuDeviceUnlessTheSwitchSaysOtherwise) {
    struct Case {
        bool software;
        const char *env;
        bool fine;
    } cases[] = {{true, nullptr, false}, {false, nullptr, true}, {true, "fine", true}, {false, "cheap", false}, {true, "auto", false}, {false, "auto", true}};
    for (const Case &c : cases) {
        testing::ScopedPicture env(&WorldSwitches::Picture::fineRoadNoise, c.env, "fine");
        gpu::DeviceFeatures features;
        features.software = c.software;
        EXPECT_EQ(renderer::Renderer::fineRoadNoise(features, WorldSwitches::defaults().picture), c.fine) << c.software << " " << (c.env ? c.env : "(unset)");
    }
}

// The straight road from the chase camera, the road's noise as the switch (or, at "auto", the
// device) says.
testing::Image roadFrame(gpu::Device &device, bool dark, const char *noise, bool *fine) {
    testing::ScopedPicture env(&WorldSwitches::Picture::fineRoadNoise, noise, "fine");
    auto world = testing::buildWorld(device, testing::straightRoad(), 320, 180, testing::lowestStyle(dark));
    if (!world) return {};
    *fine = world->drawing().setup().roadFineNoise;
    auto img = testing::renderWorld(device, *world, 1, 100);
    testing::writePng(img, testing::outputDir() + "/road-noise-" + (*fine ? "fine" : "cheap") + (dark ? "-dusk.png" : "-light.png"));
    return img;
}

// Worn paint: bright and grey, below the horizon (the sky is bright too).
bool isPaint(const testing::Image &img, uint32_t x, uint32_t y) {
    const uint8_t *p = img.at(x, y);
    const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
    return lo > 120 && hi - lo < 40;
}

// The CPU device's road keeps the full road's look: its colours on average, few pixels far off,
// and the edge lines and centre dashes on the same pixels, by day and at dusk. (Its broad mottle
// comes from the vertices: without it the light road's mean delta doubles and its means part.)
TEST_F(GpuTest, OnACpuDeviceTheRoadsCheaperNoiseKeepsItsColoursAndMarkings) {
    ASSERT_TRUE(device().features().software);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "light");
        bool cheapFine = true, fullFine = false;
        const testing::Image cheap = roadFrame(device(), dark, "auto", &cheapFine);
        const testing::Image full = roadFrame(device(), dark, "fine", &fullFine);
        EXPECT_FALSE(cheapFine);
        EXPECT_TRUE(fullFine);
        ASSERT_FALSE(cheap.rgba.empty());
        ASSERT_EQ(cheap.rgba.size(), full.rgba.size());
        // Below the horizon, where the road and its shoulders are.
        const uint32_t top = cheap.height / 2;
        const testing::LookDifference d = testing::lookDifference(cheap, full, top);
        size_t paintBoth = 0, paintEither = 0;
        for (uint32_t y = top; y < cheap.height; ++y)
            for (uint32_t x = 0; x < cheap.width; ++x) {
                const bool pa = isPaint(cheap, x, y), pb = isPaint(full, x, y);
                paintBoth += pa && pb;
                paintEither += pa || pb;
            }
        // The noise itself differs, so the frames do; the look stays.
        EXPECT_GT(d.meanDelta, 0.05);
        EXPECT_LT(d.meanDelta, 3.0);
        EXPECT_LT(d.offShare(), 0.01);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(d.meanA[c], d.meanB[c], 2.0) << c;
        EXPECT_GT(paintEither, 150u);
        EXPECT_GT(double(paintBoth) / double(paintEither), 0.9) << paintBoth << " of " << paintEither;
        std::printf("%s: mean delta %.2f, %.2f%% over 24, paint %zu of %zu\n", dark ? "dusk" : "light", d.meanDelta,
                    100 * d.offShare(), paintBoth, paintEither);
    }
}

} // namespace
} // namespace vw
