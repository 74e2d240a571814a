#include "signs/VillageSigns.h"

#include <gtest/gtest.h>

#include <cmath>

#include "furniture/TestCourse.h"
#include "signs/SignPlate.h"

namespace vw::terrain::village_signs {
namespace {

using road_lines::Plan;

// A scenery of boxes for places and small square houses (radius 4√2) 15 m south of the road.
struct Village {
    scenery::SceneryData data;
    void place(const std::string &name, float x0, float z0, float x1, float z1) {
        data.places.push_back({name, {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}, {x0, z0, x1, z1}});
    }
    void houses(float x0, float x1, float z = 15, float step = 20, uint8_t kind = 0) {
        for (float x = x0; x <= x1 + 1e-3f; x += step) {
            scenery::Building b;
            b.kind = kind;
            b.centre = {x, z};
            b.halfLength = 4, b.halfWidth = 4;
            data.buildings.push_back(b);
        }
    }
};

SignEntry name(const char *t) { return {SignKind::placeName, t}; }
SignEntry end(const char *t) { return {SignKind::endOfPlace, t}; }

// The first sample that counts a house 15 m off the road at x: |d| - 4√2 < 32.
TEST(VillageSignsPlan, AVillageGetsAPostWhereTheRouteEntersAndWhereItLeaves) {
    Village v;
    v.place("Možjanca", 500, -100, 1100, 100);
    v.houses(620, 980);
    const route::Route r = test_course::eastward(2000);
    const std::vector<Post> posts = plan(r, v.data, {0, 0});
    // Houses at 620 and 980 count from 585.5 m and up to 1014.5 m: samples 293 and 507.
    const std::vector<Post> expected = {
        {{name("Možjanca")}, 586, 1},
        {{end("Možjanca")}, 586, -1},
        {{end("Možjanca")}, 1014, 1},
        {{name("Možjanca")}, 1014, -1},
    };
    EXPECT_EQ(posts, expected);
    EXPECT_EQ(plan(r, v.data, {0, 0}), posts) << "the same course plans the same posts";
    // The scenery offset moves the village with its places and houses.
    Village moved = v;
    for (scenery::Building &b : moved.data.buildings) b.centre[0] -= 100;
    for (scenery::Place &p : moved.data.places) {
        for (scenery::Point &q : p.outline) q[0] -= 100;
        p.bounds[0] -= 100, p.bounds[2] -= 100;
    }
    EXPECT_EQ(plan(r, moved.data, {100, 0}), expected);
}

TEST(VillageSignsPlan, NoPlacesOrNoRouteMeanNoPosts) {
    Village v;
    v.houses(0, 2000);
    EXPECT_TRUE(plan(test_course::eastward(2000), v.data, {0, 0}).empty()) << "houses without places";
    v.place("Vas", -100, -100, 2100, 100);
    route::Route tiny = test_course::routeThrough({{0, 0, 0}, {0.5f, 0, 0}});
    EXPECT_TRUE(plan(tiny, v.data, {0, 0}).empty());
    // Barns and sheds (kinds 2, 4 and 6) make no village.
    Village barns;
    barns.place("Vas", -100, -100, 2100, 100);
    for (uint8_t kind : {2, 4, 6}) barns.houses(600, 1000, 15, 20, kind);
    EXPECT_TRUE(plan(test_course::eastward(2000), barns.data, {0, 0}).empty());
    // Two houses are no cluster.
    Village two;
    two.place("Vas", -100, -100, 2100, 100);
    two.houses(600, 620);
    EXPECT_TRUE(plan(test_course::eastward(2000), two.data, {0, 0}).empty());
}

TEST(VillageSignsPlan, AnOpenRouteStartingInAVillageOnlyGetsTheLeavingPost) {
    Village v;
    v.place("Tupaliče", -100, -100, 400, 100);
    v.houses(0, 300);
    const std::vector<Post> posts = plan(test_course::eastward(2000), v.data, {0, 0});
    const std::vector<Post> expected = {{{end("Tupaliče")}, 334, 1}, {{name("Tupaliče")}, 334, -1}};
    EXPECT_EQ(posts, expected);
}

TEST(VillageSignsPlan, WhereTheNamedPlaceEndsInsideTheBuiltUpStretchOnlyItsPlateStands) {
    Village v;
    v.place("Možjanca", 500, -100, 1000, 100);
    v.houses(620, 1380);
    const std::vector<Post> posts = plan(test_course::eastward(2000), v.data, {0, 0});
    // Entering at 586; at 1000 the label ends: the rider sees Možjanca struck through, the
    // other way Možjanca greets. Leaving the unnamed part shows nothing.
    const std::vector<Post> expected = {
        {{name("Možjanca")}, 586, 1},
        {{end("Možjanca")}, 586, -1},
        {{end("Možjanca")}, 1000, 1},
        {{name("Možjanca")}, 1000, -1},
    };
    EXPECT_EQ(posts, expected);
}

TEST(VillageSignsPlan, AShortCrossingTakesTheLongerNeighboursNameAndTheBackListSwapsThePlates) {
    Village v;
    v.place("A", 500, -100, 1100, 100);
    v.place("B", 1100, -100, 1200, 100); // 50 samples
    v.place("C", 1200, -100, 1700, 100);
    v.houses(520, 1680);
    const std::vector<Post> posts = plan(test_course::eastward(2000), v.data, {0, 0});
    // The short unnamed edges of the cluster (486..499 and 1701..1714) merge into A and C.
    const std::vector<Post> expected = {
        {{name("A")}, 486, 1},
        {{end("A")}, 486, -1},
        {{name("C"), end("A")}, 1200, 1},
        {{name("A"), end("C")}, 1200, -1},
        {{end("C")}, 1714, 1},
        {{name("C")}, 1714, -1},
    };
    EXPECT_EQ(posts, expected);
}

TEST(VillageSignsPlan, BuiltUpStretchesJoinAcrossGapsAsTheirLabelsAllow) {
    const route::Route r = test_course::eastward(3000);
    auto postsAt = [](const std::vector<Post> &p) {
        std::vector<float> at;
        for (const Post &x : p)
            if (x.side > 0) at.push_back(x.at);
        return at;
    };
    {
        // Built-up samples 317 and 433 lie 116 apart: one cluster.
        Village v;
        v.place("Vas", -100, -100, 3100, 100);
        v.houses(400, 600);
        v.houses(900, 1100);
        EXPECT_EQ(postsAt(plan(r, v.data, {0, 0})), (std::vector<float> {366, 1134}));
    }
    {
        // 633 − 317 = 316 apart: one cluster when both ends carry the same name...
        Village v;
        v.place("Vas", -100, -100, 3100, 100);
        v.houses(400, 600);
        v.houses(1300, 1500);
        EXPECT_EQ(postsAt(plan(r, v.data, {0, 0})), (std::vector<float> {366, 1534}));
        // ...two when they carry none.
        Village bare = v;
        bare.data.places = {{"Vas", {{2900, -100}, {3100, -100}, {3100, 100}, {2900, 100}}, {2900, -100, 3100, 100}}};
        EXPECT_TRUE(plan(r, bare.data, {0, 0}).empty()) << "unnamed clusters have no plates";
        Village two = v;
        two.data.places.clear();
        two.place("Gornja", -100, -100, 900, 100);
        two.place("Dolnja", 900, -100, 3100, 100);
        EXPECT_EQ(postsAt(plan(r, two.data, {0, 0})), (std::vector<float> {366, 634, 1266, 1534}));
    }
}

TEST(VillageSignsPlan, OutAndBackTheBackPostsFacingTheOtherPassGo) {
    // East 1000 m at z = 0, then back west 12 m further north; the village south of both.
    std::vector<Vec3> pts;
    for (float x = 0; x <= 1000; x += 2) pts.push_back({x, 0, 0});
    for (float z = -2; z >= -12; z -= 2) pts.push_back({1000, 0, z});
    for (float x = 998; x >= 0; x -= 2) pts.push_back({x, 0, -12});
    const route::Route r = test_course::routeThrough(pts);
    Village v;
    v.place("Vas pod Klancem", -100, -100, 1100, 100);
    v.houses(400, 600, 20);
    const std::vector<Post> posts = plan(r, v.data, {0, 0});
    ASSERT_EQ(posts.size(), 4u) << "entering and leaving on both passes";
    for (const Post &p : posts) EXPECT_EQ(p.side, 1.0f);
    EXPECT_EQ(posts[0].signs, std::vector<SignEntry> {name("Vas pod Klancem")});
    EXPECT_LT(posts[0].at, 500.0f);
    EXPECT_GT(posts[2].at, 1012.0f);
}

TEST(VillageSignsPlan, AFullyBuiltLoopPostsEveryChangeOfName) {
    // A 1000 m square, houses all round outside it, the north half one place, the south half
    // another: no 300 m without houses, so the signs stand at the changes of name.
    std::vector<Vec3> pts;
    for (float x = 0; x < 250; x += 2) pts.push_back({x, 0, 0});
    for (float z = 0; z < 250; z += 2) pts.push_back({250, 0, z});
    for (float x = 250; x > 0; x -= 2) pts.push_back({x, 0, 250});
    for (float z = 250; z > 0; z -= 2) pts.push_back({0, 0, z});
    const route::Route r = test_course::routeThrough(pts, true);
    Village v;
    v.houses(0, 250, -15);
    v.houses(0, 250, 265);
    for (float z = 0; z <= 250; z += 20) {
        for (float x : {-15.0f, 265.0f}) {
            scenery::Building b;
            b.centre = {x, z};
            b.halfLength = b.halfWidth = 4;
            v.data.buildings.push_back(b);
        }
    }
    v.place("Sever", -100, -100, 400, 125);
    v.place("Jug", -100, 125, 400, 400);
    const std::vector<Post> posts = plan(r, v.data, {0, 0});
    ASSERT_EQ(posts.size(), 4u);
    EXPECT_EQ(posts[0].signs, (std::vector<SignEntry> {name("Jug"), end("Sever")}));
    EXPECT_NEAR(posts[0].at, 250 + 126, 2.01f);
    EXPECT_EQ(posts[1].signs, (std::vector<SignEntry> {name("Sever"), end("Jug")}));
    EXPECT_EQ(posts[2].signs, (std::vector<SignEntry> {name("Sever"), end("Jug")}));
    EXPECT_NEAR(posts[2].at, 750 + 126, 2.01f);
}

// A roadside that offers every post a spot 3 m further along, 5 m out, on ground 1.5 high,
// heading east.
struct StandIn {
    std::vector<float> halfWidths;
    SpotSearch search() {
        return [this](float at, float side, float hw) -> std::optional<SignSpot> {
            halfWidths.push_back(hw);
            if (at > 5000) return std::nullopt;
            return SignSpot {{at + 3, 5 * side}, {1, 0}, 3, 1.5f};
        };
    }
};

TEST(VillageSignsPlace, PostsTakeTheirSpotAndFaceTheirRiders) {
    StandIn roadside;
    const std::vector<Post> posts = {{{name("Možjanca"), end("Tupaliče")}, 100, 1}, {{end("Možjanca")}, 100, -1}};
    const Placed placed = place(posts, roadside.search());
    ASSERT_EQ(placed.posts.size(), 2u);
    const float hw = 0.5f * sign_plate::size(posts[0].signs).width;
    EXPECT_FLOAT_EQ(roadside.halfWidths[0], hw);
    EXPECT_EQ(placed.posts[0].position.x, 103.0f);
    EXPECT_EQ(placed.posts[0].position.y, 1.5f);
    EXPECT_EQ(placed.posts[0].position.z, 5.0f);
    EXPECT_EQ(placed.posts[0].facing.x, -1.0f) << "towards the riders coming east";
    EXPECT_EQ(placed.posts[1].facing.x, 1.0f);
    EXPECT_EQ(placed.posts[0].entries, posts[0].signs);
    ASSERT_EQ(placed.signs.size(), 3u);
    EXPECT_EQ(placed.signs[1].text, "Tupaliče");
    EXPECT_EQ(placed.signs[1].kind, SignKind::endOfPlace);
    EXPECT_EQ(placed.signs[1].along, 103.0f);
    EXPECT_EQ(placed.signs[1].halfWidth, hw);
    EXPECT_EQ(placed.signs[2].side, -1.0f);
}

TEST(VillageSignsPlace, PlatesTheFontCannotLetterGoAndPostsWithoutASpotGo) {
    StandIn roadside;
    const std::vector<Post> posts = {
        {{name("\xc5\x81\xc3\xb3"
               "d\xc5\xba"),
          end("Možjanca")},
         100,
         1}, // Łódź has no Ł
        {{name("\xc5\x81\xc3\xb3"
               "d\xc5\xba")},
         200,
         1},
        {{name("")}, 300, 1},
        {{name("Spodnje Pristavje pri Gornji Vasi nad Kokro in Dolenja Ravan")}, 400, 1},
        {{name("Drovna")}, 6000, 1},
    };
    const Placed placed = place(posts, roadside.search());
    ASSERT_EQ(placed.posts.size(), 3u);
    EXPECT_EQ(placed.posts[0].entries, std::vector<SignEntry> {end("Možjanca")});
    EXPECT_EQ(placed.posts[1].entries, std::vector<SignEntry> {name("")});
    EXPECT_FLOAT_EQ(placed.posts[1].halfWidth, 0.4f);
    // The very long name: two lines on a plate wider than any other, never a failure.
    const PlacedPost &wide = placed.posts[2];
    EXPECT_EQ(sign_plate::lines(wide.entries[0].text).size(), 2u);
    EXPECT_GT(wide.halfWidth, 1.0f);
    std::vector<mesh::Vertex> mesh;
    sign_plate::draw(wide, mesh);
    EXPECT_FALSE(mesh.empty());
    EXPECT_TRUE(place(posts, SpotSearch {}).posts.empty());
}

} // namespace
} // namespace vw::terrain::village_signs
