// Single maize plants: two crossed cards of one plant tile, their heights, codes and colours, and
// the segments a road leaves out.
#include "fields/MaizeEdge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "terrain/base/MeshPrimitives.h"

using namespace vw;
using namespace vw::terrain;

namespace {

constexpr uint32_t kSeed = 7;

maize_edge::Place flatPlace(float ground = 10, float shade = 0.25f, float height = 1) {
    maize_edge::Place p;
    p.ground = [=](float, float) { return maize_edge::GroundAt {ground, shade}; };
    p.height = [=](float, float) { return height; };
    p.clear = [](float, float, float) { return true; };
    p.tint = {0.2f, 0.4f, 0.1f};
    p.seed = kSeed;
    return p;
}

float hashAt(uint32_t salt, float x, float z) { return maize_edge::plantHash(kSeed, salt, x, z); }

TEST(MaizeEdge, PlantHashTakesTheSeedAndSaltOnTwentiethsOfAMetre) {
    // The lattice point is (trunc(20 x), trunc(20 z)): points within the same 5 cm agree.
    EXPECT_EQ(hashAt(0x3a51, 1.001f, 2.001f), hashAt(0x3a51, 1.049f, 2.049f));
    EXPECT_NE(hashAt(0x3a51, 1.001f, 2.001f), hashAt(0x3a51, 1.051f, 2.001f));
    EXPECT_EQ(hashAt(0x3a51, 1.001f, 2.001f), mesh::hash01(kSeed ^ 0x3a51, 20, 40));
    // Toward zero on the negative side too.
    EXPECT_EQ(hashAt(0x3a52, -1.04f, -0.01f), mesh::hash01(kSeed ^ 0x3a52, -20, 0));
}

TEST(MaizeEdge, AWholePlantIsTwoCrossedCardsFromUnderTheGroundToItsTop) {
    const auto place = flatPlace();
    std::vector<mesh::Vertex> out;
    const float x = 3.3f, z = -4.6f;
    maize_edge::plant(place, {-0.05f, false, 0}, {0, 1, 0}, out, x, z, 0.4f);
    // v stays under 2: one segment a card, six vertices each.
    ASSERT_EQ(out.size(), 12u);
    const float v = 1 * (0.88f + 0.2f * hashAt(0x3a51, x, z));
    const float tile = 2000 + std::min(std::floor(4 * hashAt(0x3a52, x, z)), 3.0f);
    const float tone = 0.95f + 0.15f * hashAt(0x3a53, x, z);
    for (size_t card = 0; card < 2; ++card) {
        const float angle = 0.4f + (card ? 1.5707964f : 0.0f);
        const mesh::Vertex *q = &out[card * 6];
        // (A low, B low, B high), (A low, B high, A high).
        EXPECT_NEAR(q[0].position.x, x - 0.75f * v * std::cos(angle), 1e-5f);
        EXPECT_NEAR(q[0].position.z, z - 0.75f * v * std::sin(angle), 1e-5f);
        EXPECT_NEAR(q[1].position.x, x + 0.75f * v * std::cos(angle), 1e-5f);
        EXPECT_NEAR(q[0].position.y, 10 - 0.05f * v, 1e-5f);
        EXPECT_NEAR(q[2].position.y, 10 + 3.35f * v, 1e-5f);
        EXPECT_EQ(q[5].position.x, q[0].position.x);
        EXPECT_EQ(q[5].position.y, q[2].position.y);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(q[k].extra.x, 16);
            EXPECT_EQ(q[k].extra.y, 0.25f);
            EXPECT_EQ(q[k].normal, (Vec3 {0, 1, 0}));
        }
        EXPECT_EQ(q[0].extra.z, tile);
        EXPECT_EQ(q[1].extra.z, tile + 0.999f);
        EXPECT_EQ(q[0].extra.w, -0.05f);
        EXPECT_EQ(q[2].extra.w, 3.35f);
        const float corner = 0.85f + 0.3f * hashAt(0x3a59, q[0].position.x, q[0].position.z);
        EXPECT_NEAR(q[0].color.x, 0.2f * tone * corner, 1e-6f);
        EXPECT_NEAR(q[0].color.y, 0.4f * tone * corner, 1e-6f);
    }
    EXPECT_GE(out[0].extra.z, 2000);
    EXPECT_LT(out[0].extra.z, 2004);
}

TEST(MaizeEdge, ALiftedTopShowsTheUpperTextureAboveItsLift) {
    const auto place = flatPlace(2, 0, 1.2f);
    std::vector<mesh::Vertex> out;
    maize_edge::plant(place, {1.9f, true, 1.6f}, {0, 1, 0}, out, 0.5f, 0.5f, 0);
    ASSERT_EQ(out.size(), 12u);
    const float v = 1.2f * (0.88f + 0.2f * hashAt(0x3a51, 0.5f, 0.5f));
    EXPECT_NEAR(out[0].position.y, 2 + 1.6f, 1e-5f);
    EXPECT_NEAR(out[2].position.y, 2 + 1.6f + 1.45f * v, 1e-5f);
    EXPECT_EQ(out[0].extra.w, 1.9f);
    EXPECT_EQ(out[2].extra.w, 3.35f);
}

TEST(MaizeEdge, SegmentsNearARoadAreLeftOutCardByCard) {
    // A road north of z = 0.1 (within 4.4 m of every point beyond it): the first card runs along
    // x at z = 0 and stays; the second, along z, reaches past it and goes.
    auto place = flatPlace();
    std::vector<float> margins;
    place.clear = [&](float, float z, float margin) {
        margins.push_back(margin);
        return z < 0.1f;
    };
    std::vector<mesh::Vertex> out;
    maize_edge::plant(place, {}, {0, 1, 0}, out, 0, 0, 0);
    ASSERT_EQ(out.size(), 6u);
    for (const auto &v : out) EXPECT_NEAR(v.position.z, 0, 1e-6f);
    for (float m : margins) EXPECT_EQ(m, 4.4f);
    // Every test fails: nothing at all.
    place.clear = [](float, float, float) { return false; };
    out.clear();
    maize_edge::plant(place, {}, {0, 1, 0}, out, 0, 0, 0);
    EXPECT_TRUE(out.empty());
}

TEST(MaizeEdge, NormalsAreMadeUnitOrStraightUp) {
    const auto place = flatPlace();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        Vec3 given, want;
    } cases[] = {
        {{0, 0, 0}, {0, 1, 0}},
        {{nan, 1, 0}, {0, 1, 0}},
        {{0, 2, 0}, {0, 1, 0}},
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
    };
    for (const auto &c : cases) {
        std::vector<mesh::Vertex> out;
        maize_edge::plant(place, {}, c.given, out, 1, 1, 0.2f);
        ASSERT_EQ(out.size(), 12u);
        for (const auto &v : out) {
            EXPECT_NEAR(v.normal.x, c.want.x, 1e-6f);
            EXPECT_NEAR(v.normal.y, c.want.y, 1e-6f);
            EXPECT_NEAR(v.normal.z, c.want.z, 1e-6f);
        }
    }
}

TEST(MaizeEdge, TallPlantsSplitTheirCardsAndRepeatExactly) {
    // Height factor 3: v above 2, so each 1.5 v card is cut into two segments of at most 3 m.
    const auto place = flatPlace(0, 0, 3);
    std::vector<mesh::Vertex> a, b;
    maize_edge::plant(place, {}, {0, 1, 0}, a, 5, 6, 1);
    maize_edge::plant(place, {}, {0, 1, 0}, b, 5, 6, 1);
    ASSERT_EQ(a.size(), 24u);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(mesh::Vertex)), 0);
    // The segments' codes run across the tile: 0, 0.5 and 1 of 0.999.
    const float tile = std::floor(a[0].extra.z);
    EXPECT_NEAR(a[1].extra.z - tile, 0.4995f, 1e-4f);
    EXPECT_NEAR(a[6].extra.z - tile, 0.4995f, 1e-4f);
    EXPECT_NEAR(a[7].extra.z - tile, 0.999f, 1e-4f);
}

} // namespace
