// The ground of a course with scenery in rendered frames, on lavapipe with validation on: land
// cover colours (forest floor, meadow, crop parcels) and the rows of ground plants by the road.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/World.h"
#include "course/Scenery.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

// Over the straight road north from (46, 14): forest to the west, a meadow strip along the road,
// to the east crop parcels of wheat, stubble and ley with rows across the road.
scenery::SceneryData groundScenery() {
    scenery::SceneryData d;
    d.anchor[0] = 46, d.anchor[1] = 14;
    d.origin = {-400, -1000};
    d.cell = 4, d.columns = 200, d.rows = 300, d.tile = 50;
    for (uint32_t tr = 0; tr < 6; ++tr)
        for (uint32_t tc = 0; tc < 4; ++tc) d.tiles[{tc, tr}] = uint64_t(tr * 4 + tc) * 2500;
    d.cover.resize(24 * 2500);
    d.heights.assign(24 * 2500, 0);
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

} // namespace
} // namespace vw
