/*
 * Exercises the PNG reader, the foliage decoder on top of it and the mip chains, in that order.
 * The PNG files are made in memory by the `pngtest` helpers, and broken ones are derived from a
 * good file, so each case differs from a valid image in one known way. The mip cases mostly use
 * images of one constant alpha, whose levels can be worked out by hand, and one generated leaf
 * image for coverage under realistic edges. Faults are expected as InternalFault exceptions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/base/Fault.h"
#include "textures/Foliage.h"
#include "textures/PngDecoder.h"
#include "textures/PngTestData.h"
#include "textures/TestImages.h"

namespace vw {
namespace {

using texcomp::Level;
using texcomp::PngColour;
using texcomp::PngDecoder;
using texcomp::PngError;
using texcomp::PngImage;

// Neighbouring bytes differ by 7 modulo 256, and a value returns only after 256 bytes, so swapped
// channels or shifted rows cannot go unnoticed in small images.
std::vector<uint8_t> ramp(size_t n, int channels) {
    std::vector<uint8_t> v(n * channels);
    for (size_t i = 0; i < v.size(); ++i) v[i] = uint8_t(i * 7 + 3);
    return v;
}

TEST(PngDecoder, ReadsEachSupportedColourTypeAsStored) {
    struct Case {
        int type;
        PngColour colour;
    } cases[] = {{PNG_COLOR_TYPE_GRAY, PngColour::Grey},
                 {PNG_COLOR_TYPE_GRAY_ALPHA, PngColour::GreyAlpha},
                 {PNG_COLOR_TYPE_RGB, PngColour::Rgb},
                 {PNG_COLOR_TYPE_RGBA, PngColour::Rgba}};
    for (const auto &c : cases) {
        // The enum's values are the channel counts, so the cast gives the bytes per pixel.
        const int ch = int(c.colour);
        auto pixels = ramp(5 * 3, ch);
        auto file = texcomp::pngtest::write(5, 3, c.type, 8, pixels);
        auto r = PngDecoder::read(file.data(), file.size());
        // The streamed `std::get<PngError>` is evaluated only when the assertion fails, so it does
        // not throw on a good result.
        ASSERT_TRUE(std::holds_alternative<PngImage>(r)) << std::get<PngError>(r).text;
        const auto &img = std::get<PngImage>(r);
        EXPECT_EQ(img.colour, c.colour);
        EXPECT_EQ(img.width, 5u);
        EXPECT_EQ(img.height, 3u);
        EXPECT_EQ(img.pixels, pixels);
    }
}

TEST(PngDecoder, CutsSixteenBitSamplesToEight) {
    // Samples are stored high byte first: 0x1234, 0xabcd and 0xff00. The last one tells cutting
    // from scaling, as scaling to 8 bits would give 0xfe where cutting gives 0xff.
    std::vector<uint8_t> pixels {0x12, 0x34, 0xab, 0xcd, 0xff, 0x00};
    auto file = texcomp::pngtest::write(1, 1, PNG_COLOR_TYPE_RGB, 16, pixels);
    auto r = PngDecoder::read(file.data(), file.size());
    ASSERT_TRUE(std::holds_alternative<PngImage>(r));
    EXPECT_EQ(std::get<PngImage>(r).pixels, (std::vector<uint8_t> {0x12, 0xab, 0xff}));
}

TEST(PngDecoder, RefusesBadInputWithAClearText) {
    auto good = texcomp::pngtest::write(8, 8, PNG_COLOR_TYPE_RGBA, 8, ramp(64, 4));
    auto huge = good;
    texcomp::pngtest::claimSize(huge, 16000, 16000); // 1 GB of RGBA: refused before allocation
    // The opposite case to `huge`: 20000 texels exceed the side limit of 16384, though their 80000
    // bytes are far below the byte limit.
    auto tall = good;
    texcomp::pngtest::claimSize(tall, 1, 20000);
    // Half a file still has its signature, so it must count as damaged and not as something other
    // than a PNG. The same holds for the flipped byte below.
    auto truncated = std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2);
    auto flipped = good;
    flipped[good.size() / 2] ^= 0x5a;
    auto palette = texcomp::pngtest::write(2, 2, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 1, 0});
    struct Case {
        const char *name;
        std::vector<uint8_t> bytes;
        PngError::Kind kind;
        std::string text;
    } cases[] = {
        {"empty", {}, PngError::Kind::NotPng, "not a png file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, PngError::Kind::NotPng, "not a png file"},
        {"huge", huge, PngError::Kind::TooLarge, "png of 16000 x 16000 is larger than allowed"},
        {"tall", tall, PngError::Kind::TooLarge, "png of 1 x 20000 is larger than allowed"},
        {"palette", palette, PngError::Kind::UnsupportedColour, "png colour type is not grey, grey with alpha, RGB or RGBA"},
        {"truncated", truncated, PngError::Kind::Damaged, ""},
        {"flipped", flipped, PngError::Kind::Damaged, ""},
    };
    for (const auto &c : cases) {
        auto r = PngDecoder::read(c.bytes.data(), c.bytes.size());
        ASSERT_TRUE(std::holds_alternative<PngError>(r)) << c.name;
        const auto &e = std::get<PngError>(r);
        EXPECT_EQ(e.kind, c.kind) << c.name << ": " << e.text;
        // An empty text in the table means that the detail comes from the reader's error message,
        // so only the fixed beginning is compared.
        if (!c.text.empty()) {
            EXPECT_EQ(e.text, c.text) << c.name;
        } else EXPECT_EQ(e.text.rfind("damaged png (", 0), 0u) << c.name << ": " << e.text;
    }
    // Within the side limit but above the byte limit.
    auto r = PngDecoder::read(good.data(), good.size(), {16384, 255});
    // The good image decodes to 8 · 8 · 4 = 256 bytes, one more than the limit of 255.
    ASSERT_TRUE(std::holds_alternative<PngError>(r));
    EXPECT_EQ(std::get<PngError>(r).kind, PngError::Kind::TooLarge);
}

TEST(FoliageDecode, GivesRgbOpaqueAlphaAndRefusesOtherTypes) {
    auto rgb = texcomp::pngtest::write(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6});
    auto img = foliage::decode(rgb.data(), rgb.size());
    EXPECT_EQ(img.rgba, (std::vector<uint8_t> {1, 2, 3, 255, 4, 5, 6, 255}));
    auto rgba = texcomp::pngtest::write(1, 1, PNG_COLOR_TYPE_RGBA, 8, {9, 8, 7, 6});
    EXPECT_EQ(foliage::decode(rgba.data(), rgba.size()).rgba, (std::vector<uint8_t> {9, 8, 7, 6}));
    // Grey is a type the reader itself accepts, so this reaches the foliage decoder's own colour
    // check.
    auto grey = texcomp::pngtest::write(1, 1, PNG_COLOR_TYPE_GRAY, 8, {9});
    try {
        foliage::decode(grey.data(), grey.size());
        // Without this line the test would pass silently if no exception came.
        ADD_FAILURE() << "grey accepted";
    } catch (const InternalFault &f) {
        EXPECT_STREQ(f.what(), "foliage atlases are RGB or RGBA");
    }
    try {
        // A PNG ends with a 12-byte IEND chunk, so cutting 10 bytes leaves the pixel data whole.
        // The file must be refused all the same, which needs the reader to go on to the end.
        foliage::decode(rgb.data(), rgb.size() - 10);
        ADD_FAILURE() << "damaged accepted";
    } catch (const InternalFault &f) {
        EXPECT_STREQ(f.what(), "bundled foliage png");
    }
}

// Every colour byte is 200 and every alpha byte the one given, so averaging changes nothing and
// any change in alpha comes from the rescaling.
std::vector<uint8_t> image(uint32_t w, uint32_t h, uint8_t alpha) {
    std::vector<uint8_t> v(size_t(w) * h * 4, 200);
    for (size_t i = 3; i < v.size(); i += 4) v[i] = alpha;
    return v;
}

TEST(FoliageMips, HalvesDownToASideOfOneWithRoundedAverages) {
    std::vector<uint8_t> px {0, 0, 0, 0, 1, 1, 1, 1, 10, 0, 0, 0, 20, 0, 0, 0,
                             2, 2, 2, 2, 2, 2, 2, 2, 30, 0, 0, 0, 41, 0, 0, 0};
    auto chain = foliage::mips(4, 2, px, std::nullopt);
    // The 2 × 1 level already has a side of 1, so the chain ends there.
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[1].width, 2u);
    EXPECT_EQ(chain[1].height, 1u);
    // (0 + 1 + 2 + 2 + 2) / 4 = 1 and (10 + 20 + 30 + 41 + 2) / 4 = 25.
    EXPECT_EQ(std::vector<uint8_t>(chain[1].bytes.begin(), chain[1].bytes.begin() + 5),
              (std::vector<uint8_t> {1, 1, 1, 1, 25}));
    EXPECT_EQ(foliage::mips(16, 4, image(16, 4, 9), std::nullopt).size(), 3u); // 16×4, 8×2, 4×1
}

TEST(FoliageMips, EmptyTileGetsTheLowestScale) {
    // Alpha 100 is 0.39 of full, below the cut of 0.45, so each tile's target is 0 and every scale
    // tried satisfies it. The search then runs down to its lower end.
    auto chain = foliage::mips(16, 16, image(16, 16, 100), foliage::TileGrid {2, 2});
    // Level 1 (8 × 8, tiles 4 × 4) and level 2 (4 × 4, tiles 2 × 2) are rescaled, level 3 is not.
    ASSERT_EQ(chain.size(), 5u);
    EXPECT_EQ(chain[1].bytes[3], 25); // 100 × (0.25 + 3.75 / 4096), truncated
    EXPECT_EQ(chain[2].bytes[3], 6);  // 25 × the same scale
    EXPECT_EQ(chain[3].bytes[3], 6);
}

TEST(FoliageMips, TileCoverageStaysWhereTilesHaveTexelsToKeepIt) {
    // Leaves with soft edges: plain averages would let coverage drift at every level.
    const uint32_t n = 128;
    auto src = texcomp::testimages::make(texcomp::testimages::Kind::Foliage, n, n, 5);
    const foliage::TileGrid grid {4, 4};
    // Holds the source as it was before the chain was built, so targets are measured independently
    // of what `mips` returns.
    Level level0 {n, n, src};
    auto chain = foliage::mips(n, n, src, grid);
    ASSERT_EQ(chain.size(), 8u);
    for (size_t k = 1; k < chain.size(); ++k) {
        // Tiles are 16, 8, 4 and 2 texels wide on levels 1 to 4; from level 5 on they are a single
        // texel or less and are not rescaled.
        const uint32_t tile = chain[k].width / grid.columns;
        if (tile < 2) continue;
        for (uint32_t r = 0; r < grid.rows; ++r)
            for (uint32_t c = 0; c < grid.columns; ++c) {
                double want = foliage::coverage(level0, grid, c, r), got = foliage::coverage(chain[k], grid, c, r);
                // Coverage moves in steps of one texel: 1/64 in an 8 × 8 tile but 1/4 in a 2 × 2
                // tile, so the small tiles need a tolerance just over a quarter.
                EXPECT_NEAR(got, want, tile >= 8 ? 0.05 : 0.26) << "level " << k << " tile " << c << "," << r;
            }
    }
}

TEST(FoliageMips, RemainderColumnsAreAveragedButNeverRescaled) {
    // 34 columns in 4 tiles of 8: columns 16 and 33 belong to no tile; at level 1 column 16 does not.
    auto chain = foliage::mips(34, 8, image(34, 8, 100), foliage::TileGrid {4, 1});
    ASSERT_GE(chain.size(), 2u);
    const Level &l1 = chain[1];
    ASSERT_EQ(l1.width, 17u);
    // The four tiles at level 1 are 4 wide and end at column 15. Column 16 is the plain average of
    // columns 32 and 33 and keeps 100, while the others drop to 25 because their target is 0.
    for (uint32_t x = 0; x < 17; ++x) EXPECT_EQ(l1.bytes[x * 4 + 3], x == 16 ? 100 : 25) << "column " << x;
}

TEST(FoliageMips, RefusesAnImageThatDoesNotHoldItsTexels) {
    // A 4 × 4 image needs 64 bytes; the fault must come before any texel is read.
    EXPECT_THROW(foliage::mips(4, 4, std::vector<uint8_t>(10), std::nullopt), InternalFault);
}

} // namespace
} // namespace vw
