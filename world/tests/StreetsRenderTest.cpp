// The scenery's village streets and roundabouts in rendered frames, seen from above, on lavapipe
// with validation on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/World.h"
#include "course/Scenery.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Texture.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

// Flat real ground round the straight 600 m road (x = 0, z from 0 to −600): a roundabout of
// radius 12 on the road at z = −300 with a painted island on its north arm, a village street
// joining the road from the west at z = −200, another joining the ring from the east with a
// raised island on its arm, and a footpath.
scenery::SceneryData villageScenery() {
    scenery::SceneryData d = testing::flatLand();
    scenery::Street ring;
    ring.ring = true;
    ring.width = 7;
    for (int k = 0; k <= 32; ++k) {
        const float t = 6.2831855f * float(k % 32) / 32;
        ring.points.push_back({12 * std::cos(t), -300 + 12 * std::sin(t)});
    }
    d.streets.push_back(ring);
    scenery::Street west;
    west.width = 5;
    west.points = {{-110, -190}, {-60, -196}, {-2, -200}};
    d.streets.push_back(west);
    scenery::Street east;
    east.width = 5;
    east.points = {{110, -300}, {60, -300}, {17, -300}};
    d.streets.push_back(east);
    scenery::Street path;
    path.kind = 2;
    path.width = 1.6f;
    path.points = {{-60, -230}, {-30, -225}, {-8, -236}};
    d.streets.push_back(path);
    d.lines.push_back({{-3, -330}, {0, -330}, {3, -330}});
    d.lines.push_back({{36, -304}, {36, -300}, {36, -296}});
    return d;
}

std::unique_ptr<World> villageWorld(gpu::Device &device, const scenery::Scenery &placed, bool dark) {
    std::vector<route::Ring> rings;
    for (const scenery::Ring &r : placed.rings()) rings.push_back({r.centre[0], r.centre[1], r.radius});
    auto r = World::withFarField(device, VK_FORMAT_R8G8B8A8_SRGB, 320, 180, testing::straightRoad(), testing::lowestStyle(dark),
                                 rings, &placed.data());
    if (auto *e = std::get_if<WorldError>(&r)) ADD_FAILURE() << e->display();
    return std::get_if<std::unique_ptr<World>>(&r) ? std::move(std::get<std::unique_ptr<World>>(r)) : nullptr;
}

// One frame from `eye` toward `target`, the rider far away at the road's end.
testing::Image view(gpu::Device &device, World &world, Vec3 eye, Vec3 target) {
    gpu::Texture frame(device, "streets frame", world.frameWidth(), world.frameHeight(), VK_FORMAT_R8G8B8A8_SRGB, 1,
                       gpu::TextureRenderAttachment | gpu::TextureCopySrc);
    gpu::Buffer readback(device, "streets readback", uint64_t(world.frameWidth()) * world.frameHeight() * 4,
                         gpu::BufferMapRead | gpu::BufferCopyDst, true);
    for (int i = 0; i < 2; ++i) {
        world.update({560, 0, 0, 0, false}, 0.05f);
        world.aimCamera(eye, target);
        world.render(frame, [&](gpu::CommandEncoder &enc) { enc.copyTextureToBuffer(frame, readback, world.frameWidth() * 4); });
    }
    device.waitIdle();
    testing::Image img {world.frameWidth(), world.frameHeight(), {}};
    img.rgba.resize(size_t(world.frameWidth()) * world.frameHeight() * 4);
    std::memcpy(img.rgba.data(), readback.mapped(), img.rgba.size());
    return img;
}

size_t differing(const testing::Image &a, const testing::Image &b) {
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        n += d > 24;
    }
    return n;
}

TEST_F(GpuTest, AVillageStreetAndARoundaboutFromAboveMatchTheirReferences) {
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    const scenery::SceneryData data = villageScenery();
    const scenery::Scenery placed(data, 46, 14);
    ASSERT_EQ(placed.rings().size(), 1u);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        auto world = villageWorld(device(), placed, dark);
        ASSERT_TRUE(world);
        auto bare = testing::buildWorld(device(), testing::straightRoad(), 320, 180, testing::lowestStyle(dark));
        ASSERT_TRUE(bare);
        const std::string tag = dark ? "-dusk" : "";
        struct View {
            const char *name;
            Vec3 eye, target;
        };
        for (const View &v : {View {"street-joins-the-road", {-16, 42, -182}, {-16, 0, -202}},
                              View {"roundabout", {8, 62, -272}, {8, 0, -302}}}) {
            const testing::Image with = view(device(), *world, v.eye, v.target);
            const testing::Image without = view(device(), *bare, v.eye, v.target);
            testing::writePng(without, testing::outputDir() + "/streets-" + v.name + "-bare" + tag + ".png");
            // The streets, ring and islands cover a good part of the view.
            EXPECT_GT(differing(with, without), with.rgba.size() / 4 / 20) << v.name;
            testing::expectMatchesReference(with, "streets", std::string(v.name) + tag);
        }
    }
}

// A street's mouth is road the land's chunks hold. At dusk the land draws without the road's
// paths; a road drawn there took its colour from its vertex values, which on a CPU device carry its
// broad mottle in the blue: the mouth showed saturated blue. No road pixel is so, by day or at dusk,
// in the picture the device chooses.
TEST_F(GpuTest, NoStreetMouthDrawsInSaturatedBlueByDayOrAtDusk) {
    letTheDeviceChooseRoadNoise();
    const scenery::SceneryData data = villageScenery();
    const scenery::Scenery placed(data, 46, 14);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        auto world = villageWorld(device(), placed, dark);
        ASSERT_TRUE(world);
        const testing::Image img = view(device(), *world, {-6, 14, -186}, {-6, 0, -202});
        testing::writePng(img, testing::outputDir() + "/streets-mouth" + std::string(dark ? "-dusk" : "") + ".png");
        size_t blue = 0;
        for (size_t i = 0; i < img.rgba.size(); i += 4)
            blue += int(img.rgba[i + 2]) > std::max(int(img.rgba[i]), int(img.rgba[i + 1])) + 60;
        EXPECT_EQ(blue, 0u);
    }
}

} // namespace
} // namespace vw
