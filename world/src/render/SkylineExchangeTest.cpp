/*
 * Walks the exchange through its hand-over on one thread, with offer, take and advance called in
 * the order a step and a frame might. The tests check which layers a take fills, the weight it
 * reports and whether a sighting is held back. The first take in each test uses up the
 * constructor's texels, which would otherwise pass their jump on to the next offer.
 */
#include "render/SkylineExchange.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vw::renderer::skyline {
namespace {

// Four texels with the mark in their first channel, enough to tell one sighting from another.
Texels marked(float v) { return Texels(4, {v, 0, 0, 0}); }

TEST(SkylineExchange, TheFirstFrameFillsBothLayersAndShowsLayerZeroAtFullWeight) {
    SkylineExchange x(marked(1));
    auto up = x.take();
    ASSERT_TRUE(up.texels);
    EXPECT_EQ((*up.texels)[0][0], 1);
    EXPECT_EQ(up.layers, (std::vector<uint32_t> {0, 1}));
    EXPECT_EQ(up.fade, (std::array<float, 4> {0, 1, 0, 0}));
    // Nothing more waits: the next frame only writes the uniform.
    auto again = x.take();
    EXPECT_FALSE(again.texels);
    EXPECT_EQ(again.fade, (std::array<float, 4> {0, 1, 0, 0}));
}

TEST(SkylineExchange, ASightingFadesInOverTheOtherLayer) {
    SkylineExchange x(marked(1));
    x.take();
    x.offer(marked(2), false);
    auto up = x.take();
    ASSERT_TRUE(up.texels);
    EXPECT_EQ(up.layers, (std::vector<uint32_t> {1}));
    EXPECT_EQ(up.fade, (std::array<float, 4> {1, 0, 0, 0}));
    x.advance(0.1f);
    // 0.1 s of the 0.4 s fade is a quarter.
    EXPECT_FLOAT_EQ(x.fade()[1], 0.25f);
    x.advance(1.0f);
    EXPECT_FLOAT_EQ(x.fade()[1], 1.0f); // never past 1
    x.advance(std::nanf(""));
    EXPECT_FLOAT_EQ(x.fade()[1], 1.0f);
}

TEST(SkylineExchange, ASightingDuringAFadeWaitsUnlessItJumps) {
    SkylineExchange x(marked(1));
    x.take();
    x.offer(marked(2), false);
    x.take(); // fading in, weight 0
    x.offer(marked(3), false);
    x.advance(0.2f);
    EXPECT_FALSE(x.take().texels); // half way: waits
    x.advance(0.2f);
    // The two steps of 0.2 s add up to the whole fade, so the held sighting goes into layer 0, the
    // one not shown.
    auto done = x.take();
    ASSERT_TRUE(done.texels);
    EXPECT_EQ((*done.texels)[0][0], 3);
    EXPECT_EQ(done.layers, (std::vector<uint32_t> {0}));
    // A jump is taken at once, mid-fade, into both layers.
    x.offer(marked(4), true);
    auto jump = x.take();
    ASSERT_TRUE(jump.texels);
    EXPECT_EQ(jump.layers, (std::vector<uint32_t> {0, 1}));
    EXPECT_EQ(jump.fade[1], 1);
}

TEST(SkylineExchange, OnlyTheNewestOfTwoWaitingSightingsIsTakenAndItKeepsAnEarlierJump) {
    SkylineExchange x(marked(1));
    x.take();
    x.offer(marked(2), true);
    x.offer(marked(3), false);
    auto up = x.take();
    ASSERT_TRUE(up.texels);
    EXPECT_EQ((*up.texels)[0][0], 3);
    EXPECT_EQ(up.layers, (std::vector<uint32_t> {0, 1}));
    EXPECT_FALSE(x.take().texels);
}

} // namespace
} // namespace vw::renderer::skyline
