#include "core/Contact.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace vw {
namespace {

// 500 m of level road heading north, one route point every 10 m.
route::Route straight() {
    route::RouteInput in;
    in.isLoop = false;
    for (int i = 0; i <= 50; ++i) in.points.push_back({46 + i * 10 / 111194.9266, 14, 100});
    return std::get<route::Route>(route::Route::prepareRound(in, {}));
}

mesh::Vertex vertex(Vec3 p, float material = 2) {
    mesh::Vertex v;
    v.position = p;
    v.extra = {material, 0, 0, 0};
    return v;
}

using Height = std::function<float(float x, float z)>;

// Ground of 1 m squares, two triangles each, over 8 m around (x, z), its height given by `y`.
void patch(PageVector<mesh::Vertex> &mesh, float x, float z, const Height &y, float material = 2) {
    for (int i = -4; i < 4; ++i)
        for (int j = -4; j < 4; ++j) {
            float x0 = x + i, x1 = x0 + 1, z0 = z + j, z1 = z0 + 1;
            for (auto [px, pz] : {std::pair {x0, z0}, {x1, z0}, {x1, z1}, {x0, z0}, {x1, z1}, {x0, z1}})
                mesh.push_back(vertex({px, y(px, pz), pz}, material));
        }
}

class ContactTest : public ::testing::Test {
protected:
    route::Route route = straight();
    BikeFrame frame = bikeFrame(route, Cornering {}, 200);

    // A contact whose terrain is one ground under the rider at `y` above the wheels, or several
    // layers of it.
    Contact ground(const std::vector<float> &layers) const {
        PageVector<mesh::Vertex> terrain, road;
        for (float offset : layers)
            patch(terrain, frame.origin.x, frame.origin.z, [&](float, float) { return frame.origin.y + offset; });
        return Contact::build(route, terrain, road);
    }
    Settled settle(const Contact &c, GuardedMemory &memory, float dt = 1.0f / 60, Vec3 shift = {}) const {
        return c.settle(memory, frame.origin + shift, frame.side, frame.up, frame.forward, dt);
    }
    // The correction the settle applied at the origin (both wheels on one level: front = rear).
    float lift(const Contact &c, GuardedMemory &memory, float dt = 1.0f / 60, Vec3 shift = {}) const {
        return settle(c, memory, dt, shift).origin.y - (frame.origin + shift).y;
    }
};

TEST_F(ContactTest, OnALevelStraightTheFrameIsUprightAboveTheRacingLine) {
    auto s = route.sample(200);
    ASSERT_EQ(s.grade, 0.0f);
    EXPECT_NEAR(frame.up.x, 0, 1e-6);
    EXPECT_NEAR(frame.up.y, 1, 1e-6);
    EXPECT_NEAR(frame.up.z, 0, 1e-6);
    EXPECT_NEAR(frame.forward.x, s.dx, 1e-6);
    EXPECT_NEAR(frame.forward.y, 0, 1e-6);
    EXPECT_NEAR(frame.forward.z, s.dz, 1e-6);
    EXPECT_NEAR(frame.side.x, s.dz, 1e-6);
    EXPECT_NEAR(frame.side.z, -s.dx, 1e-6);
    EXPECT_NEAR(frame.origin.y, s.position.y + 0.25f, 1e-4);

    Cornering motion;
    motion.lateral = 1.3f;
    motion.lean = 0.3f;
    motion.heading = 0.2f;
    BikeFrame turned = bikeFrame(route, motion, 200);
    auto p = cornering::path::point(route, 200, 1.3f);
    EXPECT_NEAR(turned.origin.x, p.first, 1e-4);
    EXPECT_NEAR(turned.origin.z, p.second, 1e-4);
    EXPECT_NEAR(turned.up.y, std::cos(0.3f), 1e-5);
    EXPECT_NEAR(dot(turned.up, turned.forward), 0, 1e-5);
    EXPECT_NEAR(dot(turned.up, turned.side), 0, 1e-5);
    EXPECT_NEAR(dot(turned.forward, frame.forward), std::cos(0.2f), 1e-5);
}

// Faces nearer than 0.3 m to a wheel carry it; the highest of them wins; farther ones (a bridge
// deck overhead, the road under a bridge) are ignored.
TEST_F(ContactTest, TheWheelsRestOnTheHighestFaceWithinAThirdOfAMetre) {
    struct Case {
        const char *name;
        std::vector<float> layers;
        float lift;
    };
    const Case cases[] = {
        {"road a little higher", {0.1f}, 0.1f},
        {"road lower", {-0.25f}, -0.25f},
        {"just within above", {0.29f}, 0.29f},
        {"just within below", {-0.29f}, -0.29f},
        {"too far above", {0.31f}, 0},
        {"too far below", {-0.31f}, 0},
        {"a deck overhead and the road", {2.0f, 0.1f}, 0.1f},
        {"two within: the higher", {0.05f, 0.2f}, 0.2f},
        {"road under a bridge and the deck", {-0.35f, 0.15f}, 0.15f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Contact contact = ground(c.layers);
        ASSERT_GT(contact.faceCount(), 0u);
        GuardedMemory memory;
        Settled s = settle(contact, memory);
        EXPECT_NEAR(s.origin.y - frame.origin.y, c.lift, 1e-4);
        EXPECT_NEAR(s.forward.y, 0, 1e-5) << "level ground: no pitch";
    }

    // On ground right at the wheels, and with no contact at all, the pose stays as it was.
    for (const Contact &contact : {ground({0.0f}), Contact {}}) {
        GuardedMemory memory;
        Settled s = settle(contact, memory);
        EXPECT_EQ(s.origin.y, frame.origin.y);
        EXPECT_EQ(s.up.y, frame.up.y);
        EXPECT_EQ(s.forward.x, frame.forward.x);
    }
}

TEST_F(ContactTest, OnARampTheBikePitchesWithTheGround) {
    const float slope = 0.2f;
    PageVector<mesh::Vertex> terrain, road;
    patch(terrain, frame.origin.x, frame.origin.z, [&](float x, float z) {
        return frame.origin.y + slope * ((x - frame.origin.x) * frame.forward.x + (z - frame.origin.z) * frame.forward.z);
    });
    Contact contact = Contact::build(route, terrain, road);
    GuardedMemory memory;
    Settled s = settle(contact, memory);
    EXPECT_NEAR(s.origin.y, frame.origin.y, 1e-4) << "a plane through the origin lifts nothing";
    EXPECT_NEAR(s.forward.y, std::sin(std::atan(slope)), 1e-4) << "uphill points the bike up";
    EXPECT_NEAR(dot(s.up, s.forward), 0, 1e-5);
    EXPECT_NEAR(length(s.up), 1, 1e-5);
}

// Only road-tagged triangles no steeper than the limit (|normal.y| > 0.7, about 45.6°) enter
// the contact; road-mesh triangles only around bends, and this road has none.
TEST_F(ContactTest, OnlyRoadTrianglesGentlerThanTheLimitEnterTheContact) {
    struct Case {
        const char *name;
        float rise; // over 1 m
        float material;
        bool inRoadMesh;
        size_t faces;
    };
    const Case cases[] = {
        {"level road", 0, 2, false, 1},
        {"45° road", 1.0f, 2, false, 1},             // |n.y| = 0.707
        {"just over the limit", 1.05f, 2, false, 0}, // |n.y| = 0.690
        {"a wall", 1000, 2, false, 0},
        {"level grass", 0, 1, false, 0},
        {"level road of the road mesh on a straight", 0, 2, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PageVector<mesh::Vertex> terrain, road;
        Vec3 a = frame.origin;
        for (Vec3 p : {a, a + Vec3 {1, 0, 0}, a + Vec3 {0, c.rise, 1}})
            (c.inRoadMesh ? road : terrain).push_back(vertex(p, c.material));
        EXPECT_EQ(Contact::build(route, terrain, road).faceCount(), c.faces);
    }
    // A triangle with no area is skipped too.
    PageVector<mesh::Vertex> flat, none;
    for (int i = 0; i < 3; ++i) flat.push_back(vertex(frame.origin + Vec3 {float(i), 0, 0}));
    EXPECT_EQ(Contact::build(route, flat, none).faceCount(), 0u);
}

// A step up is followed at once to within 4 mm; after a step down the correction stays at most
// 18 mm above the road and sinks toward it at the rate of 25 per second; a frame of no time keeps
// the previous correction, clamped into that window.
TEST_F(ContactTest, StepsUpAreFollowedAtOnceAndStepsDownEasedIn) {
    const float dt = 1.0f / 60, k = 1 - std::exp(-25 * dt);
    Contact low = ground({0.0f}), high = ground({0.1f});
    struct Case {
        const char *name;
        const Contact &from, &to;
        float dt;
        float first;
        float approach; // the correction's limit as frames go by
    };
    const Case cases[] = {
        {"step up", low, high, dt, 0.1f - 0.004f, 0.1f},
        {"step down", high, low, dt, 0.018f, 0.0f},
        {"step up in no time", low, high, 0, 0.1f - 0.004f, 0.1f - 0.004f},
        {"step down in no time", high, low, 0, 0.018f, 0.018f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GuardedMemory memory;
        lift(c.from, memory, c.dt);
        float was = lift(c.to, memory, c.dt);
        EXPECT_NEAR(was, c.first, 1e-5);
        for (int n = 0; n < 60; ++n) {
            float now = lift(c.to, memory, c.dt);
            float expected = std::clamp(was + (c.dt > 0 ? k : 0) * (c.approach - was), std::min(was, c.approach),
                                        std::max(was, c.approach));
            EXPECT_NEAR(now, expected, 1e-5) << "frame " << n;
            was = now;
        }
        EXPECT_NEAR(was, c.approach, 1e-4);
    }
    // The step down after one frame of easing: 18 mm less the 25-per-second share.
    GuardedMemory memory;
    lift(high, memory);
    lift(low, memory);
    EXPECT_NEAR(lift(low, memory), 0.018f * (1 - k), 1e-5);
}

// A rider moved 1 m or more (a teleport) starts from the fresh correction; just under 1 m is
// still the same ride and is smoothed.
TEST_F(ContactTest, ATeleportStartsFromTheFreshCorrection) {
    Contact low = ground({0.0f}), high = ground({0.1f});
    struct Case {
        float moved;
        float lift;
    };
    for (const Case c : {Case {1.0f, 0}, Case {1.5f, 0}, Case {0.99f, 0.018f}}) {
        SCOPED_TRACE(c.moved);
        GuardedMemory memory;
        lift(high, memory);
        EXPECT_NEAR(lift(low, memory, 1.0f / 60, frame.forward * c.moved), c.lift, 1e-5);
    }
}

} // namespace
} // namespace vw
