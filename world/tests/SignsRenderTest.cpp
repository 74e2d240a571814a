// A village name sign in rendered frames on lavapipe with validation on: the plate where the
// road enters "Možjanca", seen from the chase camera by day and at dusk.
#include <gtest/gtest.h>

#include <memory>

#include "core/World.h"
#include "course/Scenery.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

// North along the straight road, a village from 250 m to 450 m: houses 20 m either side and a
// place round them. Scenery coordinates are the route's (anchored at its first point).
struct Village {
    scenery::SceneryData data;
    std::unique_ptr<World> world;
};

Village village(gpu::Device &device, bool dark) {
    Village v;
    const route::RouteInput road = testing::straightRoad();
    v.data.anchor[0] = road.points[0].lat, v.data.anchor[1] = road.points[0].lon;
    v.data.places.push_back({"Možjanca", {{-120, -520}, {120, -520}, {120, -180}, {-120, -180}}, {-120, -520, 120, -180}});
    for (float z = -250; z >= -450; z -= 25)
        for (float x : {-22.0f, 24.0f}) {
            scenery::Building b;
            b.centre = {x, z};
            b.halfLength = 4, b.halfWidth = 3.5f;
            b.colour = {236, 228, 210};
            b.footprint = {{x - 4, z - 3.5f}, {x + 4, z - 3.5f}, {x + 4, z + 3.5f}, {x - 4, z + 3.5f}};
            v.data.buildings.push_back(b);
        }
    auto built = World::withFarField(device, VK_FORMAT_R8G8B8A8_SRGB, 320, 180, road, testing::lowestStyle(dark), {},
                                     &v.data);
    if (auto *w = std::get_if<std::unique_ptr<World>>(&built)) v.world = std::move(*w);
    return v;
}

// Pixels of the yellow plate: red and green well above blue.
size_t yellow(const testing::Image &img) {
    size_t n = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        const int r = img.rgba[i], g = img.rgba[i + 1], b = img.rgba[i + 2];
        n += r > 2 * b + 30 && g > b + b / 2 + 20 && r > g;
    }
    return n;
}

TEST_F(GpuTest, AVillageSignMatchesItsReferenceByDayAndAtDusk) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        Village v = village(device(), dark);
        ASSERT_TRUE(v.world);
        // The entering post stands where the first houses count, 220 m along; the rider 2 m
        // before it, once the chase camera has caught up.
        for (int settle = 0; settle < 2; ++settle) testing::renderWorld(device(), *v.world, 1, 218);
        const testing::Image img = testing::renderWorld(device(), *v.world, 2, 218);
        testing::writePng(img, testing::outputDir() + (dark ? "/village-sign-dusk.png" : "/village-sign.png"));
        EXPECT_GT(yellow(img), 200u) << "the plate shows beside the road";
        if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
        testing::expectMatchesReference(img, "signs", dark ? "village-sign-dusk" : "village-sign");
    }
}

} // namespace
} // namespace vw
