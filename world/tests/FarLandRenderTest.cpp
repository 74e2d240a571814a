#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/World.h"
#include "course/FarField.h"
#include "gpu/Device.h"
#include "render/Renderer.h"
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
        for (uint32_t c = 0; c < d.columns - 1; ++c) d.cover.push_back(r < 40 && c > 30 && c < 90 ? 8 : (c + r) % 7 == 0 ? 3
                                                                                                                         : 1);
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

// The largest and the mean difference of any channel between two frames, in 8-bit steps.
struct Difference {
    int largest = 0;
    double mean = 0;
};

Difference differenceOf(const testing::Image &a, const testing::Image &b) {
    Difference d;
    size_t sum = 0, n = 0;
    for (uint32_t y = 0; y < a.height; ++y)
        for (uint32_t x = 0; x < a.width; ++x)
            for (int c = 0; c < 3; ++c, ++n) {
                const int e = std::abs(int(a.at(x, y)[c]) - int(b.at(x, y)[c]));
                d.largest = std::max(d.largest, e);
                sum += size_t(e);
            }
    d.mean = n ? double(sum) / double(n) : 0;
    return d;
}

// Haze worked out per vertex (a CPU device's way) looks as haze worked out per fragment: the far
// hills, the farthest and coarsest land, are where interpolating it would show first.
TEST_F(GpuTest, HazeWorkedOutPerVertexMatchesHazeWorkedOutPerFragment) {
    const farfield::FarFieldData far = hills();
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        testing::Image perFragment, perVertex, clear;
        {
            testing::ScopedPicture off(&WorldSwitches::Picture::airByVertex, false);
            perFragment = render(device(), dark, &far);
        }
        {
            testing::ScopedPicture on(&WorldSwitches::Picture::airByVertex, true);
            perVertex = render(device(), dark, &far);
        }
        {
            WorldStyle style = testing::lowestStyle(dark);
            style.quality.trees = false;
            style.quality.haze = false;
            auto built = World::withFarField(device(), VK_FORMAT_R8G8B8A8_SRGB, 320, 180, testing::smallLoop(), style, {}, nullptr, &far);
            ASSERT_TRUE(std::get_if<std::unique_ptr<World>>(&built));
            clear = testing::renderWorld(device(), *std::get<std::unique_ptr<World>>(built), 1, 300);
        }
        ASSERT_EQ(perVertex.width, 320u);
        ASSERT_EQ(perFragment.width, 320u);
        testing::writePng(perVertex, testing::outputDir() + (dark ? "/haze-per-vertex-dusk.png" : "/haze-per-vertex-day.png"));
        testing::writePng(perFragment, testing::outputDir() + (dark ? "/haze-per-fragment-dusk.png" : "/haze-per-fragment-day.png"));
        // The haze shows: without it the far hills stand out clearly.
        EXPECT_GT(differenceOf(perFragment, clear).mean, 1.5);
        const Difference d = differenceOf(perVertex, perFragment);
        EXPECT_LT(d.mean, 0.1) << d.largest;
        EXPECT_LE(d.largest, 3) << d.mean;
    }
}

// The day light of the ground and the road worked out per vertex (a CPU device's way) looks as
// the light worked out per fragment, over the far hills' steep and turning slopes as over the
// course's own ground. Every surface pipeline is told; the frame draws some ground or road that
// the rider's shadow cannot reach, where the shaders take it.
TEST_F(GpuTest, DayLightWorkedOutPerVertexMatchesLightWorkedOutPerFragment) {
    const farfield::FarFieldData far = hills();
    for (const farfield::FarFieldData *land : {static_cast<const farfield::FarFieldData *>(nullptr), &far}) {
        SCOPED_TRACE(land ? "far land" : "course ground");
        testing::Image perFragment, perVertex;
        {
            testing::ScopedPicture off(&WorldSwitches::Picture::lightByVertex, false);
            perFragment = render(device(), false, land);
        }
        {
            testing::ScopedPicture on(&WorldSwitches::Picture::lightByVertex, true);
            WorldStyle style = testing::lowestStyle(false);
            style.quality.trees = false;
            auto built = World::withFarField(device(), VK_FORMAT_R8G8B8A8_SRGB, 320, 180, testing::smallLoop(), style, {}, nullptr, land);
            ASSERT_TRUE(std::get_if<std::unique_ptr<World>>(&built));
            World &world = *std::get<std::unique_ptr<World>>(built);
            perVertex = testing::renderWorld(device(), world, 1, 300);
            size_t lit = 0;
            for (const auto &[key, pipeline] : world.drawing().surfacePipelines()) {
                SCOPED_TRACE(pipeline->label());
                EXPECT_TRUE(pipeline->desc().lightByVertex);
                lit += (key.kinds & 0x15u) != 0 && !key.shadowed;
            }
            EXPECT_GT(lit, 0u) << "no ground or road pipeline without the rider's shadow";
        }
        ASSERT_EQ(perVertex.width, 320u);
        ASSERT_EQ(perFragment.width, 320u);
        testing::writePng(perVertex, testing::outputDir() + (land ? "/light-per-vertex-far.png" : "/light-per-vertex.png"));
        const Difference d = differenceOf(perVertex, perFragment);
        EXPECT_LT(d.mean, 0.05) << d.largest;
        EXPECT_LE(d.largest, 3) << d.mean;
    }
}

// Light per vertex by day on a CPU device only; the switch overrides the device, never the look.
TEST(LightByVertex, IsChosenOnACpuDeviceByDayUnlessTheSwitchSaysOtherwise) {
    struct Case {
        bool software, dark;
        const char *env;
        bool chosen;
    } cases[] = {{true, false, nullptr, true}, {true, true, nullptr, false}, {false, false, nullptr, false}, {false, false, "on", true}, {false, true, "on", false}, {true, false, "off", false}, {true, false, "auto", true}, {false, false, "auto", false}};
    for (const Case &c : cases) {
        testing::ScopedPicture env(&WorldSwitches::Picture::lightByVertex, c.env, "on");
        gpu::DeviceFeatures features;
        features.software = c.software;
        EXPECT_EQ(renderer::Renderer::lightByVertex(features, WorldSwitches::defaults().picture, c.dark), c.chosen)
            << c.software << " " << c.dark << " " << (c.env ? c.env : "(unset)");
    }
}

// Haze per vertex on a CPU device only, by day (1) and at dusk (2); the switch overrides the device.
TEST(AirByVertex, IsChosenOnACpuDeviceUnlessTheSwitchSaysOtherwise) {
    struct Case {
        bool software, dark;
        const char *env;
        uint32_t constant;
    } cases[] = {{true, false, nullptr, 1}, {true, true, nullptr, 2}, {false, false, nullptr, 0}, {false, true, nullptr, 0}, {false, false, "on", 1}, {false, true, "on", 2}, {true, true, "off", 0}, {true, false, "auto", 1}, {false, true, "auto", 0}};
    for (const Case &c : cases) {
        testing::ScopedPicture env(&WorldSwitches::Picture::airByVertex, c.env, "on");
        gpu::DeviceFeatures features;
        features.software = c.software;
        EXPECT_EQ(renderer::Renderer::airByVertex(features, WorldSwitches::defaults().picture, c.dark), c.constant)
            << c.software << " " << c.dark << " " << (c.env ? c.env : "(unset)");
    }
}

} // namespace far_land_render_test
} // namespace vw
