#include "signs/GroundSpots.h"

#include <gtest/gtest.h>

#include "furniture/TestCourse.h"

namespace vw::terrain::village_signs {
namespace {

struct Course {
    route::Route route = test_course::eastward(400);
    grid::Grid grid = test_course::flatGround(3, 2.5f);
    scenery::SceneryData data;
    Course() { grid.roadLines = road_lines::RoadLines::build(route.points, route.distances, false, {}); }
    void house(float x, float z, float half) {
        scenery::Building b;
        b.centre = {x, z};
        b.halfLength = b.halfWidth = half;
        data.buildings.push_back(b);
    }
};

TEST(GroundSpots, APostStandsItsPlateHalfWidthAndFourPointSevenMetresOut) {
    Course c;
    const scenery::Scenery placed(c.data, 0, 0);
    const std::optional<SignSpot> right = groundSpots(c.route, c.grid, placed)(100, 1, 0.4f);
    ASSERT_TRUE(right);
    EXPECT_NEAR(right->position.x, 100, 1e-3f);
    EXPECT_NEAR(right->position.z, 5.1f, 1e-3f) << "east-bound riders have the south on their right";
    EXPECT_EQ(right->along, 0.0f);
    EXPECT_NEAR(right->y, 2.5f, 1e-4f);
    EXPECT_NEAR(right->direction.x, 1, 1e-5f);
    const std::optional<SignSpot> left = groundSpots(c.route, c.grid, placed)(100, -1, 1.0f);
    ASSERT_TRUE(left);
    EXPECT_NEAR(left->position.z, -5.7f, 1e-3f);
}

TEST(GroundSpots, AHouseInTheWayMovesThePostAlongThenFurtherOut) {
    Course c;
    // 1.9 m from the first spot, inside 1.6 m of clearance round its 1.41 m circle; the spot 3 m
    // on is 3.35 m from it or more.
    c.house(100, 7, 1);
    const scenery::Scenery placed(c.data, 0, 0);
    const std::optional<SignSpot> s = groundSpots(c.route, c.grid, placed)(100, 1, 0.4f);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->along, 3.0f);
    EXPECT_NEAR(s->position.x, 103, 1e-3f);
    // A row of small huts by the road along the whole search (radius 0.5 at z 2.8): the plate's
    // inner end 4.7 m out comes within their 1.6 m of clearance; a metre further out is free.
    Course row;
    for (float x = 70; x <= 130; x += 1) row.house(x, 2.8f, 0.3536f);
    const scenery::Scenery rowPlaced(row.data, 0, 0);
    const std::optional<SignSpot> out = groundSpots(row.route, row.grid, rowPlaced)(100, 1, 0.4f);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->along, 0.0f);
    EXPECT_NEAR(out->position.z, 6.1f, 1e-3f);
}

TEST(GroundSpots, NoSpotOffTheBuiltGround) {
    Course c;
    const scenery::Scenery placed(c.data, 0, 0);
    // The ground reaches 108 m south and north: a plate half 110 m wide has no room.
    EXPECT_FALSE(groundSpots(c.route, c.grid, placed)(100, 1, 110));
}

} // namespace
} // namespace vw::terrain::village_signs
