// The race furniture in rendered frames on lavapipe with validation on: the start arch with its
// barriers, and a climb-top arch, by day and at dusk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/World.h"
#include "course/Scenery.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

// A course's furniture stands only where the course has a scenery: an empty one placed at the
// route's start serves.
struct FurnishedWorld {
    scenery::SceneryData data;
    std::unique_ptr<World> world;
};

FurnishedWorld furnished(gpu::Device &device, const route::RouteInput &route, bool dark) {
    FurnishedWorld f;
    f.data.anchor[0] = route.points[0].lat, f.data.anchor[1] = route.points[0].lon;
    auto built = World::withFarField(device, VK_FORMAT_R8G8B8A8_SRGB, 320, 180, route, testing::lowestStyle(dark), {},
                                     &f.data);
    if (auto *w = std::get_if<std::unique_ptr<World>>(&built)) f.world = std::move(*w);
    return f;
}

route::RouteInput hillLoop() { return testing::smallLoop(40); }

// North 1.6 km, climbing 10 % from 300 m to 1300 m: one climb, its top at 1300 m and the
// flamme rouge at 300 m.
route::RouteInput climbRoad() {
    route::RouteInput in;
    in.isLoop = false;
    for (int i = 0; i <= 160; ++i) in.points.push_back({46 + i * 10.0 / 111000, 14, 400 + 0.1 * std::clamp(i * 10.0 - 300, 0.0, 1000.0)});
    return in;
}

// Pixels of the purple tube: blue well above red, red well above green.
size_t purple(const testing::Image &img) {
    size_t n = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        const int r = img.rgba[i], g = img.rgba[i + 1], b = img.rgba[i + 2];
        n += b > r + 20 && r > g + 20;
    }
    return n;
}

TEST_F(GpuTest, TheStartArchAndItsBarriersMatchTheirReferenceByDayAndAtDusk) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        FurnishedWorld f = furnished(device(), hillLoop(), dark);
        ASSERT_TRUE(f.world);
        // Twenty metres before the line, looking at the arch over it.
        const double before = f.world->courseRoute().hostLength - 20;
        const testing::Image img = testing::renderWorld(device(), *f.world, 2, before);
        auto built = World::withFarField(device(), VK_FORMAT_R8G8B8A8_SRGB, 320, 180, hillLoop(), testing::lowestStyle(dark));
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<World>>(built));
        const testing::Image bare = testing::renderWorld(device(), *std::get<std::unique_ptr<World>>(built), 2, before);
        EXPECT_GT(purple(img), purple(bare) + 320 * 180 / 50) << "the arch fills a good part of the frame";
        if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
        testing::expectMatchesReference(img, "furniture", dark ? "start-arch-dusk" : "start-arch");
    }
}

TEST_F(GpuTest, AClimbTopArchMatchesItsReferenceByDayAndAtDusk) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        FurnishedWorld f = furnished(device(), climbRoad(), dark);
        ASSERT_TRUE(f.world);
        const route::Route &r = f.world->courseRoute();
        ASSERT_FALSE(r.climbs.empty());
        const double top = r.toHost(r.climbs.front().end);
        const testing::Image img = testing::renderWorld(device(), *f.world, 2, top - 20);
        EXPECT_GT(purple(img), 320u * 180 / 100);
        if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
        testing::expectMatchesReference(img, "furniture", dark ? "climb-arch-dusk" : "climb-arch");
    }
}

} // namespace
} // namespace vw
