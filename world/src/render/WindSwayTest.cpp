/*
 * Checks windSway directly, without a GPU: which kinds move, where they are pinned, how the offset
 * scales, and that sampled offsets stay within kMaxLeafSway.
 */
#include "render/WindSway.h"

#include <gtest/gtest.h>

namespace vw::leaves {
namespace {

TEST(WindSway, WhatMovesAndWhatStays) {
    struct Case {
        const char *what;
        int kind;
        Vec4 extra;
        bool moves;
    } cases[] = {
        {"twig card", 15, {15.2f, 0, 0.2f, 0.3f}, true},
        {"leaf card", 13, {13.1f, 0, 0.5f, 0.5f}, true},
        {"grass tip", 15, {15, 0, 0.6f, 0.76f + 0.5f / 8}, true},
        {"bark", 14, {14, 0, 3020, 2}, false},
        {"impostor", 18, {18.3f, 0, 0.6f, 0.3f}, false},
        {"maize card's lower metre", 16, {16, 0, 1000, 1}, false},
        {"maize card's top", 16, {16, 0, 1000, 3.35f}, true},
        {"maize plant card's top", 16, {16, 0, 2002.5f, 2.2f}, true},
        {"ground", 0, {0, 0, 0, 0.25f}, false},
        {"finish arch", 5, {5, 0, 0, 3}, true},
        {"finish arch foot", 5, {5, 0, 0, 2}, false}, // no lean
    };
    for (const auto &c : cases)
        for (float t : {0.4f, 1.7f, 12.3f}) {
            // Several times are tried because a sine can pass near zero at a single one.
            const Vec3 o = windSway(c.kind, c.extra, {13, 2, -7}, t);
            EXPECT_EQ(length(o) > 1e-6f, c.moves) << c.what << " at " << t;
        }
}

// The sample points sit 1/4096 inside the row, since exactly on the lower edge the row fraction
// would wrap and the foot would count as a tip. Here tip is about 0.002 at the foot and 0.998 at
// the top.
TEST(WindSway, GrassBendsAboutTheTilesFoot) {
    // Row 6 of the atlas spans v 0.75 to 0.875; its foot is the bottom edge.
    const float foot = 0.875f - 1.0f / 4096, top = 0.75f + 1.0f / 4096;
    for (float t : {0.3f, 2.2f, 7.9f}) {
        const Vec3 a = windSway(15, {15, 0, 0.6f, foot}, {4, 0, 9}, t), b = windSway(15, {15, 0, 0.6f, top}, {4, 0, 9}, t);
        EXPECT_LT(length(a), 0.01f * length(b) + 1e-6f);
    }
}

TEST(WindSway, LeavesAndGrassStayWithinTheCullingSlack) {
    float most = 0;
    // The moduli 97, 13 and 89 share no factor, so the 2000 positions differ and the phases are
    // well spread. The arch is left out because its offset grows with its lean.
    for (int i = 0; i < 2000; ++i) {
        const float t = 0.37f * float(i);
        const Vec3 at {float(i % 97) * 3.1f, float(i % 13), float(i % 89) * -2.3f};
        most = std::max(most, length(windSway(15, {15, 0, 0.2f, 0.3f}, at, t)));
        most = std::max(most, length(windSway(13, {13, 0, 0.2f, 0.3f}, at, t)));
        most = std::max(most, length(windSway(15, {15, 0, 0.6f, 0.8f}, at, t)));
        most = std::max(most, length(windSway(16, {16, 0, 1000, 3.35f}, at, t)));
    }
    // The lower bound keeps the test from passing when nothing moves.
    EXPECT_GT(most, 0.05f);
    EXPECT_LE(most, kMaxLeafSway);
}

TEST(WindSway, MaizeSwaysWithTheSquareOfItsHeightAboveAMetre) {
    // Up is (height - 1) / 2.3: the top at 3.3 m sways four times as far as 2.15 m.
    for (float t : {0.6f, 3.1f, 9.4f}) {
        // Height 2.15 gives up = 0.5 and 3.3 gives 1; squared, that is 0.25 against 1.
        const Vec3 mid = windSway(16, {16, 0, 1000, 2.15f}, {5, 1, 3}, t), top = windSway(16, {16, 0, 1000, 3.3f}, {5, 1, 3}, t);
        EXPECT_NEAR(top.x, 4 * mid.x, 1e-5f) << t;
        EXPECT_NEAR(top.z, 0.6f * top.x, 1e-6f) << t;
        EXPECT_EQ(top.y, 0.0f);
        // Above the card's painted height it sways no further.
        EXPECT_EQ(windSway(16, {16, 0, 1000, 5}, {5, 1, 3}, t).x, windSway(16, {16, 0, 1000, 3.3f}, {5, 1, 3}, t).x);
    }
}

TEST(WindSway, TheArchLeansAlongOneAxisByItsLean) {
    // An extra.w of 3 is a lean of 1 and 4 a lean of 2. The position can stay zero, as this branch
    // ignores it.
    const Vec3 a = windSway(0, {0, 0, 0, 3}, {}, 1), b = windSway(0, {0, 0, 0, 4}, {}, 1);
    EXPECT_NEAR(b.x, 2 * a.x, 1e-6);
    EXPECT_NEAR(a.z, 0.75f * a.x, 1e-6);
    EXPECT_EQ(a.y, 0);
}

} // namespace
} // namespace vw::leaves
