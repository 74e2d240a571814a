#include <gtest/gtest.h>

#include "core/World.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

// A rider in a red jersey on the straight road.
std::unique_ptr<World> build(gpu::Device &device, bool dark, uint32_t w = 320, uint32_t h = 180) {
    WorldStyle style = testing::lowestStyle(dark);
    style.quality.rider_detail = 1; // the finest level up close, where the prints show
    style.rider_colors = rider::RiderColors::fromSrgb(0xd03a2a, 0x202020, 0x2a6fd0);
    return testing::buildWorld(device, testing::straightRoad(), w, h, style);
}

// The share of pixels in the box whose red clearly leads: the rider's red jersey.
double jerseyShare(const testing::Image &img, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    size_t n = 0, all = 0;
    for (uint32_t y = y0; y < y1; ++y)
        for (uint32_t x = x0; x < x1; ++x, ++all) {
            const uint8_t *p = img.at(x, y);
            if (p[0] > p[1] + 60 && p[0] > p[2] + 60) ++n;
        }
    return all ? double(n) / double(all) : 0;
}

TEST_F(GpuTest, TheBuiltInRiderIsDrawnInItsKitFromBehindAndFromTheSide) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "light");
        auto world = build(device(), dark);
        ASSERT_TRUE(world);
        EXPECT_GT(world->renderer->riderTriangleCount(), 1000u);
        auto chase = testing::renderWorld(device(), *world, 1, 100);
        testing::writePng(chase, testing::outputDir() + (dark ? "/rider-chase-dusk.png" : "/rider-chase-light.png"));
        // The jersey fills part of the picture's middle, where the chase camera has the rider.
        EXPECT_GT(jerseyShare(chase, 130, 70, 190, 130), dark ? 0.01 : 0.05);
        // Nothing of it above the rider, where the sky is (the woods beside the road turn orange at dusk).
        EXPECT_EQ(jerseyShare(chase, 120, 0, 200, 40), 0);
        world->setCamera(CameraMode::Side);
        for (int i = 0; i < 80; ++i) world->update({100.0 + 0.1 * i, 3, 80, 150, false}, 0.05f);
        auto side = testing::renderWorld(device(), *world, 1, 108);
        testing::writePng(side, testing::outputDir() + (dark ? "/rider-side-dusk.png" : "/rider-side-light.png"));
        EXPECT_GT(jerseyShare(side, 0, 0, 320, 180), 0.002);
    }
}

TEST_F(GpuTest, TheRiderUpCloseShowsThePrintOnTheBack) {
    auto world = build(device(), false, 960, 540);
    ASSERT_TRUE(world);
    auto img = testing::renderWorld(device(), *world, 1, 100);
    testing::writePng(img, testing::outputDir() + "/rider-close-light.png");
    // The lettering: off-white on the red jersey's lower back, below the helmet.
    size_t light = 0;
    for (uint32_t y = 295; y < 340; ++y)
        for (uint32_t x = 445; x < 492; ++x) {
            const uint8_t *p = img.at(x, y);
            if (p[0] > 200 && p[1] > 190 && p[2] > 180) ++light;
        }
    EXPECT_GT(light, 3u);
}

TEST_F(GpuTest, ANewKitRepaintsTheRider) {
    auto world = build(device(), false);
    ASSERT_TRUE(world);
    auto red = testing::renderWorld(device(), *world, 1, 100);
    // Two kits before the next frame: the second wins, and the first's write is never left
    // pointing at a buffer that went.
    world->setRiderColors(rider::RiderColors::fromSrgb(0x2040c0, 0x202020, 0x2a6fd0));
    world->setRiderColors(rider::RiderColors::fromSrgb(0x20c040, 0x202020, 0x2a6fd0));
    auto green = testing::renderWorld(device(), *world, 1, 100);
    EXPECT_GT(jerseyShare(red, 130, 70, 190, 130), 0.05);
    EXPECT_EQ(jerseyShare(green, 130, 70, 190, 130), 0);
}

} // namespace
} // namespace vw
