/*
 * Checks the path from codec choice to compressed bytes, and the workers beneath it. Codec and
 * format choice are tested as plain tables; chains of synthetic images then go through encode(),
 * and their sizes are compared with block counts worked out by hand. Quality is judged by decoding
 * the blocks again and asking for a signal-to-noise ratio of at least 30. The ASTC test works on
 * the process-wide contexts, so it releases them before and after itself.
 */
#include <gtest/gtest.h>

#include <astcenc.h>
#include <atomic>
#include <cstdlib>

#include "core/base/Fault.h"
#include "core/base/NarrowedThread.h"
#include "textures/AstcContexts.h"
#include "textures/Bc7Decoder.h"
#include "textures/TestImages.h"
#include "textures/TextureCompression.h"
#include "textures/Workers.h"

namespace vw::texcomp {
namespace {

using testimages::Kind;

Level level(uint32_t w, uint32_t h, Kind kind = Kind::Gradient) { return {w, h, testimages::make(kind, w, h)}; }

// The rows show that an override counts only when it is spelt exactly and the device offers that
// codec. "RGBA" and "bc7" are not recognised, so they leave the default in place: BC first, then
// ASTC, then plain texels, or plain texels at once on a software device.
TEST(TextureCodec, FollowsTheDeviceAndTheOverride) {
    struct Case {
        bool bc, astc, software;
        std::optional<std::string> env;
        Codec expected;
    } cases[] = {
        {true, true, false, std::nullopt, Codec::Bc},
        {false, true, false, std::nullopt, Codec::Astc},
        {false, false, false, std::nullopt, Codec::Rgba},
        {true, false, false, "rgba", Codec::Rgba},
        {true, false, false, "RGBA", Codec::Bc},
        {true, false, false, "astc", Codec::Bc},
        {false, false, false, "astc", Codec::Rgba},
        {true, true, false, "astc", Codec::Astc},
        {true, true, false, "bc7", Codec::Bc},
        {false, true, false, "", Codec::Astc},
        // A CPU device samples plain texels unless told otherwise, and only a codec it offers.
        {true, true, true, std::nullopt, Codec::Rgba},
        {true, false, true, "bc", Codec::Bc},
        {false, true, true, "bc", Codec::Rgba},
        {true, true, true, "astc", Codec::Astc},
        {true, false, true, "bc7", Codec::Rgba},
    };
    // The flags and the override are printed on failure, since the table rows have no names.
    for (const auto &c : cases)
        EXPECT_EQ(choose(c.bc, c.astc, c.software, c.env), c.expected)
            << c.bc << c.astc << c.software << " " << c.env.value_or("(unset)");
}

// The second argument is true for linear data, which takes the UNORM format; colour takes the SRGB
// one.
TEST(TextureCodec, FormatsFollowCodecAndColourSpace) {
    EXPECT_EQ(textureFormat(Codec::Bc, false), VK_FORMAT_BC7_SRGB_BLOCK);
    EXPECT_EQ(textureFormat(Codec::Bc, true), VK_FORMAT_BC7_UNORM_BLOCK);
    EXPECT_EQ(textureFormat(Codec::Astc, false), VK_FORMAT_ASTC_4x4_SRGB_BLOCK);
    EXPECT_EQ(textureFormat(Codec::Astc, true), VK_FORMAT_ASTC_4x4_UNORM_BLOCK);
    EXPECT_EQ(textureFormat(Codec::Rgba, false), VK_FORMAT_R8G8B8A8_SRGB);
    EXPECT_EQ(textureFormat(Codec::Rgba, true), VK_FORMAT_R8G8B8A8_UNORM);
}

TEST(TextureCompression, PaddingRepeatsTheEdgeTexels) {
    // One row of two texels, (1 2 3 4) and (5 6 7 8), grows to 4 x 4 by repeating the row
    // downwards and the second texel to the right.
    Level l {2, 1, {1, 2, 3, 4, 5, 6, 7, 8}};
    uint32_t w, h;
    auto padded = padToBlocks(l, w, h);
    ASSERT_EQ(w, 4u);
    ASSERT_EQ(h, 4u);
    for (uint32_t y = 0; y < 4; ++y) {
        EXPECT_EQ(padded[(y * 4 + 0) * 4], 1);
        EXPECT_EQ(padded[(y * 4 + 1) * 4], 5);
        // Column 3 lies beyond the source, so its alpha is that of the last texel, 8.
        EXPECT_EQ(padded[(y * 4 + 3) * 4 + 3], 8);
    }
}

// expectedBytes holds one entry for each level that should come out, so a list shorter than sizes
// also states where the chain must stop.
struct ChainCase {
    Codec codec;
    std::vector<std::pair<uint32_t, uint32_t>> sizes;
    std::vector<size_t> expectedBytes;
};

class CompressedChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(CompressedChain, KeepsSizesAndStopsAtTheLastWholeBlock) {
    const auto &c = GetParam();
    std::vector<Level> in;
    for (auto [w, h] : c.sizes) in.push_back(level(w, h));
    // encode() takes its levels by value, so `in` keeps its bytes for the comparison at the end.
    auto out = encode(c.codec, false, in);
    // This has to stop the test on a mismatch, because the loop below indexes expectedBytes by
    // output level.
    ASSERT_EQ(out.size(), c.expectedBytes.size());
    for (size_t k = 0; k < out.size(); ++k) {
        EXPECT_EQ(out[k].width, c.sizes[k].first);
        EXPECT_EQ(out[k].height, c.sizes[k].second);
        EXPECT_EQ(out[k].bytes.size(), c.expectedBytes[k]) << "level " << k;
    }
    if (c.codec == Codec::Rgba) {
        for (size_t k = 0; k < out.size(); ++k) EXPECT_EQ(out[k].bytes, in[k].bytes);
    }
}

// Block codecs spend 16 bytes on a 4 x 4 block: 16 x 8 is 4 x 2 blocks, so 128 bytes, and 8 x 4 is
// 32. The 4 x 2 level that follows has a side under 4 and ends the chain. RGBA keeps its small
// levels at 4 bytes a texel, so 6 x 6 is 144.
INSTANTIATE_TEST_SUITE_P(
    Chains, CompressedChain,
    ::testing::Values(ChainCase {Codec::Bc, {{6, 6}}, {64}}, // 2 × 2 blocks
                      ChainCase {Codec::Bc, {{8, 8}, {4, 4}, {2, 2}, {1, 1}}, {64, 16}},
                      ChainCase {Codec::Bc, {{2, 2}}, {16}}, // padded to one block
                      ChainCase {Codec::Bc, {{16, 8}, {8, 4}, {4, 2}, {2, 1}}, {128, 32}},
                      ChainCase {Codec::Astc, {{6, 6}, {3, 3}}, {64}},
                      ChainCase {Codec::Rgba, {{6, 6}, {3, 3}, {1, 1}}, {144, 36, 4}}));

// The 6 x 5 level is padded to 8 x 8 before encoding but decoded at 6 x 5, so the comparison
// covers just the texels of the source.
TEST(TextureCompression, PaddedBlocksDecodeToTheLevel) {
    Level l = level(6, 5, Kind::Edges);
    auto out = encode(Codec::Bc, false, {l});
    std::vector<uint8_t> decoded;
    ASSERT_TRUE(Bc7Decoder::decodeImage(out[0].bytes.data(), 6, 5, decoded));
    EXPECT_GE(testimages::psnr(l.bytes, decoded), 30);
}

TEST(TextureCompression, LevelWithTheWrongByteCountIsAFault) {
    for (Codec c : {Codec::Bc, Codec::Astc, Codec::Rgba}) {
        // 63 bytes is one short of the 4 x 4 x 4 = 64 a level of this size needs.
        EXPECT_THROW(encode(c, false, {Level {4, 4, std::vector<uint8_t>(63)}}), InternalFault);
        // An empty level of width 0 does match width x height x 4, so only the test for zero sides
        // can catch it. RGBA is in the list because the check comes before its early return.
        EXPECT_THROW(encode(c, false, {Level {0, 4, {}}}), InternalFault);
    }
}

// ASTC blocks back through astcenc's own decompressor.
std::vector<uint8_t> decodeAstc(const std::vector<uint8_t> &blocks, uint32_t w, uint32_t h, bool linear) {
    // The profile must match the one used for encoding, as sRGB and linear blocks decode
    // differently.
    astcenc_config config {};
    EXPECT_EQ(astcenc_config_init(linear ? ASTCENC_PRF_LDR : ASTCENC_PRF_LDR_SRGB, 4, 4, 1, ASTCENC_PRE_FASTEST,
                                  ASTCENC_FLG_DECOMPRESS_ONLY, &config),
              ASTCENC_SUCCESS);
    astcenc_context *ctx = nullptr;
    EXPECT_EQ(astcenc_context_alloc(&config, 1, &ctx), ASTCENC_SUCCESS);
    std::vector<uint8_t> out(size_t(w) * h * 4);
    // astcenc takes an array of slice pointers; a 2D image has one slice, so the address of a
    // single pointer serves.
    void *slice = out.data();
    astcenc_image image {w, h, 1, ASTCENC_TYPE_U8, &slice};
    const astcenc_swizzle identity {ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
    EXPECT_EQ(astcenc_decompress_image(ctx, blocks.data(), blocks.size(), &image, &identity, 0), ASTCENC_SUCCESS);
    astcenc_context_free(ctx);
    return out;
}

TEST(TextureCompression, AstcDecodesWithinItsErrorBoundAndKeepsItsContexts) {
    // Starting with no contexts makes the holds() checks below depend on this test's own encodes.
    release();
    for (bool linear : {false, true}) {
        Level l = level(32, 24, Kind::Foliage);
        auto out = encode(Codec::Astc, linear, {l});
        ASSERT_EQ(out.size(), 1u);
        // 32 x 24 texels are 8 x 6 blocks of 16 bytes, 384 in all.
        ASSERT_EQ(out[0].bytes.size(), size_t(8 * 6 * 16));
        EXPECT_GE(testimages::psnr(l.bytes, decodeAstc(out[0].bytes, 32, 24, linear)), 30) << linear;
        EXPECT_TRUE(AstcContexts::shared().holds(linear));
    }
    release();
    EXPECT_FALSE(AstcContexts::shared().holds(false));
    EXPECT_FALSE(AstcContexts::shared().holds(true));
    // Made again on the next encode.
    encode(Codec::Astc, false, {level(8, 8)});
    EXPECT_TRUE(AstcContexts::shared().holds(false));
    release();
}

// Worker 2 throws after counting itself, yet the count must reach 4: a failure neither stops the
// other workers nor returns before they are joined.
TEST(TextureWorkers, JoinEveryWorkerAndRethrowTheFirstFailure) {
    std::atomic<int> ran {0};
    EXPECT_THROW(runWorkers(4,
                            [&](uint32_t index) {
                                ++ran;
                                if (index == 2) VW_FAULT("worker failed");
                            }),
                 InternalFault);
    EXPECT_EQ(ran.load(), 4);
    EXPECT_GE(workerCount(), 1u);
    EXPECT_LE(workerCount(), 16u);
}

// Narrows a thread to one and then two processors and expects workerCount() to follow that limit
// rather than the size of the machine.
TEST(TextureWorkers, AreAsManyAsTheProcessorsTheProcessMayRunOn) {
    for (size_t narrowed : {1, 2}) {
        const auto seen = vw::testing::onNarrowedThread(narrowed, [] { return workerCount(); });
        if (!seen) continue; // a machine of one processor has nothing to narrow to two
        EXPECT_EQ(*seen, narrowed);
    }
}

} // namespace
} // namespace vw::texcomp
