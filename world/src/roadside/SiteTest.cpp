/*
 * Checks the queries of roadside::Site on small courses whose answers can be worked out by hand.
 * Each course is a TestSite that takes its houses, streets, enclosures and land cover first; build
 * then places the scenery, lays the straight route along z = 0 and makes the Site to be asked. The
 * first two tests share one furnished course and must leave it unchanged, while the others make
 * their own. Many cases come in pairs just either side of a limit, so a shifted margin fails one
 * of the two.
 */
#include "roadside/Site.h"
#include "roadside/TestSite.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vw;
using namespace vw::terrain;
using roadside::Plan;
using roadside::test_site::TestSite;

namespace {

// One table row, used for both free and signFree; the last member is the expected answer.
struct FreeCase {
    const char *name;
    Plan p;
    float need, clear;
    bool free;
};

// A house of radius 5 (half sides 4 and 3) at (50, 15), a footpath 2 m wide along z = −12, a
// ring of radius 12 around (250, −40), water over x 100..110 south of the road, lawn over x
// 120..130, and a village street meeting the road from the north at x = −100.
TestSite &furnishedSite() {
    // The ground lies at height 3, not 0, so a height left at Spot's default of 0 would show.
    static TestSite t(3);
    static bool built = false;
    // Furnished on the first call only: a second pass would append the same house and streets
    // again.
    if (built) return t;
    scenery::Building b;
    b.centre = {50, 15};
    b.halfLength = 4, b.halfWidth = 3;
    // The corners follow from the centre and half sides, x = 50 ± 4 and z = 15 ± 3, so a change to
    // one description needs the other changed with it.
    b.footprint = {{46, 12}, {54, 12}, {54, 18}, {46, 18}};
    t.data.buildings.push_back(b);
    t.street({{0, -12}, {40, -12}}, 2, 2);
    scenery::Points ring;
    // The 25th point takes angle 0 again through k % 24, so the ring closes on exactly its first
    // point and not on one a rounding error away.
    for (int k = 0; k <= 24; ++k) {
        const float a = 6.2831855f * float(k % 24) / 24;
        ring.push_back({250 + 12 * std::cos(a), -40 + 12 * std::sin(a)});
    }
    t.street(ring, 7, 0, true);
    t.street({{-100, -80}, {-100, -40}, {-100, -1}}, 5);
    t.cover(100, 2, 110, 30, 12);
    t.cover(120, 2, 130, 30, 9);
    t.build();
    built = true;
    return t;
}

TEST(RoadsideSite, FreeKeepsOffTheRoadBuildingsStreetsRingsMouthsAndWater) {
    const roadside::Site &site = *furnishedSite().site;
    // The distances behind some rows: need 6.1 less 0.6 asks for 5.5 m, and 5.4 is too near. (50,
    // 9) is 6 m from the house's centre, inside 5 + 1.2 but outside 5 + 0.6. (20, −10.5) is 1.5 m
    // from the footpath's middle, inside its half width 1 + 0.6, while −9.9 leaves 2.1 m.
    const std::vector<FreeCase> cases = {
        {"open ground beside the road", {20, 5.4f}, 5.4f, 1.0f, true},
        {"nearer the road than the need less 0.6", {20, 5.4f}, 6.1f, 1.0f, false},
        {"beyond the need less 0.6", {20, 6.7f}, 7.2f, 1.2f, true},
        {"the house's radius plus the clearance reaches it", {50, 9}, 4.9f, 1.2f, false},
        {"a smaller clearance leaves it free", {50, 9}, 4.9f, 0.6f, true},
        {"the footpath's half width plus the clearance", {20, -10.5f}, 4.9f, 0.6f, false},
        {"clear of the footpath", {20, -9.9f}, 4.9f, 0.6f, true},
        {"the ring's carriageway and the clearance", {250, -23}, 4.9f, 1.5f, false},
        {"beyond the ring", {250, -22}, 4.9f, 1.0f, true},
        {"on water", {105, 6}, 4.9f, 0.6f, false},
        {"lawn is no obstacle to a site", {125, 6}, 4.9f, 0.6f, true},
        {"in the street's mouth", {-100, -5}, 4.9f, 0.6f, false},
        {"off the built ground", {700, 5}, 4.9f, 0.6f, false},
    };
    for (const FreeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const roadside::Spot s = site.free(c.p.x, c.p.z, c.need, c.clear);
        EXPECT_EQ(s.free, c.free);
        if (s.free) {
            EXPECT_FLOAT_EQ(s.y, 3);
        }
    }
}

TEST(RoadsideSite, ASignMayStandBesideAStreetThatRunsIntoTheRoad) {
    const roadside::Site &site = *furnishedSite().site;
    // Signs keep other margins than posts: (20, −10.5) with need 4.9 and clearance 0.6 is refused
    // by free in the test above and accepted here. Beside the village street, half width 2.5, a
    // point 2.8 m from the middle is refused and one at 3.1 m is free.
    const std::vector<FreeCase> cases = {
        {"in the mouth", {-100, -5}, 0, 0.6f, false},
        {"beside the street's piece", {-97.2f, -40}, 4.9f, 0.6f, false},
        {"further out beside it", {-96.9f, -40}, 4.9f, 0.6f, true},
        {"beside the footpath", {20, -10.7f}, 4.9f, 0.6f, false},
        {"off the footpath", {20, -10.5f}, 4.9f, 0.6f, true},
        {"the house's outline within 0.6", {50, 11.5f}, 4.9f, 0.0f, false},
        {"the ring and half a metre", {250, -23.9f}, 4.9f, 0.0f, false},
        {"on water", {105, 6}, 4.9f, 0.0f, false},
    };
    for (const FreeCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(site.signFree(c.p.x, c.p.z, c.need, c.clear).free, c.free);
    }
    // The mouth's outline keeps signs 0.9 m off, posts 0.4 m + their clearance.
    ASSERT_EQ(site.mouths().size(), 1u);
    Plan east = site.mouths()[0].outline[0];
    // Takes the easternmost corner. The whole outline lies at or west of it, so a point moved east
    // from it by 0.85 m is exactly 0.85 m from the outline.
    for (Plan p : site.mouths()[0].outline)
        if (p.x > east.x) east = p;
    EXPECT_FALSE(site.signFree(east.x + 0.85f, east.z, 0, 0).free);
    EXPECT_TRUE(site.signFree(east.x + 0.95f, east.z, 0, 0).free);
    // The same point that took a sign refuses a post, whose limit here is 0.4 + 0.6 = 1.0 m.
    EXPECT_FALSE(site.free(east.x + 0.95f, east.z, 0, 0.6f).free);
    EXPECT_TRUE(site.free(east.x + 1.05f, east.z, 0, 0.6f).free);
}

TEST(RoadsideSite, WalledInsideAndNearBuildingsWallsAndHedges) {
    TestSite t;
    t.house(40, 30, 5); // scenery coordinates; the scenery lies 10 m east of them
    scenery::Enclosure fence;
    // In world coordinates the fence runs (10, 20), (30, 20), (30, 40). A closing segment would
    // pass right through (20, 30), the point that must come out as not walled.
    fence.points = {{0, 20}, {20, 20}, {20, 40}};
    t.data.enclosures.push_back(fence);
    scenery::Enclosure hedge;
    hedge.kind = 2;
    hedge.points = {{-40, 20}, {-20, 20}};
    t.data.enclosures.push_back(hedge);
    const roadside::Site &site = t.build(-200, 400, 10);
    struct Case {
        const char *name;
        Plan p; // world
        float building, wall, hedge;
        bool walled;
    } cases[] = {
        {"inside the outline, whatever the distance", {50, 30}, 0, 0, 0, true},
        {"outside, beyond the building distance", {50, 36}, 0.5f, 0, 0, false},
        {"outside, within the building distance", {50, 35.4f}, 0.5f, 0, 0, true},
        {"near the fence", {20, 20.4f}, 0, 0.5f, 0, true},
        {"the fence has no closing segment", {20, 30}, 0, 0.5f, 0, false},
        {"past the fence's distance", {20, 20.6f}, 0, 0.5f, 3, false},
        {"near the hedge by its own distance", {-20, 21.5f}, 0, 0.5f, 2, true},
        {"the hedge ignores the wall distance", {-20, 21.5f}, 0, 2, 0.5f, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(site.walled(c.p.x, c.p.z, c.building, c.wall, c.hedge), c.walled);
    }
    // The buildings' circles are in world coordinates too.
    EXPECT_TRUE(site.nearBuilding(50, 38, 1.5f));
    // The circle lies around (50, 30) with radius √50 ≈ 7.07, and this point is 8.06 m away,
    // beyond 7.57. Around the unshifted centre (40, 30) it would be well inside, so a forgotten
    // shift fails here.
    EXPECT_FALSE(site.nearBuilding(42, 31, 0.5f));
}

TEST(RoadsideSite, WaterIsNeverFreeAndAPointInsideABuildingIsAlwaysWalled) {
    TestSite t;
    t.house(60, 40, 6);
    t.cover(0, 5, 30, 30, 12);
    const roadside::Site &site = t.build();
    // The point is 10 m from the route's line, far enough for either need, so the water alone
    // refuses it.
    for (float need : {0.0f, 4.9f})
        for (float clear : {0.0f, 1.6f}) {
            EXPECT_FALSE(site.free(15, 10, need, clear).free);
            EXPECT_FALSE(site.signFree(15, 10, need, clear).free);
        }
    // The house spans x 54..66 and z 34..46, so its nearest wall is 5 m from (61, 41). None of
    // these distances reaches that far; only the test for lying inside can answer yes.
    for (float near : {0.0f, 0.3f, 0.6f}) EXPECT_TRUE(site.walled(61, 41, near, 0, 0));
    EXPECT_FALSE(site.walled(61, 50, 0.6f, 0, 0));
}

TEST(RoadsideSite, AStreetAcrossTheWholeSceneryKeepsPostsOffAllAlongIt) {
    // One 800 m diagonal segment: too long for the cells, it is read by every query.
    TestSite t;
    t.street({{-250, -200}, {550, 200}}, 4, 1);
    const roadside::Site &site = t.build();
    for (float x : {-150.0f, 30.0f, 390.0f}) {
        // The height of the diagonal at x. A step of 2.5 m in z is only about 2.24 m square to the
        // street, inside its half width 2 + 0.6; a step of 6 m gives about 5.37 m.
        const float z = (x + 250) * 0.5f - 200;
        EXPECT_FALSE(site.free(x, z + 2.5f, 0, 0.6f).free) << x;
        EXPECT_FALSE(site.signFree(x, z + 2.5f, 0, 0.6f).free) << x;
        EXPECT_TRUE(site.free(x, z + 6, 0, 0.6f).free) << x;
    }
}

TEST(RoadsideSite, TheSignSearchTakesTheFirstFreeCandidateAlongTheRoad) {
    // A plate 1.2 m wide on the right of an eastward route: the post stands 0 + 0.6 + 4.7 m out
    // at z = +5.3; hedges across the first candidates' spots push it along.
    struct Case {
        const char *name;
        std::vector<float> hedgesAt; // x of a short hedge across the spot
        std::optional<float> along;
    } cases[] = {
        {"the asked spot is free", {}, 0.0f},
        {"blocked there: 3 m on", {100}, 3.0f},
        {"blocked there and 3 m on: 3 m back", {100, 103}, -3.0f},
        {"then 6 m on", {100, 103, 97}, 6.0f},
    };
    // The hedges stand 3 m apart, as the candidates do, and the clearance is 1.6 m, so each hedge
    // blocks just the one candidate it crosses.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestSite t;
        for (float x : c.hedgesAt) {
            scenery::Enclosure h;
            h.kind = 2;
            h.points = {{x, 4}, {x, 7}};
            t.data.enclosures.push_back(h);
        }
        const roadside::Site &site = t.build(0, 400);
        const auto spot = site.signSpotPass(t.ground->route, 100, 1, 0.6f, 0, 1.6f);
        ASSERT_EQ(spot.has_value(), c.along.has_value());
        EXPECT_FLOAT_EQ(spot->along, *c.along);
        EXPECT_NEAR(spot->position.x, 100 + *c.along, 1e-3f);
        EXPECT_NEAR(spot->position.z, 5.3f, 1e-3f);
        EXPECT_NEAR(spot->direction.x, 1, 1e-5f);
    }
}

TEST(RoadsideSite, TheSignSearchMovesOutAndLastDropsTheClearance) {
    // A hedge along the road 5 m out on the right: no post 5.3 or 6.3 m out keeps 1.6 m off it,
    // one 7.3 m out (its plate's inner end at 6.7 m) does. On the left nothing is in the way.
    TestSite t;
    scenery::Enclosure h;
    h.kind = 2;
    // The candidates reach 21 m either way, x 79..121, all beside this hedge, so moving along the
    // road cannot help and only a larger lateral base can.
    h.points = {{60, 5}, {140, 5}};
    t.data.enclosures.push_back(h);
    const roadside::Site &site = t.build(0, 400);
    const route::Route &route = t.ground->route;
    EXPECT_FALSE(site.signSpotPass(route, 100, 1, 0.6f, 0, 1.6f));
    EXPECT_FALSE(site.signSpotPass(route, 100, 1, 0.6f, 1, 1.6f));
    const auto spot = site.signSpot(route, 100, 1, 0.6f);
    ASSERT_TRUE(spot);
    EXPECT_NEAR(spot->position.z, 7.3f, 1e-3f) << "the third pass, 2 m further out";
    EXPECT_FLOAT_EQ(spot->along, 0);
    // Side −1 mirrors the post to z = −5.3, where the first pass already succeeds at the asked
    // distance.
    const auto left = site.signSpot(route, 100, -1, 0.6f);
    ASSERT_TRUE(left);
    EXPECT_NEAR(left->position.z, -5.3f, 1e-3f);
    EXPECT_FLOAT_EQ(left->along, 0);
}

} // namespace
