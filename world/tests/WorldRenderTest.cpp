#include <gtest/gtest.h>

#include "core/World.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

std::unique_ptr<World> build(gpu::Device &device, const route::RouteInput &route, uint32_t w, uint32_t h,
                             WorldQuality q = WorldQuality::lowest(), bool dark = false) {
    WorldStyle style;
    style.quality = q;
    style.dark = dark;
    auto r = World::withFarField(device, VK_FORMAT_R8G8B8A8_SRGB, w, h, route, style);
    if (auto *e = std::get_if<WorldError>(&r)) ADD_FAILURE() << e->display();
    return std::get_if<std::unique_ptr<World>>(&r) ? std::move(std::get<std::unique_ptr<World>>(r)) : nullptr;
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

} // namespace
} // namespace vw
