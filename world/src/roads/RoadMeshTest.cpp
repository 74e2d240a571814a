/*
 * Checks where the built road puts its post lights and how scenery items are read from placed
 * scenery. The road tests share one fixture, a straight route over flat ground. They find posts
 * indirectly, by picking the post colour out of the road's glows and comparing plan positions with
 * ones worked out from the route. The last test stands apart: it builds a small scenery and checks
 * the items taken from it.
 */
#include "roads/RoadMesh.h"

#include <cmath>
#include <gtest/gtest.h>

#include "roads/SceneryItems.h"
#include "roads/TestGround.h"

namespace vw::roads {
namespace {

// Posts are told from other glows by exact float equality with this colour, so it must match the
// builder's value to the bit.
constexpr Vec3 kPostGlow {0.75f, 0.55f, 0.33f};

// A flat plane of stored tiles under a straight route 480 m north from the origin.
struct Straight {
    std::unique_ptr<test_ground::TestGround> ground =
        test_ground::TestGround::plane(2, 4, -216, -700, [](float, float) { return 0.0f; });
    terrain::heightfield::Heightfield field;
    route::Route route;

    Straight() {
        field.tiles = ground->grid.tiles;
        field.values.assign(ground->grid.tiles.storedVertices, 0);
        field.originX = ground->grid.origin[0];
        field.originZ = ground->grid.origin[1];
        field.sunDirection = {0.6f, 0.3f, 0};
        route::RouteInput in;
        // Dividing metres by 111194.9266 gives degrees of latitude, so the 49 points lie 10 m
        // apart and the last is 480 m from the first.
        for (int i = 0; i <= 48; ++i) in.points.push_back({46 + i * 10 / 111194.9266, 14, 100});
        route = std::get<route::Route>(route::Route::prepareRound(in, {}));
    }

    Road build(const std::vector<PlacedItem> &items, bool dark = true) const {
        return Road::build(route, field, look::Look::builtIn(dark), items, dark);
    }

    // Where the post of 24 m step k stands: 4.3 m off the centre, odd steps on the lower side.
    Vec3 post(int k) const {
        const float d = float(k) * 24;
        const auto s = route.sample(d);
        const float sign = k % 2 ? -1.0f : 1.0f;
        // (-dz, dx) is the route's direction after a quarter turn in plan. The height stays the
        // route's own, not that of the glow.
        return s.position + Vec3 {-s.dz, 0, s.dx} * (4.3f * sign);
    }
};

std::vector<Vec3> posts(const Road &road) {
    std::vector<Vec3> out;
    for (const auto &g : road.glows)
        if (g.color.x == kPostGlow.x && g.color.y == kPostGlow.y && g.color.z == kPostGlow.z) out.push_back(g.position);
    return out;
}

bool hasPostAt(const Road &road, Vec3 base) {
    // Height is left out, so the base of a post can be compared with the glow above it.
    for (const auto &p : posts(road))
        if (std::hypot(p.x - base.x, p.z - base.z) < 0.01f) return true;
    return false;
}

} // namespace

TEST(RoadMesh, TheLightRoadHasNoPostsGlowsOrDuskLights) {
    Straight s;
    const Road road = s.build({}, false);
    EXPECT_FALSE(road.vertices.empty());
    EXPECT_TRUE(road.glows.empty());
    EXPECT_TRUE(road.duskLights.empty());
}

TEST(RoadMesh, DarkPostsStandEvery24MetresOnAlternateSides) {
    Straight s;
    const Road road = s.build({});
    const auto found = posts(road);
    // Steps 0 to 19 lie before the route's end at 480 m.
    ASSERT_EQ(found.size(), 20u);
    for (int k = 0; k < 20; ++k) {
        ASSERT_TRUE(hasPostAt(road, s.post(k))) << k;
        EXPECT_NEAR(found[size_t(k)].y - s.route.sample(float(k) * 24).position.y, 1.25f, 1e-3) << k;
    }
    // Consecutive posts face each other across the road.
    const Vec3 a = s.post(4), b = s.post(5);
    EXPECT_NEAR(std::hypot(a.x - b.x, a.z - b.z), std::hypot(8.6f, 24.0f), 0.05f);
}

TEST(RoadMesh, PostsKeepClearOfSceneryItemsButNotOfKindTwo) {
    Straight s;
    const Vec3 p = s.post(6);
    struct Case {
        const char *what;
        PlacedItem item;
        bool stands;
    } cases[] = {
        {"a tree on the post", {p, 2.0f, 0}, false},
        {"a house 1 m plus its radius away, just inside", {p + Vec3 {4.99f, 0, 0}, 4.0f, 1}, false},
        {"a house just outside that reach", {p + Vec3 {5.01f, 0, 0}, 4.0f, 1}, true},
        {"an item of kind 2 on the post", {p, 2.0f, 2}, true},
        {"a hall far off whose reach covers the post", {p + Vec3 {70.5f, 0, 0}, 70.0f, 1}, false},
    };
    // The reach is the item's radius plus 1 m: a radius of 4 removes the post at 4.99 and spares
    // it at 5.01. The hall's 71 m covers post 6 at 70.5 m but not posts 5 and 7, which are 8.6 m
    // farther across and 24 m along, about 82.7 m away.
    for (const auto &c : cases) {
        const Road road = s.build({c.item});
        EXPECT_EQ(hasPostAt(road, p), c.stands) << c.what;
        // Its neighbours stand either way.
        EXPECT_TRUE(hasPostAt(road, s.post(5))) << c.what;
        EXPECT_TRUE(hasPostAt(road, s.post(7))) << c.what;
    }
}

TEST(RoadMesh, SceneryItemsAreTheTreesAndHousesWhereThePlacedSceneryPutsThem) {
    scenery::SceneryData data;
    data.anchor[0] = 46.001;
    data.anchor[1] = 14.002;
    scenery::Tree tree;
    tree.position = {3, -4};
    tree.crownRadius = 2.5f;
    tree.kind = 2;
    data.trees.push_back(tree);
    scenery::Building house;
    house.centre = {-10, 20};
    house.halfLength = 4;
    house.halfWidth = 3;
    house.kind = 1;
    data.buildings.push_back(house);
    const scenery::Scenery placed(data, 46, 14);
    const auto o = placed.offset();
    ASSERT_NE(o[0], 0.0f); // the scenery's own origin is away from the route's first point
    // Trees come before buildings, and the indices below rely on that.
    const auto items = sceneryItems(placed);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[0].position.x, 3 + o[0]);
    EXPECT_FLOAT_EQ(items[0].position.z, -4 + o[1]);
    EXPECT_EQ(items[0].radius, 2.5f);
    EXPECT_EQ(items[0].kind, 2);
    EXPECT_FLOAT_EQ(items[1].position.x, -10 + o[0]);
    EXPECT_FLOAT_EQ(items[1].position.z, 20 + o[1]);
    // The house's radius is its half diagonal, hypot(4, 3) = 5, so the circle takes in its
    // corners.
    EXPECT_FLOAT_EQ(items[1].radius, 5.0f);
    EXPECT_EQ(items[1].kind, 1);
}

} // namespace vw::roads
