#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/World.h"
#include "course/FarField.h"
#include "support/GpuTestSupport.h"
#include "terrain/base/MeshPrimitives.h"

namespace vw {
namespace far_land_render_test {

using testing::GpuTest;

// 12 km of hills in 100 m cells about the small loop, rising to some 600 m over the road, a
// forest band to the north.
farfield::FarFieldData hills() {
    farfield::FarFieldData d;
    d.anchor[0] = 46, d.anchor[1] = 14;
    d.cell = 100;
    d.columns = d.rows = 121;
    d.origin = {-6000, -6000};
    for (uint32_t r = 0; r < d.rows; ++r)
        for (uint32_t c = 0; c < d.columns; ++c) {
            const float x = -6000 + 100 * float(c), z = -6000 + 100 * float(r);
            const float ring = std::min(std::hypot(x, z) / 3000, 1.0f);
            d.heights.push_back(380 + 900 * ring * ring * mesh::fbm(3, 3, x * 0.0007f, z * 0.0007f));
        }
    d.coverSplit = 1;
    for (uint32_t r = 0; r < d.rows - 1; ++r)
        for (uint32_t c = 0; c < d.columns - 1; ++c) d.cover.push_back(r < 40 && c > 30 && c < 90 ? 8 : (c + r) % 7 == 0 ? 3 : 1);
    return d;
}

testing::Image render(gpu::Device &device, bool dark, const farfield::FarFieldData *far) {
    WorldStyle style = testing::lowestStyle(dark);
    style.quality.trees = false;
    auto built = World::withFarField(device, VK_FORMAT_R8G8B8A8_SRGB, 320, 180, testing::smallLoop(), style, {}, nullptr, far);
    if (auto *e = std::get_if<WorldError>(&built)) ADD_FAILURE() << e->display();
    if (!std::get_if<std::unique_ptr<World>>(&built)) return {};
    auto &world = std::get<std::unique_ptr<World>>(built);
    return testing::renderWorld(device, *world, 1, 300);
}

// Pixels of the band just over and under the horizon that the far land changed.
size_t changedNearTheHorizon(const testing::Image &a, const testing::Image &b) {
    size_t n = 0;
    for (uint32_t y = 40; y < 110; ++y)
        for (uint32_t x = 0; x < a.width; ++x) {
            const uint8_t *p = a.at(x, y), *q = b.at(x, y);
            n += std::abs(int(p[0]) - q[0]) + std::abs(int(p[1]) - q[1]) + std::abs(int(p[2]) - q[2]) > 30;
        }
    return n;
}

TEST_F(GpuTest, FarLandReachesTheHorizonByDayAndAtDusk) {
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    const farfield::FarFieldData far = hills();
    for (bool dark : {false, true}) {
        const testing::Image bare = render(device(), dark, nullptr), land = render(device(), dark, &far);
        ASSERT_EQ(land.width, 320u);
        const char *name = dark ? "far-land-dusk" : "far-land-day";
        testing::writePng(bare, testing::outputDir() + "/" + name + "-bare.png");
        // The hills stand where the bare course shows sky and open ground.
        EXPECT_GT(changedNearTheHorizon(bare, land), 2000u) << name;
        testing::expectMatchesReference(land, "render", name);
    }
}

} // namespace far_land_render_test
} // namespace vw
