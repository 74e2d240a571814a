#include "roads/Roundabout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "roads/TestGround.h"

using namespace vw;
using namespace vw::roads;
using roundabout::Plan;

namespace {

const roundabout::Colours kColours {{0.1f, 0.3f, 0.1f}, {0.5f, 0.5f, 0.5f}, {0.2f, 0.5f, 0.2f}};
constexpr size_t kIsland = 7 * 72 * 6;

// Flat ground at 0; a ring of radius 12 at (300, 300); the route a straight line along x at
// z = `routeZ`, or none.
std::unique_ptr<test_ground::TestGround> ringOn(std::optional<float> routeZ) {
    auto t = test_ground::TestGround::plane(3, 3, 0, 0, [](float, float) { return 0.0f; });
    t->rings = {{300, 300, 12}};
    if (routeZ)
        t->straightRoute(0, 640, *routeZ, 0);
    else
        t->setRoute({});
    return t;
}

float distanceFromLine(Plan p, float z) { return std::fabs(p.z - z); }

} // namespace

TEST(RoundaboutFillets, NoneWithoutARouteNearTheRing) {
    for (std::optional<float> z : {std::optional<float> {}, std::optional<float> {100}}) {
        auto t = ringOn(z);
        std::vector<mesh::Vertex> out;
        EXPECT_TRUE(roundabout::fillets(t->route.points, t->rings[0], t->ground(), kColours.verge, kColours.curb, out).empty());
        EXPECT_TRUE(out.empty());
    }
}

TEST(RoundaboutFillets, AStraightRouteThroughTheRingGetsFourCorners) {
    auto t = ringOn(300);
    std::vector<mesh::Vertex> out;
    const auto outlines = roundabout::fillets(t->route.points, t->rings[0], t->ground(), kColours.verge, kColours.curb, out);
    ASSERT_EQ(outlines.size(), 4u);
    EXPECT_EQ(out.size(), 4u * 216u);
    for (const auto &o : outlines) {
        ASSERT_EQ(o.size(), 14u);
        EXPECT_EQ(o[1], o[2]);
        // The road tangent lies on the route's edge; the ring tangent on the ring's outer edge.
        EXPECT_NEAR(distanceFromLine(o[1], 300), 3.8f, 1e-3f);
        EXPECT_NEAR(length(o[13] - Plan {300, 300}), 12 + 3.8f, 1e-3f);
        // Every arc point is 4 m from the fillet centre, which lies 4 m out from both edges.
        EXPECT_NEAR(distanceFromLine(o[2], 300), 3.8f, 1e-3f);
    }
    // On flat ground at 0 with the road at 0 the pavement lies at 0.25 + 0.03.
    EXPECT_NEAR(out[0].position.y, 0.28f, 1e-5f);
    EXPECT_EQ(out[0].extra.x, 2);
    EXPECT_EQ(out[0].extra.y, 0.5f);
}

TEST(RoundaboutFillets, AGrazingRouteGetsNone) {
    // The route's near edge only touches the ring's outer edge from outside.
    auto t = ringOn(300 + 12 + 3.8f + 3.8f + 0.2f);
    std::vector<mesh::Vertex> out;
    EXPECT_TRUE(roundabout::fillets(t->route.points, t->rings[0], t->ground(), kColours.verge, kColours.curb, out).empty());
    // One whose edge crosses at a glancing angle (cosine under 0.3) gets none on that side either.
    auto near = ringOn(300 + 12 + 3.8f + 3.8f - 0.5f);
    EXPECT_TRUE(roundabout::fillets(near->route.points, near->rings[0], near->ground(), kColours.verge, kColours.curb, out).empty());
}

TEST(RoundaboutRings, AFarRingLiesOnTheGroundWithItsIsland) {
    auto t = ringOn(100);
    std::vector<mesh::Vertex> out;
    roundabout::emit(t->rings[0], t->route.points, t->ground(), kColours, out);
    ASSERT_EQ(out.size(), 72u * 78u + kIsland);
    // The carriageway at the ground + 0.05 (0.07 for the overlay).
    for (size_t i = 0; i < 72u * 78u; ++i) {
        const mesh::Vertex &v = out[i];
        if (v.extra.x == 2) {
            EXPECT_TRUE(std::fabs(v.position.y - 0.05f) < 1e-5f || std::fabs(v.position.y - 0.07f) < 1e-5f) << v.position.y;
            EXPECT_GE(v.extra.z, 3.5f);
            EXPECT_LE(v.extra.z, 8.5f);
        }
    }
    // The island: its outer kerb face from −0.05 to 0.12 at the inner edge, the lawn crown at 0.45.
    const mesh::Vertex &kerb = out[72 * 78];
    EXPECT_NEAR(length(Plan {kerb.position.x, kerb.position.z} - Plan {300, 300}), 12 - 3.42f, 1e-3f);
    EXPECT_NEAR(kerb.position.y, -0.05f, 1e-5f);
    EXPECT_NEAR(out[72 * 78 + 2].position.y, 0.12f, 1e-5f);
    const mesh::Vertex &crown = out.back();
    EXPECT_NEAR(crown.position.y, 0.45f, 1e-5f);
    EXPECT_NEAR(length(Plan {crown.position.x, crown.position.z} - Plan {300, 300}), 0.3f, 1e-3f);
    EXPECT_EQ(crown.color, kColours.lawn);
}

TEST(RoundaboutRings, TheRouteComingInRadiallyOpensMouthsWithoutAprons) {
    auto t = ringOn(300);
    std::vector<mesh::Vertex> out;
    roundabout::emit(t->rings[0], t->route.points, t->ground(), kColours, out);
    std::vector<mesh::Vertex> fill;
    const size_t fillets = roundabout::fillets(t->route.points, t->rings[0], t->ground(), kColours.verge, kColours.curb, fill).size();
    const size_t carriageway = out.size() - kIsland - 216 * fillets;
    // Fewer aprons than segments: the segments where the route comes in have none.
    EXPECT_LT(carriageway, 72u * 78u);
    EXPECT_EQ((72u * 78u - carriageway) % 6, 0u);
    // At the mouth angles (θ = 0 and π, the route's axis) no lane lines reach the outer edge.
    for (size_t i = 0; i < carriageway; ++i) {
        const mesh::Vertex &v = out[i];
        if (v.extra.x != 2) continue;
        const Plan q {v.position.x - 300, v.position.z - 300};
        if (std::fabs(q.z) < 0.3f && length(q) > 15) {
            EXPECT_LE(v.extra.y, 0.5f);
        }
    }
}

TEST(RoundaboutRings, ARouteAlongsideWidensTheRingByUpTo1_6Metres) {
    // The route's line 13.3 m from the centre, running past the ring's outer lane.
    auto t = ringOn(300 + 13.3f);
    std::vector<mesh::Vertex> out;
    roundabout::emit(t->rings[0], t->route.points, t->ground(), kColours, out);
    float widest = 0;
    for (size_t i = 0; i < out.size() - kIsland; ++i) {
        const mesh::Vertex &v = out[i];
        if (v.extra.x != 2 || v.extra.w != 0 || v.extra.z > 100) continue;
        widest = std::max(widest, length(Plan {v.position.x, v.position.z} - Plan {300, 300}));
    }
    EXPECT_GT(widest, 12 + 3.8f + 0.1f);
    EXPECT_LE(widest, 12 + 3.8f + 1.6f + 1e-3f);
}

TEST(RoundaboutRings, TheVergeFallsAwayFromTheRoadEvenWhereTheLandRisesBeyondIt) {
    // The land climbs 1 in 2 towards +x and falls towards −x; the route lies far off.
    auto land = [](float x) { return 0.5f * (x - 300); };
    auto t = test_ground::TestGround::plane(3, 3, 0, 0, [&](float x, float) { return land(x); });
    t->rings = {{300, 300, 12}};
    t->straightRoute(0, 640, 100, 0);
    std::vector<mesh::Vertex> out;
    roundabout::emit(t->rings[0], t->route.points, t->ground(), kColours, out);
    int rising = 0, falling = 0;
    for (size_t i = 0; i + 6 <= out.size() - kIsland; ++i) {
        if (out[i].extra.x != 0 || out[i].extra.z != 0.12f) continue;
        // Rim, outer, outer, rim, outer, rim; no widening, so the rim is the carriageway's edge.
        const Vec3 rim = out[i].position, outer = out[i + 1].position;
        ASSERT_NEAR(length(Plan {outer.x, outer.z} - Plan {300, 300}), 12 + 3.8f + 1.2f, 1e-3f);
        EXPECT_NEAR(outer.y, std::min(land(outer.x), rim.y) - 0.25f, 1e-3f) << outer.x << " " << outer.z;
        (land(outer.x) > rim.y ? rising : falling) += 1;
        i += 5;
    }
    EXPECT_GT(rising, 10);
    EXPECT_GT(falling, 10);
}
