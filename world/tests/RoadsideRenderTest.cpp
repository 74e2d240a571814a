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

scenery::Building house(float x, float z, float heading, uint8_t colour) {
    scenery::Building b;
    b.kind = 0;
    b.style = colour % 4;
    b.variant = colour;
    b.colour = {uint8_t(200 + colour * 9), uint8_t(180 + colour * 5), 150};
    b.centre = {x, z};
    b.heading = heading;
    b.halfLength = 6, b.halfWidth = 4.5f;
    b.shape = {5.6f, 8.8f, 1};
    const float c = std::cos(heading), s = std::sin(heading);
    for (auto [u, v] : {std::pair {-6.0f, -4.5f}, {6.0f, -4.5f}, {6.0f, 4.5f}, {-6.0f, 4.5f}})
        b.footprint.push_back({x + u * c - v * s, z + u * s + v * c});
    return b;
}

// Flat land round the straight 600 m road north (x = 0, z from 0 to −600): houses set back
// behind their gardens on both sides from 100 m on, and a village street joining from the east
// at 170 m.
scenery::SceneryData villageStreet() {
    scenery::SceneryData d;
    d.anchor[0] = 46, d.anchor[1] = 14;
    d.origin = {-200, -700};
    d.cell = 10;
    d.columns = 40, d.rows = 80, d.tile = 80;
    d.tiles[{0, 0}] = 0;
    d.heights.assign(80 * 80, 0);
    d.cover.assign(80 * 80, 0);
    for (int i = 0; i < 8; ++i) {
        const float z = -110 - 26 * float(i);
        d.buildings.push_back(house(36 + 3 * float(i % 2), z, 1.5708f, uint8_t(i)));
        d.buildings.push_back(house(-32 - 4 * float(i % 3), z - 9, 1.5708f, uint8_t(i + 3)));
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
            ASSERT_TRUE(world.renderer->dusk());
            EXPECT_GE(world.renderer->dusk()->glowCount, 10u);
        }
        const testing::Image img = testing::renderWorld(device(), world, 2, 120);
        testing::writePng(img, testing::outputDir() + (dark ? "/roadside-village-dusk.png" : "/roadside-village.png"));
        if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
        testing::expectMatchesReference(img, "roadside", dark ? "village-street-dusk" : "village-street");
    }
}

} // namespace
} // namespace vw
