/*
 * Checks the BC7 decoder against blocks laid out bit by bit with results worked by hand, then uses
 * that decoder to judge the encoder. The decoder cases build their 128 bits through `pack`, so the
 * encoder plays no part in them. The encoder cases run generated images or a single flat block
 * through it and look at the error, the block modes, the alpha side of the cut and the effect of
 * the worker count. When both groups fail, start with the decoder, since most encoder checks read
 * their result through it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "textures/Bc7Decoder.h"
#include "textures/Bc7Encoder.h"
#include "textures/TestImages.h"
#include "textures/TextureCompression.h"

namespace vw::texcomp {
namespace {

using testimages::Kind;

// Packs (value, bits) fields least significant bit first, as BC7 stores them.
std::vector<uint8_t> pack(const std::vector<std::pair<uint32_t, int>> &fields) {
    // Starts all zero because the loop only ever sets bits; a field of value 0 just moves the
    // position on.
    std::vector<uint8_t> block(16, 0);
    int pos = 0;
    for (auto [value, bits] : fields)
        for (int i = 0; i < bits; ++i, ++pos)
            if ((value >> i) & 1u) block[pos / 8] |= uint8_t(1u << (pos % 8));
    // The fields must add up to exactly one block of 128 bits, so a miscounted width shows up here
    // and not as a puzzling texel.
    EXPECT_EQ(pos, 128);
    return block;
}

// The fields add up as 7 mode bits, 56 endpoint bits, 2 p-bits, 3 bits for texel 0 and 15 × 4 for
// the others, which makes 128.
TEST(Bc7Decoder, Mode6InterpolatesEveryFourBitWeight) {
    // Endpoints 127 and 0 with p-bits 1 and 0 widen to 255 and 0; texel i has index i.
    std::vector<std::pair<uint32_t, int>> f {{1u << 6, 7}};
    for (int c = 0; c < 4; ++c) f.insert(f.end(), {{127, 7}, {0, 7}});
    // After the two p-bits comes the index of texel 0 in 3 bits instead of 4: its top bit is
    // implied to be zero.
    f.insert(f.end(), {{1, 1}, {0, 1}, {0, 3}});
    for (uint32_t i = 1; i < 16; ++i) f.push_back({i, 4});
    uint8_t texels[64];
    ASSERT_TRUE(Bc7Decoder::decodeBlock(pack(f).data(), texels));
    // Texel 1 has weight 4 of 64: (60 · 255 + 4 · 0 + 32) >> 6 = 239.
    const int expected[16] = {255, 239, 219, 203, 187, 171, 151, 135, 120, 104, 84, 68, 52, 36, 16, 0};
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(texels[4 * i + c], expected[i]) << "texel " << i << " channel " << c;
}

TEST(Bc7Decoder, Mode5RotationSwapsRedWithAlpha) {
    // Colour (255, 0, 0) everywhere; alpha endpoints 0 and 200, texel 1 at alpha index 3; rotation 1.
    std::vector<std::pair<uint32_t, int>> f {{1u << 5, 6}, {1, 2}, {127, 7}, {127, 7}};
    // Green and blue endpoints, the two alpha endpoints, 31 bits of colour indices left at zero,
    // then 31 bits of alpha indices. Texel 0 takes one bit there, so texel 1's two bits follow at
    // once. After the swap texel 1 has its alpha of 200 in red and its red of 255 in alpha.
    f.insert(f.end(), {{0, 7}, {0, 7}, {0, 7}, {0, 7}, {0, 8}, {200, 8}, {0, 31}, {0, 1}, {3, 2}, {0, 28}});
    uint8_t texels[64];
    ASSERT_TRUE(Bc7Decoder::decodeBlock(pack(f).data(), texels));
    EXPECT_EQ(std::vector<int>(texels, texels + 4), (std::vector<int> {0, 0, 0, 255}));
    EXPECT_EQ(std::vector<int>(texels + 4, texels + 8), (std::vector<int> {200, 0, 0, 255}));
}

TEST(Bc7Decoder, Mode4IndexSelectionGivesColourTheThreeBitIndices) {
    // isb 1: the 3-bit set indexes colour, the 2-bit set alpha. Colour 0 → 31 (255), alpha 63 → 0.
    std::vector<std::pair<uint32_t, int>> f {{1u << 4, 5}, {0, 2}, {1, 1}};
    for (int c = 0; c < 3; ++c) f.insert(f.end(), {{0, 5}, {31, 5}});
    // Texel 0 has index 0 in both sets, so it shows the first endpoints: colour 0 and alpha 63,
    // which widens to 255.
    f.insert(f.end(), {{63, 6}, {0, 6}});
    f.insert(f.end(), {{0, 1}, {3, 2}, {0, 28}}); // 2-bit set: texel 1 at 3
    f.insert(f.end(), {{0, 2}, {4, 3}, {0, 42}}); // 3-bit set: texel 1 at 4
    uint8_t texels[64];
    ASSERT_TRUE(Bc7Decoder::decodeBlock(pack(f).data(), texels));
    EXPECT_EQ(std::vector<int>(texels, texels + 4), (std::vector<int> {0, 0, 0, 255}));
    // Weight 37 of 3-bit index 4: (27·0 + 37·255 + 32) >> 6 = 147; alpha weight 64 → 0.
    EXPECT_EQ(std::vector<int>(texels + 4, texels + 8), (std::vector<int> {147, 147, 147, 0}));
}

TEST(Bc7Decoder, RefusesPartitionedModesAndBlanksAReservedBlock) {
    uint8_t block[16] = {}, texels[64];
    // The filler of 7 makes a texel that the decoder leaves untouched fail the check for zero.
    std::memset(texels, 7, sizeof texels);
    ASSERT_TRUE(Bc7Decoder::decodeBlock(block, texels));
    for (uint8_t t : texels) EXPECT_EQ(t, 0);
    // A block's mode is the position of its lowest set bit, so 1 << m selects mode m; with no bit
    // set in the first byte the block above was the reserved one.
    for (int m : {0, 1, 2, 3, 7}) {
        block[0] = uint8_t(1u << m);
        EXPECT_FALSE(Bc7Decoder::decodeBlock(block, texels)) << "mode " << m;
    }
}

// One case of the round trip: the image to make and the lowest PSNR accepted for it, where a
// higher number is stricter.
struct RoundTrip {
    Kind kind;
    double minPsnr;
};

class Bc7RoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// The stated error bound of the encoder's fastest preset, per kind of image.
TEST_P(Bc7RoundTrip, DecodesWithinItsErrorBound) {
    const auto [kind, minPsnr] = GetParam();
    // Unequal sides let a mix-up of width and height show. The image has 16 × 12 blocks of 16
    // bytes, 3072 bytes in all.
    const uint32_t w = 64, h = 48;
    auto src = testimages::make(kind, w, h);
    auto blocks = encodeBc7(src.data(), w, h, 1);
    ASSERT_EQ(blocks.size(), size_t(w / 4) * (h / 4) * 16);
    // Looking at the modes first names the offending block, where `decodeImage` below gives one
    // result for the whole image.
    for (size_t b = 0; b < blocks.size(); b += 16) {
        int m = Bc7Decoder::mode(&blocks[b]);
        EXPECT_TRUE(m == 4 || m == 5 || m == 6) << "block " << b / 16 << " mode " << m;
    }
    std::vector<uint8_t> decoded;
    ASSERT_TRUE(Bc7Decoder::decodeImage(blocks.data(), w, h, decoded));
    EXPECT_GE(testimages::psnr(src, decoded), minPsnr);
}

// The bounds fall as the images get harder to fit with few endpoints per block: a flat image must
// reach 48, noise only 14.
INSTANTIATE_TEST_SUITE_P(Images, Bc7RoundTrip,
                         ::testing::Values(RoundTrip {Kind::Flat, 48}, RoundTrip {Kind::Gradient, 37},
                                           RoundTrip {Kind::CutOut, 36}, RoundTrip {Kind::Edges, 36},
                                           RoundTrip {Kind::Foliage, 32}, RoundTrip {Kind::Noise, 14}));

TEST(Bc7Encoder, FlatBlockIsNearlyExact) {
    uint8_t texels[64], block[16], decoded[64];
    for (int i = 0; i < 16; ++i) {
        texels[4 * i] = 201, texels[4 * i + 1] = 3, texels[4 * i + 2] = 77, texels[4 * i + 3] = 128;
    }
    Bc7Encoder().encodeBlock(texels, block);
    ASSERT_TRUE(Bc7Decoder::decodeBlock(block, decoded));
    // One step per channel is allowed because endpoints are stored with limited precision and may
    // not hit a value such as 201 exactly.
    for (int i = 0; i < 64; ++i) EXPECT_NEAR(decoded[i], texels[i], 1) << i;
}

TEST(Bc7Encoder, CutOutAlphaKeepsEveryTexelOnItsSideOfTheCut) {
    // Cut-out edges must not blur: the shaders' alpha test keeps or drops the same texels.
    auto src = testimages::make(Kind::CutOut, 32, 32);
    auto blocks = encodeBc7(src.data(), 32, 32, 1);
    std::vector<uint8_t> decoded;
    ASSERT_TRUE(Bc7Decoder::decodeImage(blocks.data(), 32, 32, decoded));
    // Starts at 3 and steps by 4 to visit the alpha bytes only.
    for (size_t i = 3; i < src.size(); i += 4) {
        // 115 is the lowest byte that passes a cut of 0.45, since 0.45 · 255 = 114.75. The
        // tolerance below is not enough alone: 115 decoded as 114 is within 2 but on the other
        // side.
        EXPECT_EQ(decoded[i] >= 115, src[i] >= 115) << "texel " << i / 4;
        EXPECT_NEAR(decoded[i], src[i], 2) << "texel " << i / 4;
    }
}

TEST(Bc7Encoder, OnlyTheEnabledModeIsWritten) {
    Bc7Settings only6;
    only6.mode4 = only6.mode5 = false;
    auto src = testimages::make(Kind::Gradient, 16, 16);
    // 16 × 16 texels are 4 rows of 4 blocks at 16 bytes each, so 256 bytes.
    std::vector<uint8_t> out(256);
    Bc7Encoder(only6).encodeRows(src.data(), 16, 0, 4, out.data());
    for (size_t b = 0; b < out.size(); b += 16) EXPECT_EQ(Bc7Decoder::mode(&out[b]), 6);
}

TEST(Bc7Encoder, WorkerCountDoesNotChangeTheBlocks) {
    // 13 block rows: one band of 8 and a shorter last one.
    auto src = testimages::make(Kind::Foliage, 40, 52, 3);
    auto one = encodeBc7(src.data(), 40, 52, 1);
    // Both 5 and 16 workers outnumber the two bands, and the result must still match the single
    // worker's byte for byte.
    EXPECT_EQ(encodeBc7(src.data(), 40, 52, 5), one);
    EXPECT_EQ(encodeBc7(src.data(), 40, 52, 16), one);
}

} // namespace
} // namespace vw::texcomp
