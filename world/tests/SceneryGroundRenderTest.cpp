// The ground of a course with scenery in rendered frames, on lavapipe with validation on: land
// cover colours (forest floor, meadow, crop parcels) and the rows of ground plants by the road.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "core/World.h"
#include "course/Scenery.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Texture.h"
#include "render/Cover.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

// Over the straight road north from (46, 14): forest to the west, a meadow strip along the road,
// to the east crop parcels of wheat, stubble and ley with rows across the road.
scenery::SceneryData groundScenery() {
    scenery::SceneryData d = testing::blankScenery();
    const uint8_t crops[3] = {3, 14, 17};
    for (uint32_t r = 0; r < d.rows; ++r)
        for (uint32_t c = 0; c < d.columns; ++c) {
            const float x = d.origin[0] + 4.0f * float(c) + 2, z = d.origin[1] + 4.0f * float(r) + 2;
            d.cover[*d.slot(c, r)] = x < -24 ? 8 : x < 8 ? 6 : crops[uint32_t(z + 1000) / 120 % 3];
        }
    for (int k = 0; k < 8; ++k) {
        scenery::Field f;
        const float z0 = -1000 + 120.0f * float(k);
        f.points = {{8, z0}, {400, z0}, {400, z0 + 120}, {8, z0 + 120}};
        f.bounds = {8, z0, 400, z0 + 120};
        f.rowAngle = 0.0f; // rows east–west, across the road
        f.coverClass = crops[k % 3];
        d.fields.push_back(f);
    }
    return d;
}

std::unique_ptr<World> sceneryWorld(gpu::Device &device, const scenery::SceneryData *data, bool dark) {
    auto r = World::withFarField(device, VK_FORMAT_R8G8B8A8_SRGB, 320, 180, testing::straightRoad(),
                                 testing::lowestStyle(dark), {}, data);
    if (auto *e = std::get_if<WorldError>(&r)) ADD_FAILURE() << e->display();
    return std::get_if<std::unique_ptr<World>>(&r) ? std::move(std::get<std::unique_ptr<World>>(r)) : nullptr;
}

size_t changed(const testing::Image &a, const testing::Image &b) {
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        n += d > 24;
    }
    return n;
}

TEST_F(GpuTest, SceneryGroundMatchesItsReferenceFromTheChaseAndAbove) {
    const scenery::SceneryData data = groundScenery();
    for (bool dark : {false, true})
        for (CameraMode camera : {CameraMode::Chase, CameraMode::Overview}) {
            const std::string name = std::string(camera == CameraMode::Chase ? "chase" : "above") + (dark ? "-dusk" : "");
            SCOPED_TRACE(name);
            auto world = sceneryWorld(device(), &data, dark);
            ASSERT_TRUE(world);
            world->setCamera(camera);
            const testing::Image img = testing::renderWorld(device(), *world, 2, 200);
            testing::writePng(img, testing::outputDir() + "/scenery-ground-" + name + ".png");
            // The same road without its scenery looks different: the land cover shows.
            auto bare = sceneryWorld(device(), nullptr, dark);
            ASSERT_TRUE(bare);
            bare->setCamera(camera);
            EXPECT_GT(changed(img, testing::renderWorld(device(), *bare, 2, 200)), 320u * 180u / 20);
            if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
            testing::expectMatchesReference(img, "terrain", "scenery-ground-" + name);
        }
}

// The same ground painted from its cover map, with the sun shadows of a row of houses baked in
// and a village street painted across the meadow and the crops, seen from 60 m above the road.
TEST_F(GpuTest, CoverMapGroundMatchesItsReferenceFromAboveByDayAndAtDusk) {
    scenery::SceneryData data = groundScenery();
    data.shadows = 1;
    data.streetMode = 2;
    for (int i = 0; i < 4; ++i) {
        scenery::Building b;
        const float x = 30, z = -330.0f + 18 * float(i);
        b.centre = {x, z};
        b.halfLength = 6, b.halfWidth = 4;
        b.shape = {5, 8, 0};
        b.kind = 1;
        b.flag = true;
        b.footprint = {{x - 6, z - 4}, {x + 6, z - 4}, {x + 6, z + 4}, {x - 6, z + 4}};
        data.buildings.push_back(b);
    }
    data.streets.push_back({{{-60, -270}, {10, -268}, {80, -262}}, 5, false, 0});
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        auto world = sceneryWorld(device(), &data, dark);
        ASSERT_TRUE(world);
        ASSERT_GT(world->drawing().cover()->placed.faces, 1000u);
        EXPECT_EQ(world->drawing().cover()->placed.unplaced, 0u);
        gpu::Texture target(device(), "test frame", world->frameWidth(), world->frameHeight(), VK_FORMAT_R8G8B8A8_SRGB, 1,
                            gpu::TextureRenderAttachment | gpu::TextureCopySrc);
        gpu::Buffer readback(device(), "test readback", uint64_t(world->frameWidth()) * world->frameHeight() * 4,
                             gpu::BufferMapRead | gpu::BufferCopyDst, true);
        world->update({300, 0, 0, 0, false}, 0.05f);
        world->update({300, 0, 0, 0, false}, 0.05f);
        const Vec3 at = world->cameraRig().target;
        world->aimCamera({-5, at.y + 60, -255}, {10, at.y - 2, -295});
        world->render(target, [&](gpu::CommandEncoder &enc) { enc.copyTextureToBuffer(target, readback, world->frameWidth() * 4); });
        device().waitIdle();
        testing::Image img {world->frameWidth(), world->frameHeight(), {}};
        img.rgba.resize(size_t(world->frameWidth()) * world->frameHeight() * 4);
        std::memcpy(img.rgba.data(), readback.mapped(), img.rgba.size());
        const std::string name = std::string("cover-map-above") + (dark ? "-dusk" : "");
        testing::writePng(img, testing::outputDir() + "/" + name + ".png");
        if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
        testing::expectMatchesReference(img, "terrain", name);
    }
}

} // namespace
} // namespace vw
