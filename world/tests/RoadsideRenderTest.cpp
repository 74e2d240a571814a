// The roadside furniture in rendered frames on lavapipe with validation on: a village street
// with its lamps on the right, the line of poles and wires on the left and a side street's
// give-way sign, from the chase camera by day and at dusk, when the lamps are lit.
#include <gtest/gtest.h>

#include <cmath>

#include "core/World.h"
#include "course/Scenery.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

// Flat land round the straight 600 m road north (x = 0, z from 0 to −600): houses set back
// behind their gardens on both sides from 100 m on, and a village street joining from the east
// at 170 m.
scenery::SceneryData villageStreet() {
    scenery::SceneryData d = testing::flatLand();
    for (int i = 0; i < 8; ++i) {
        const float z = -110 - 26 * float(i);
        d.buildings.push_back(testing::house(36 + 3 * float(i % 2), z, 1.5708f, uint8_t(i)));
        d.buildings.push_back(testing::house(-32 - 4 * float(i % 3), z - 9, 1.5708f, uint8_t(i + 3)));
    }
    scenery::Street side;
    side.width = 5;
    side.points = {{110, -172}, {60, -171}, {2, -170}};
    d.streets.push_back(side);
    return d;
}

TEST_F(GpuTest, AVillageStreetWithLampsAndPolesMatchesItsReferenceByDayAndAtDusk) {
    const scenery::SceneryData data = villageStreet();
    const scenery::Scenery placed(data, 46, 14);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        auto built = World::withFarField(device(), VK_FORMAT_R8G8B8A8_SRGB, 320, 180, testing::straightRoad(),
                                         testing::lowestStyle(dark), {}, &data);
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<World>>(built));
        World &world = *std::get<std::unique_ptr<World>>(built);
        if (dark) {
            // Every lamp is lit: its light joins the halos.
            ASSERT_TRUE(world.drawing().dusk());
            EXPECT_GE(world.drawing().dusk()->glowCount, 10u);
        }
        const testing::Image img = testing::renderWorld(device(), world, 2, 120);
        testing::writePng(img, testing::outputDir() + (dark ? "/roadside-village-dusk.png" : "/roadside-village.png"));
        if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
        testing::expectMatchesReference(img, "roadside", dark ? "village-street-dusk" : "village-street");
    }
}

} // namespace
} // namespace vw
