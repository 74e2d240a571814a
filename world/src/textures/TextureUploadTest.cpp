/*
 * Checks the block arithmetic behind uploads against sizes worked out by hand, with no GPU device
 * needed.
 */
#include <gtest/gtest.h>

#include "textures/TextureUpload.h"

namespace vw::upload {
namespace {

// The sizes include partial blocks and several layers. A 16 x 4 ASTC level is one row of 4 blocks,
// 64 bytes, and three layers make 192.
TEST(TextureUploadLayout, CountsLevelsInWholeBlocks) {
    struct Case {
        VkFormat format;
        uint32_t w, h, layers;
        LevelWrite expected;
    } cases[] = {
        {VK_FORMAT_BC7_SRGB_BLOCK, 2, 2, 1, {16, 1, 4, 4, 1, 16}}, // one block
        {VK_FORMAT_BC7_UNORM_BLOCK, 9, 5, 1, {48, 2, 12, 8, 1, 96}},
        {VK_FORMAT_ASTC_4x4_SRGB_BLOCK, 16, 4, 3, {64, 1, 16, 4, 3, 192}},
        {VK_FORMAT_R8G8B8A8_SRGB, 3, 2, 2, {12, 2, 3, 2, 2, 48}},
    };
    for (const auto &c : cases) {
        LevelWrite w = levelWrite(c.format, c.w, c.h, c.layers);
        EXPECT_EQ(w.bytesPerRow, c.expected.bytesPerRow) << c.w << "x" << c.h;
        EXPECT_EQ(w.rowsPerImage, c.expected.rowsPerImage) << c.w << "x" << c.h;
        EXPECT_EQ(w.extentWidth, c.expected.extentWidth) << c.w << "x" << c.h;
        EXPECT_EQ(w.extentHeight, c.expected.extentHeight) << c.w << "x" << c.h;
        EXPECT_EQ(w.size, c.expected.size) << c.w << "x" << c.h;
    }
}

TEST(TextureUploadLayout, ReportsTheGpuSizeOfEveryLevel) {
    // Level 0 is 64 x 64 blocks of 16 bytes, or 65536, and each halving quarters it down to one
    // block at 4 x 4.
    EXPECT_EQ(gpuBytes(VK_FORMAT_BC7_SRGB_BLOCK, 256, 256, 7, 1), 65536u + 16384 + 4096 + 1024 + 256 + 64 + 16);
    // Levels below a block still take a whole one.
    EXPECT_EQ(gpuBytes(VK_FORMAT_BC7_UNORM_BLOCK, 4, 4, 3, 1), 48u);
    // The levels 4 x 2, 2 x 1 and 1 x 1 take 32, 8 and 4 bytes; six layers make 264.
    EXPECT_EQ(gpuBytes(VK_FORMAT_R8G8B8A8_UNORM, 4, 2, 3, 6), (32u + 8 + 4) * 6);
}

} // namespace
} // namespace vw::upload
