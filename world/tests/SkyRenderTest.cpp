// The day sky worked out per vertex of a grid on a CPU device against the sky worked out per pixel,
// in rendered frames on lavapipe with validation on, and which device takes which.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/World.h"
#include "core/testing/WorldInternals.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "gpu/Texture.h"
#include "render/Renderer.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

// By day on a CPU device only; the dusk sky stays per pixel on every device, the switch notwithstanding.
TEST(SkyByVertex, IsChosenOnACpuDeviceByDayUnlessTheSwitchSaysOtherwise) {
    struct Case {
        bool software, dark;
        const char *env;
        bool byVertex;
    } cases[] = {{true, false, nullptr, true}, {false, false, nullptr, false}, {true, true, nullptr, false}, {false, false, "on", true}, {true, false, "off", false}, {true, true, "on", false}, {true, false, "auto", true}, {false, false, "auto", false}};
    for (const Case &c : cases) {
        testing::ScopedPicture env(&WorldSwitches::Picture::skyByVertex, c.env, "on");
        gpu::DeviceFeatures features;
        features.software = c.software;
        EXPECT_EQ(renderer::Renderer::skyByVertex(features, WorldSwitches::defaults().picture, c.dark), c.byVertex)
            << c.software << " " << c.dark << " " << (c.env ? c.env : "(unset)");
    }
}

// A frame looking up towards the sun, 25° above the horizon, with the land at its foot: the sun's
// disc, its glow and the sky's whole gradient show.
testing::Image sunwardFrame(gpu::Device &device, const char *byVertex, uint32_t *skyVertices) {
    testing::ScopedPicture env(&WorldSwitches::Picture::skyByVertex, byVertex, "on");
    auto world = testing::buildWorld(device, testing::smallLoop(), 320, 180, testing::lowestStyle(false));
    if (!world) return {};
    *skyVertices = world->drawing().backdrop().skyVertices;
    world->update({100, 0, 0, 0, false}, 0.05f);
    world->update({100, 0, 0, 0, false}, 0.05f);
    const Vec3 sun = world->worldLook().sunDirection();
    const Vec3 across = normalizeOr(Vec3 {sun.x, 0, sun.z}, {0, 0, 1});
    const float up = 25 * 0.017453292f;
    const Vec3 eye = WorldInternals::rider(*world).position + Vec3 {0, 30, 0};
    world->aimCamera(eye, eye + (across * std::cos(up) + Vec3 {0, std::sin(up), 0}) * 100);
    gpu::Texture target(device, "sky frame", world->frameWidth(), world->frameHeight(), VK_FORMAT_R8G8B8A8_SRGB, 1,
                        gpu::TextureRenderAttachment | gpu::TextureCopySrc);
    gpu::Buffer readback(device, "sky readback", uint64_t(world->frameWidth()) * world->frameHeight() * 4, gpu::BufferMapRead | gpu::BufferCopyDst, true);
    world->render(target, [&](gpu::CommandEncoder &enc) { enc.copyTextureToBuffer(target, readback, world->frameWidth() * 4); });
    device.waitIdle();
    testing::Image img {world->frameWidth(), world->frameHeight(), {}};
    img.rgba.resize(size_t(img.width) * img.height * 4);
    std::memcpy(img.rgba.data(), readback.mapped(), img.rgba.size());
    testing::writePng(img, testing::outputDir() + "/sky-sunward-" + (*skyVertices > 3 ? "by-vertex.png" : "by-pixel.png"));
    return img;
}

// The sun's disc: near white, where the sky around it is blue.
bool isSunDisc(const uint8_t *p) { return p[0] >= 250 && p[1] >= 245 && p[2] >= 235; }

// The grid's sky keeps the sky of every pixel to within an 8-bit step or two, near the sun's glow
// too, and draws the sun's disc on the same pixels.
TEST_F(GpuTest, OnACpuDeviceTheSkyByVertexKeepsTheSkyAndTheSunsDisc) {
    ASSERT_TRUE(device().features().software);
    uint32_t gridVertices = 0, pixelVertices = 0;
    const testing::Image grid = sunwardFrame(device(), "auto", &gridVertices);
    const testing::Image pixel = sunwardFrame(device(), "off", &pixelVertices);
    EXPECT_EQ(gridVertices, renderer::Renderer::kSkyGridVertices);
    EXPECT_EQ(pixelVertices, 3u);
    ASSERT_FALSE(grid.rgba.empty());
    ASSERT_EQ(grid.rgba.size(), pixel.rgba.size());
    int largest = 0;
    size_t discBoth = 0, discEither = 0, sky = 0;
    for (uint32_t y = 0; y < grid.height; ++y)
        for (uint32_t x = 0; x < grid.width; ++x) {
            const uint8_t *a = grid.at(x, y), *b = pixel.at(x, y);
            for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(int(a[c]) - int(b[c])));
            discBoth += isSunDisc(a) && isSunDisc(b);
            discEither += isSunDisc(a) || isSunDisc(b);
            sky += b[2] > b[0] + 20; // blue
        }
    EXPECT_LE(largest, 2);
    // The disc shows, some twenty pixels across, on the same pixels; the sky fills much of the frame.
    EXPECT_GT(discBoth, 100u);
    EXPECT_LE(discEither - discBoth, 4u);
    EXPECT_GT(sky, size_t(grid.width) * grid.height / 3);
}

// From the road the day sky's grid leaves out the cells under the land, and from the map views the
// cells their floating land fills.
TEST_F(GpuTest, OnACpuDeviceTheSkyLeavesOutTheCellsUnderTheLand) {
    ASSERT_TRUE(device().features().software);
    for (const CameraMode mode : {CameraMode::Chase, CameraMode::Side, CameraMode::Diorama, CameraMode::Overview}) {
        uint32_t drawn = 0;
        auto world = testing::buildWorld(device(), testing::smallLoop(), 320, 180, testing::lowestStyle(false));
        ASSERT_TRUE(world);
        ASSERT_EQ(world->drawing().backdrop().skyVertices, renderer::Renderer::kSkyGridVertices);
        ASSERT_FALSE(world->drawing().skylinePass());
        ASSERT_TRUE(WorldInternals::frames(*world).horizon && WorldInternals::frames(*world).mapHorizon);
        if (mode != world->cameraRig().mode) world->setCamera(mode);
        (void)testing::renderWorld(device(), *world, 2);
        for (const auto &run : world->skyRuns()) drawn += run.vertexCount;
        EXPECT_EQ(world->globals().map.x > 0, mode == CameraMode::Diorama || mode == CameraMode::Overview) << int(mode);
        EXPECT_LT(drawn, renderer::Renderer::kSkyGridVertices * 9 / 10) << int(mode);
    }
}

// A camera caught under the ground looks along its underside to the sky: every cell is drawn.
TEST_F(GpuTest, OnACpuDeviceAnEyeUnderTheGroundDrawsTheWholeSky) {
    auto world = testing::buildWorld(device(), testing::smallLoop(), 64, 36, testing::lowestStyle(false));
    ASSERT_TRUE(world);
    ASSERT_TRUE(WorldInternals::frames(*world).horizon);
    world->update({100, 0, 0, 0, false}, 0.05f);
    world->update({100, 0, 0, 0, false}, 0.05f);
    uint32_t above = 0, under = 0;
    for (const auto &run : world->skyRuns()) above += run.vertexCount;
    const auto floor = WorldInternals::frames(*world).horizon->floorAt(world->cameraRig().eye.x, world->cameraRig().eye.z);
    ASSERT_TRUE(floor);
    const Vec3 lift = world->cameraRig().target - world->cameraRig().eye;
    const Vec3 sunk = {world->cameraRig().eye.x, *floor - 5, world->cameraRig().eye.z};
    world->aimCamera(sunk, sunk + lift);
    for (const auto &run : world->skyRuns()) under += run.vertexCount;
    EXPECT_LT(above, renderer::Renderer::kSkyGridVertices);
    EXPECT_EQ(under, renderer::Renderer::kSkyGridVertices);
}

} // namespace
} // namespace vw
