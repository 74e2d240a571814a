/*
 * Checks the rider's mesh, levels of detail and pose against the built-in rider data and against
 * small hand-made meshes. The mesh tests build a model with withBody, then read the region number
 * and colour of its vertices through the ranges of the index list: regular triangles, then prints,
 * then cards. The clustering tests feed clustered() a few vertices from at(), in cells of size 1,
 * so that each expected corner can be worked out by hand. The pose tests sample the same clips
 * directly and compare bone by bone. Each test builds its own model or mesh; what they share is
 * GameRider::shared(), which they only read.
 */
#include "render/RiderModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "render/GameRider.h"

namespace vw::rider {
namespace {

using skinning::SkinVertex;

// The region number travels as a float in the fourth extra component; small whole numbers are
// exact in a float, so the cast loses nothing.
uint32_t regionOf(const SkinVertex &v) { return uint32_t(v.extra[3]); }
Vec3 colorOf(const SkinVertex &v) { return {v.color[0], v.color[1], v.color[2]}; }

// Primary, secondary and frame colours all differ, so a region painted with the wrong one of them
// cannot pass by chance.
RiderColors kit() {
    return RiderColors::fromSrgb(0xd03a2a, 0x2040c0, 0x30a050).withJersey(0, {0xd03a2a, 0x2040c0, 0xf0e020});
}

TEST(RiderModel, TheKitRepaintsJerseyGlovesAndFrameButNotTheFramesCards) {
    const RiderColors c = kit();
    const RiderModel m = RiderModel::withBody(1, c);
    const auto &game = skinning::game::GameRider::shared();
    // The loop below finds a vertex's source by its position alone, so the sizes must agree before
    // it starts: body first, then equipment, then prints.
    ASSERT_EQ(m.vertices.size(), game.body.vertices.size() + game.equipment.vertices.size() + game.prints.size());
    std::set<uint32_t> seen;
    const size_t meshes = game.body.vertices.size() + game.equipment.vertices.size();
    for (size_t i = 0; i < meshes; ++i) {
        const SkinVertex &v = m.vertices[i];
        // Equipment vertices follow the body's without a gap: with a body of 100 vertices, model
        // vertex 130 is equipment vertex 30.
        const SkinVertex &built = i < game.body.vertices.size() ? game.body.vertices[i] : game.equipment.vertices[i - game.body.vertices.size()];
        seen.insert(regionOf(v));
        switch (regionOf(v)) {
        case 1: EXPECT_EQ(colorOf(v), c.jerseyPrimary); break;
        case 3: EXPECT_EQ(colorOf(v), c.jerseySecondary); break;
        case 10: EXPECT_EQ(colorOf(v), c.frame); break;
        // Every other region must keep the colour it was built with. Region 20 lands here too, so
        // the cards do not follow the kit's frame colour as region 10 does.
        default: EXPECT_EQ(colorOf(v), colorOf(built)) << "region " << regionOf(v); break;
        }
    }
    // Without these regions in the mesh, the switch above would pass without having checked them.
    EXPECT_TRUE(seen.count(1) && seen.count(3) && seen.count(10) && seen.count(20));
    EXPECT_EQ(m.body, 1);
}

TEST(RiderModel, PrintsTakeTheColourThatStandsOutOnTheirCloth) {
    const Vec3 light {0.921582f, 0.9130987f, 0.8713672f}, dark {0.011612245f, 0.012286487f, 0.015996292f};
    struct Case {
        const char *name;
        uint8_t design;
        uint32_t primary, secondary;
        Vec3 front, back;
    };
    // The design decides which cloth lies under each print. Design 3 has the secondary in front,
    // so a dark primary with a light secondary needs a dark print in front and a light one behind.
    // Design 1 has the secondary behind, and designs 0 and 2 have the primary on both sides.
    const Case cases[] = {
        {"dark primary, design 0", 0, 0x101010, 0xf0f0f0, light, light},
        {"light primary, design 0", 0, 0xf0f0f0, 0x101010, dark, dark},
        {"two-tone: light secondary in front", 3, 0x101010, 0xf0f0f0, dark, light},
        {"halftone: dark secondary behind", 1, 0xf0f0f0, 0x101010, dark, light},
        {"chest band follows the primary", 2, 0x101010, 0xf0f0f0, light, light},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const RiderModel m = RiderModel::withBody(0, RiderColors::fromSrgb(0, 0, 0).withJersey(c.design, {c.primary, c.secondary, c.secondary}));
        // Prints sit between the regular triangles and the cards, so their start is counted back
        // from the end of the list.
        const size_t printsStart = m.indices.size() - m.cardIndexCount - m.printIndexCount;
        ASSERT_GT(m.printIndexCount, 0u);
        size_t fronts = 0, backs = 0;
        for (size_t i = printsStart; i < printsStart + m.printIndexCount; ++i) {
            const SkinVertex &v = m.vertices[m.indices[i]];
            ASSERT_EQ(regionOf(v), 6u);
            // The sign of the normal's z tells the chest from the back: the rider faces +z.
            if (v.normal[2] > 0) {
                ++fronts;
                EXPECT_EQ(colorOf(v), c.front);
            } else {
                ++backs;
                EXPECT_EQ(colorOf(v), c.back);
            }
        }
        // Both sides must have turned up, or one of the two colour checks never ran.
        EXPECT_GT(fronts, 0u);
        EXPECT_GT(backs, 0u);
    }
}

TEST(RiderModel, IndexRangesAndKitSlots) {
    const RiderColors c = kit().withBib(1, {0x202830, 0xe04040});
    const RiderModel m = RiderModel::withBody(0, c);
    ASSERT_GT(m.cardIndexCount, 0u);
    const size_t regular = m.indices.size() - m.printIndexCount - m.cardIndexCount;
    for (size_t i = 0; i < regular; i += 3) {
        // The first corner speaks for its whole triangle, hence the step of three.
        const uint32_t r = regionOf(m.vertices[m.indices[i]]);
        EXPECT_TRUE(r != 8 && r <= 16 && r != 6) << r;
    }
    for (size_t i = regular + m.printIndexCount; i < m.indices.size(); i += 3) {
        const uint32_t r = regionOf(m.vertices[m.indices[i]]);
        EXPECT_TRUE(r == 8 || r > 16) << r;
    }
    // These slots have the type of a bone but hold plain numbers: here the secondary colour in the
    // real part and the tertiary in the dual part.
    EXPECT_EQ(m.trimSlot.real, (std::array<float, 4> {c.jerseySecondary.x, c.jerseySecondary.y, c.jerseySecondary.z, 0}));
    EXPECT_EQ(m.trimSlot.dual, (std::array<float, 4> {c.jerseyTertiary.x, c.jerseyTertiary.y, c.jerseyTertiary.z, 0}));
    EXPECT_EQ(m.bibSlot.real, (std::array<float, 4> {c.bibMain.x, c.bibMain.y, c.bibMain.z, 1}));
    EXPECT_EQ(m.bibSlot.dual, (std::array<float, 4> {c.bibAccent.x, c.bibAccent.y, c.bibAccent.z, 0}));
    // The hem: below the neck, pocket top on it, no pocket width; the fixed landmarks.
    const float hem = m.kitSlot.real[0];
    EXPECT_LT(hem, 1.34913f);
    EXPECT_GT(hem, 0.8f);
    EXPECT_EQ(m.kitSlot.real[1], hem);
    EXPECT_EQ(m.kitSlot.real[2], 0);
    EXPECT_EQ(m.kitSlot.real[3], 1.34913f);
    EXPECT_EQ(m.kitSlot.dual, (std::array<float, 4> {0.14066f, 1.34422f, 0.18852f, 1.032f}));
}

TEST(RiderModel, LevelsOfDetail) {
    const RiderModel m = RiderModel::withBody(0, kit());
    const auto levels = m.lods();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].indices, m.indices);
    EXPECT_EQ(levels[0].cardIndexCount, m.cardIndexCount);
    // The coarser levels are made from the regular triangles alone, so their size is measured
    // against that range and not against the full list of level 0.
    const size_t regular = m.indices.size() - m.printIndexCount - m.cardIndexCount;
    for (size_t l = 1; l < 3; ++l) {
        SCOPED_TRACE(l);
        const auto &lod = levels[l];
        EXPECT_EQ(lod.cardIndexCount, 0u);
        // A coarser level has its own vertex list, so its indices must fit that list and not the
        // model's.
        for (const uint32_t i : lod.indices) ASSERT_LT(i, lod.vertices.size());
        for (const auto &v : lod.vertices) {
            const uint32_t r = regionOf(v);
            EXPECT_TRUE(r != 6 && r != 8 && r <= 16) << r; // no prints, no cards
        }
        // More than 100 triangles must remain; an empty level would pass both loops above.
        EXPECT_GT(lod.indices.size(), 300u);
    }
    EXPECT_LT(levels[1].indices.size(), regular);
    EXPECT_LT(levels[2].indices.size(), levels[1].indices.size());
    // Each coarser level shades fewer vertices than the one it stands in for.
    EXPECT_LT(levels[1].vertices.size(), levels[0].vertices.size());
    EXPECT_LT(levels[2].vertices.size(), levels[1].vertices.size());
}

// Makes a vertex facing +z whose first two joint slots hold `joint` and `joint + 1`. Everything
// not set here is zero, the region included.
SkinVertex at(float x, float y, float z, std::array<float, 4> weights = {1, 0, 0, 0}, uint32_t joint = 0) {
    SkinVertex v {};
    v.position[0] = x;
    v.position[1] = y;
    v.position[2] = z;
    v.normal[2] = 1;
    v.joints[0] = joint;
    v.joints[1] = joint + 1;
    std::copy(weights.begin(), weights.end(), v.weights);
    v.uv[0] = v.uv[1] = -1;
    return v;
}

TEST(RiderModel, ClusteringKeepsOneTrianglePerClusterTripleAndDropsSlivers) {
    // Cells of 1: vertices 0/3, 1/4 and 2/5 share cells; 6 makes a sliver with 0 and 1.
    const std::vector<SkinVertex> v = {at(0.1f, 0.1f, 0), at(2.1f, 0.1f, 0), at(0.1f, 2.1f, 0), at(0.2f, 0.2f, 0),
                                       at(2.2f, 0.2f, 0), at(0.2f, 2.2f, 0), at(4.1f, 0.16f, 0)};
    const std::vector<uint32_t> idx = {0, 1, 2, 5, 4, 3, 0, 1, 6};
    const RiderLod lod = RiderModel::clustered(v, idx, idx.size(), 1);
    // The sliver's far corner leaves no vertex behind once its triangle is dropped.
    ASSERT_EQ(lod.vertices.size(), 3u);
    EXPECT_NEAR(lod.vertices[0].position[0], 0.15f, 1e-6f); // the centroid of 0 and 3
    EXPECT_NEAR(lod.vertices[1].position[0], 2.15f, 1e-6f);
    // Only the regular range takes part.
    EXPECT_EQ(RiderModel::clustered(v, idx, 0, 1).indices.size(), 0u);
}

TEST(RiderModel, ClusteredTrianglesShareTheCornersThatKeepTheirNormal) {
    // Two triangles over one edge (corners 1 and 2), all facing +z; corner 3 of a third faces away.
    std::vector<SkinVertex> v = {at(0.1f, 0.1f, 0), at(2.1f, 0.1f, 0), at(0.1f, 2.1f, 0), at(2.1f, 2.1f, 0), at(4.1f, 2.1f, 0)};
    v[3].normal[2] = -0.2f;
    v[3].normal[0] = 0.98f;
    const std::vector<uint32_t> idx = {0, 1, 2, 2, 1, 3, 1, 4, 3};
    const RiderLod lod = RiderModel::clustered(v, idx, idx.size(), 1);
    // All three triangles name different clusters, so none is dropped and the positions in the
    // result match those in idx.
    ASSERT_EQ(lod.indices.size(), 9u);
    // 0, 1, 2 once each; 3 is given each face's normal in its two triangles; 4 once.
    EXPECT_EQ(lod.vertices.size(), 6u);
    // Positions 2 and 3 of idx both name corner 2, and positions 1, 4 and 6 name corner 1; each
    // must lead to one shared vertex.
    EXPECT_EQ(lod.indices[3], lod.indices[2]);
    EXPECT_EQ(lod.indices[4], lod.indices[1]);
    EXPECT_EQ(lod.indices[6], lod.indices[1]);
    EXPECT_NE(lod.indices[5], lod.indices[8]);
    for (const size_t i : {5u, 8u}) EXPECT_EQ(lod.vertices[lod.indices[i]].normal[0], 0) << i;
    // Every corner stays at its cluster's centre: here each vertex is a cluster of its own.
    for (size_t i = 0; i < idx.size(); ++i)
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(lod.vertices[lod.indices[i]].position[a], v[idx[i]].position[a], 1e-6f) << i;
}

TEST(RiderModel, TheFaceNormalStandsInForCornersFacingAway) {
    std::vector<SkinVertex> v = {at(0.1f, 0.1f, 0), at(2.1f, 0.1f, 0), at(0.1f, 2.1f, 0)};
    v[2].normal[2] = -0.2f; // against the face, but the corners' sum still points forward
    v[2].normal[0] = 0.98f;
    const RiderLod lod = RiderModel::clustered(v, {0, 1, 2}, 3, 1);
    ASSERT_EQ(lod.vertices.size(), 3u);
    // Only the corner facing away is replaced; this one keeps its own normal.
    EXPECT_EQ(lod.vertices[0].normal[2], 1);
    EXPECT_EQ(lod.vertices[2].normal[0], 0);
    EXPECT_EQ(lod.vertices[2].normal[2], 1);
}

TEST(RiderModel, DominantJointTakesTheLaterSlotOnATie) {
    // The slots hold joints 7 and 8. At 0.5 each the later slot wins, giving 8; at 0.6 against 0.4
    // the weight decides, giving 7.
    EXPECT_EQ(RiderModel::dominantJoint(at(0, 0, 0, {0.5f, 0.5f, 0, 0}, 7)), 8u);
    EXPECT_EQ(RiderModel::dominantJoint(at(0, 0, 0, {0.6f, 0.4f, 0, 0}, 7)), 7u);
}

// Compares all eight numbers, signs included: a quaternion and its negative are the same rotation
// but do not count as near.
bool near(const skinning::DualQuat &a, const skinning::DualQuat &b, float eps = 1e-5f) {
    for (int i = 0; i < 4; ++i)
        if (std::fabs(a.real[i] - b.real[i]) > eps || std::fabs(a.dual[i] - b.dual[i]) > eps) return false;
    return true;
}

// The inputs used here are, in order, the crank angle, the wheel turn and the clock; the fourth
// value at 1 selects the stopped clip, and the sixth the one beside the bike.
TEST(RiderModel, PoseSamplesTheClipsByCrankAndTime) {
    using namespace skinning::game;
    const RiderModel m = RiderModel::withBody(0, kit());
    const auto &game = GameRider::shared();
    const clip::Clip &pedal = game.clips[Pedalling];
    // At the first frame's angle: frame 0, fraction 0.
    auto p = m.pose({pedal.crank[0], 0, 0, 0, 0, 0});
    for (uint32_t b = 0; b < kBones; ++b) EXPECT_TRUE(near(p.bones[b], pedal.frames[0][b].normalised())) << b;
    // Just below a full turn: the last pair, whose second frame is frame 0.
    const float almost = pedal.crank[0] + 6.2831f;
    p = m.pose({almost, 0, 0, 0, 0, 0});
    const size_t F = pedal.frames.size();
    // The fraction is the angle past frame F − 2 over the spacing of the last pair. Were five
    // frames spread evenly over the turn, that would be (6.2831 − 4.7124) / 1.5708, about 0.9999.
    const float e = (6.2831f - (pedal.crank[F - 2] - pedal.crank[0])) / (pedal.crank[F - 1] - pedal.crank[F - 2]);
    const clip::Pose expected = pedal.between(F - 2, e);
    for (uint32_t b = 0; b < kBones; ++b) EXPECT_TRUE(near(p.bones[b], expected[b], 1e-4f)) << b;
    // Every input NaN: the pedalling clip alone.
    const float nan = std::nanf("");
    p = m.pose({nan, nan, nan, nan, nan, nan});
    const auto zero = m.pose({0, 0, 0, 0, 0, 0});
    for (uint32_t b = 0; b < kBones; ++b) EXPECT_TRUE(near(p.bones[b], zero.bones[b])) << b;
    // Beside the bike, its two-frame clip always shows its first frame.
    const clip::Clip &beside = game.clips[Beside];
    for (float clock : {0.0f, 0.013f, 7.5f}) {
        p = m.pose({0, 0, clock, 0, 0, 1});
        for (uint32_t b = 0; b < kBones; ++b)
            if (b != 39 && b != 43) {
                // Bones 39 and 43 are the wheels, which the wheel input turns; the next test
                // covers them.
                EXPECT_TRUE(near(p.bones[b], beside.frames[0][b].normalised())) << b;
            }
    }
    // A time clip whose clock × rate reaches F − 1 starts over at frame 0.
    const clip::Clip &stopped = game.clips[Stopped];
    // With 31 frames at a rate of 30, for example, the clock would be 1 and the frame position 30,
    // which wraps to 0.
    p = m.pose({0, 0, float(stopped.frames.size() - 1) / stopped.rate, 1, 0, 0});
    for (uint32_t b = 0; b < kBones; ++b)
        if (b != 39 && b != 43) {
            EXPECT_TRUE(near(p.bones[b], stopped.frames[0][b].normalised(), 1e-4f)) << b;
        }
    // The kit slots hold colours and lengths, not rotations, so they must come through the pose
    // without being blended or normalised.
    EXPECT_TRUE(near(p.bones[skinning::TRIM_SLOT], m.trimSlot));
    EXPECT_TRUE(near(p.bones[skinning::BIB_SLOT], m.bibSlot));
    EXPECT_TRUE(near(p.bones[skinning::KIT_SLOT], m.kitSlot));
}

TEST(RiderModel, TheWheelsTurnAboutTheirHubs) {
    const RiderModel m = RiderModel::withBody(0, kit());
    // Only the wheel input differs between the two poses, so any movement comes from it.
    const auto still = m.pose({1, 0, 0, 0, 0, 0}), turned = m.pose({1, 1.2f, 0, 0, 0, 0});
    const std::array<std::pair<uint32_t, std::array<float, 3>>, 2> hubs {
        {{39, {-0.00087f, 0.32316f, 0.57861f}}, {43, {-0.00087f, 0.32316f, -0.39549f}}}};
    for (const auto &[bone, hub] : hubs) {
        SCOPED_TRACE(bone);
        // The hub lies on the axis of the turn, so it must land on the same point in both poses.
        const auto a = still.bones[bone].apply(hub), b = turned.bones[bone].apply(hub);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-5f);
        // A point on the rim moves by the turn.
        const std::array<float, 3> rim {hub[0], hub[1] + 0.3f, hub[2]};
        const auto r0 = still.bones[bone].apply(rim), r1 = turned.bones[bone].apply(rim);
        const float moved = std::hypot(r1[0] - r0[0], r1[1] - r0[1], r1[2] - r0[2]);
        // A point at radius 0.3 turned by 1.2 radians moves along a chord of 2 × 0.3 × sin(1.2 /
        // 2), about 0.339.
        EXPECT_NEAR(moved, 2 * 0.3f * std::sin(0.6f), 1e-4f);
    }
}

} // namespace
} // namespace vw::rider
