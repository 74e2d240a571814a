/*
 * Checks the pixel work behind the rider textures on small images, without a device: resampling of
 * one channel, the layout and defaults of the two layers, and the length rule of interleaving.
 */
#include <gtest/gtest.h>

#include "core/base/Fault.h"
#include "textures/RiderTextures.h"

namespace vw::rider_textures {
namespace {

// Each byte is ten times the pixel's index plus the channel, so a result shows where it came from:
// 41 is pixel 4, green. Values wrap from pixel 26 on.
RiderImage numbered(uint32_t w, uint32_t h) {
    RiderImage img {std::vector<uint8_t>(size_t(w) * h * 4), w, h};
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) img.rgba[(y * w + x) * 4 + c] = uint8_t(10 * (y * w + x) + c);
    return img;
}

TEST(RiderImageChannel, AveragesBoxesAndRepeatsWhenEnlarging) {
    // 3 × 3 at size 2: (0, 0) is pixel (0, 0) alone; (1, 1) averages rows and columns 1 to 2.
    auto c = RiderImage::channel(numbered(3, 3), 2, 1);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0], 1);
    // Pixels 4, 5, 7 and 8, whose green values add up to 244 and average 61.
    EXPECT_EQ(c[3], (41 + 51 + 71 + 81) / 4);
    // 4 × 2 at size 4: every source row twice.
    auto e = RiderImage::channel(numbered(4, 2), 4, 0);
    EXPECT_EQ(std::vector<uint8_t>(e.begin(), e.begin() + 4), std::vector<uint8_t>(e.begin() + 4, e.begin() + 8));
    // Output row 2 starts at source row 1, whose first pixel has index 4.
    EXPECT_EQ(e[8], 40);
}

TEST(RiderLayers, FillMissingImagesWithTheirDefaults) {
    LayerImages none;
    auto d = diffuseLayer(none, 2);
    EXPECT_EQ(d, std::vector<uint8_t>(16, 255));
    auto m = mapsLayer(none, 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::vector<uint8_t>(m.begin() + 4 * i, m.begin() + 4 * i + 4), (std::vector<uint8_t> {255, 128, 0, 128}));
    LayerImages some;
    some.normal = RiderImage {{11, 22, 33, 44}, 1, 1};
    some.metal = RiderImage {{99, 0, 0, 255}, 1, 1};
    // Roughness is missing and gives 255; the normal's 22 and 11 land in green and alpha, around
    // the metal's 99.
    EXPECT_EQ(mapsLayer(some, 1), (std::vector<uint8_t> {255, 22, 99, 11}));
    some.diffuse = RiderImage {{1, 2, 3, 4}, 1, 1};
    EXPECT_EQ(diffuseLayer(some, 1), (std::vector<uint8_t> {1, 2, 3, 4}));
}

TEST(RiderLayers, InterleaveNeedsChannelsAsLongAsTheFirst) {
    // The 9 lies beyond the first channel's two values and is dropped.
    EXPECT_EQ(interleave({1, 2}, {3, 4, 9}, {5, 6}, {7, 8}), (std::vector<uint8_t> {1, 3, 5, 7, 2, 4, 6, 8}));
    EXPECT_THROW(interleave({1, 2}, {3}, {5, 6}, {7, 8}), InternalFault);
}

} // namespace
} // namespace vw::rider_textures
