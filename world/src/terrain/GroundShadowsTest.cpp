// The baked sun shadows of the ground cover: the hull of a shadow outline, the soft edge of a
// stamped outline, how far a wall's shadow reaches by the sun's height, and which trees and
// houses cast one at all.
#include "terrain/GroundShadows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "furniture/TestCourse.h"

using namespace vw;
using namespace vw::terrain;
using ground_shadows::Point;

namespace ground_shadows_test {

// Pages of 1 m texels from (0, 0), `across` × `down` of them, all stored.
ground_map::Pages pagesOf(uint32_t across, uint32_t down) {
    ground_map::Pages p = ground_map::Pages::numbered(std::vector<uint8_t>(across * down, 1), across, down);
    p.texel = 1;
    return p;
}

float at(const ground_map::Pages &p, const std::vector<float> &shadow, float x, float z) { return shadow[*p.texelOf(x, z)]; }

look::Look sunAt(float azimuth, float elevation) {
    look::Look l = look::Look::builtIn(false);
    l.set("sun_azimuth_deg", azimuth);
    l.set("sun_elevation_deg", elevation);
    return l;
}

TEST(GroundShadows, HullIsCounterClockwiseWithoutInnerCollinearOrRepeatedPoints) {
    struct Case {
        const char *name;
        std::vector<Point> in, out;
    };
    const std::vector<Case> cases {
        {"square and its centre", {{0.5f, 0.5f}, {1, 1}, {0, 1}, {0, 0}, {1, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"three collinear points", {{2, 2}, {0, 0}, {1, 1}}, {{0, 0}, {2, 2}}},
        {"none", {}, {}},
        {"one", {{3, 4}}, {}},
        {"two, sorted", {{1, 0}, {0, 5}}, {{0, 5}, {1, 0}}},
        {"two equal", {{1, 1}, {1, 1}}, {{1, 1}, {1, 1}}},
        {"a duplicated corner", {{0, 0}, {2, 0}, {2, 0}, {0, 2}}, {{0, 0}, {2, 0}, {0, 2}}},
        {"minus zero sorts before zero", {{0.0f, 1}, {-0.0f, 0}, {1, 0}}, {{-0.0f, 0}, {1, 0}, {0.0f, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto h = ground_shadows::hull(c.in);
        ASSERT_EQ(h.size(), c.out.size());
        for (size_t i = 0; i < h.size(); ++i) {
            EXPECT_EQ(h[i][0], c.out[i][0]) << i;
            EXPECT_EQ(h[i][1], c.out[i][1]) << i;
            EXPECT_EQ(std::signbit(h[i][0]), std::signbit(c.out[i][0])) << i;
        }
    }
}

TEST(GroundShadows, OutlineHasASoftEdgeAndADeepInside) {
    const ground_map::Pages p = pagesOf(1, 1);
    std::vector<float> shadow(p.texelCount(), 1.0f);
    // Edges through texel centres: a centre on the outline is half shaded.
    const std::vector<Point> square {{10.5f, 10.5f}, {30.5f, 10.5f}, {30.5f, 30.5f}, {10.5f, 30.5f}};
    ground_shadows::stampPolygon(p, shadow, square, 0.92f, {0, 56}, {0, 56});
    EXPECT_NEAR(at(p, shadow, 10.5f, 20.5f), 1 - 0.92f * 0.5f, 1e-6f); // 0.54
    EXPECT_NEAR(at(p, shadow, 20.5f, 20.5f), 0.08f, 1e-6f);
    // The soft edge is 0.9 m wide: a metre either side of the outline is deep or lit.
    EXPECT_NEAR(at(p, shadow, 11.5f, 20.5f), 0.08f, 1e-6f);
    EXPECT_EQ(at(p, shadow, 9.5f, 20.5f), 1.0f);
    EXPECT_EQ(at(p, shadow, 5.5f, 20.5f), 1.0f);
    // A second, lighter outline over it never lightens a texel.
    ground_shadows::stampPolygon(p, shadow, square, 0.3f, {0, 56}, {0, 56});
    EXPECT_NEAR(at(p, shadow, 20.5f, 20.5f), 0.08f, 1e-6f);
    // Outside the range nothing is touched.
    std::vector<float> none(p.texelCount(), 1.0f);
    ground_shadows::stampPolygon(p, none, square, 0.92f, {0, 10}, {0, 56});
    EXPECT_EQ(at(p, none, 20.5f, 20.5f), 1.0f);
}

TEST(GroundShadows, AWallsShadowReachesItsHeightAtFortyFiveDegreesAndSixtyMetresAtMost) {
    // Sun in the west (azimuth 270°): shadows fall east, along +x.
    const grid::Grid g = test_course::roadAlongZ100();
    const ground_map::Pages p = pagesOf(3, 1);
    const ground_shadows::Upright wall {{20, 10}, {20, 40}, 10, 0.15f, 0.92f};
    const ground_shadows::Footprint f = ground_shadows::footprintOf(wall);
    ground_shadows::Casters casters;
    casters.footprints = {&f, 1};
    struct Case {
        float elevation, darkAt, litAt;
    };
    for (const Case &c : std::vector<Case> {{45, 20 + 9.5f, 20 + 11.5f}, {5, 20 + 59.5f, 20 + 61.5f}}) {
        SCOPED_TRACE(c.elevation);
        std::vector<float> shadow(p.texelCount(), 1.0f);
        ground_shadows::stamp(p, shadow, g, sunAt(270, c.elevation), casters);
        EXPECT_NEAR(at(p, shadow, c.darkAt, 25.5f), 1 - 0.92f, 1e-5f);
        EXPECT_EQ(at(p, shadow, c.litAt, 25.5f), 1.0f);
        EXPECT_EQ(at(p, shadow, 17.5f, 25.5f), 1.0f); // the sun's side
    }
    // A sun 1° up casts nothing.
    std::vector<float> shadow(p.texelCount(), 1.0f);
    ground_shadows::stamp(p, shadow, g, sunAt(270, 1), casters);
    for (float s : shadow) ASSERT_EQ(s, 1.0f);
}

TEST(GroundShadows, AThinRunsSharpShadowCornerIsSoughtPastItsEnd) {
    // A run of no thickness whose shadow falls along (1, 4): the parallelogram's corner at the
    // run's foot is sharp, and its soft edge reaches past the hull's box by more than the
    // texel search of the hull alone covers.
    const grid::Grid g = test_course::roadAlongZ100();
    const ground_map::Pages p = pagesOf(1, 1);
    const ground_shadows::Upright run {{19.9f, 20}, {19.9f, 40}, 10, 0, 0.9f};
    const ground_shadows::Footprint f = ground_shadows::footprintOf(run);
    ground_shadows::Casters casters;
    casters.footprints = {&f, 1};
    std::vector<float> shadow(p.texelCount(), 1.0f);
    const float azimuth = std::atan2(-1.0f, -4.0f) * 57.29578f + 360;
    ground_shadows::stamp(p, shadow, g, sunAt(azimuth, 45), casters);
    // 0.4 m west of the run's line and just inside the shadow's other side: the soft edge's
    // first touch, 1 − 0.9 × smoothstep(0.05 / 0.9).
    const float u = 0.05f / 0.9f;
    EXPECT_NEAR(at(p, shadow, 19.5f, 18.5f), 1 - 0.9f * u * u * (3 - 2 * u), 1e-4f);
    // Beyond the run's box grown by 0.9 m and the soft edge no texel is sought.
    EXPECT_EQ(at(p, shadow, 19.5f, 17.5f), 1.0f);
    EXPECT_NEAR(at(p, shadow, 21.5f, 30.5f), 1 - 0.9f, 1e-5f);
}

TEST(GroundShadows, TreesBesideTheRoadAndHousesOffTheGroundCastNone) {
    scenery::SceneryData d;
    d.cell = 3, d.columns = 90, d.rows = 90, d.tile = 90;
    d.tiles[{0, 0}] = 0;
    d.cover.assign(90 * 90, 3);
    d.heights.assign(90 * 90, 0);
    d.trees.push_back({{60, 104}, 12, 3, 0});  // 4 m from the road
    d.trees.push_back({{150, 160}, 12, 3, 0}); // in the open
    scenery::Building near;
    near.centre = {200, 200};
    near.halfLength = near.halfWidth = 4;
    near.shape = {6, 9, 0};
    near.footprint = {{196, 196}, {204, 196}, {204, 204}, {196, 204}};
    d.buildings.push_back(near);
    scenery::Building off = near;
    off.centre = {255, 200};
    off.footprint = {{251, 196}, {259, 196}, {265, 204}, {251, 204}}; // a corner beyond the grid
    d.buildings.push_back(off);
    const scenery::Scenery sc(d, 0, 0);
    const grid::Grid g = test_course::roadAlongZ100();
    const ground_map::Pages p = pagesOf(5, 5);
    std::vector<float> shadow(p.texelCount(), 1.0f);
    ground_shadows::Casters casters;
    casters.scenery = &sc;
    ground_shadows::stamp(p, shadow, g, sunAt(200, 40), casters);
    EXPECT_EQ(at(p, shadow, 60.5f, 104.5f), 1.0f);
    EXPECT_LT(at(p, shadow, 150.5f, 160.5f), 0.8f); // its foot
    EXPECT_NEAR(at(p, shadow, 200.5f, 200.5f), 0.08f, 1e-5f);
    EXPECT_EQ(at(p, shadow, 255.5f, 200.5f), 1.0f);
}

} // namespace ground_shadows_test
