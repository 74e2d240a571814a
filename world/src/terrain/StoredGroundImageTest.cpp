// A course's own ground image as its cover map, and the plant cards tinted from a map.
#include "terrain/StoredGroundImage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "terrain/CoverTint.h"

using namespace vw;
using namespace vw::terrain;

namespace stored_ground_image_test {

// Each texel carries its column in the first byte and its row in the second, so a page texel tells
// which image texel it was copied from. That holds for sizes up to 256, where the bytes do not
// wrap. A zero width or height leaves the pixels empty.
scenery::SceneryData::GroundImage image(uint32_t w, uint32_t h) {
    scenery::SceneryData::GroundImage g;
    g.width = w, g.height = h;
    g.origin = {10, 20};
    g.texel = 0.5f;
    for (uint32_t r = 0; r < h; ++r)
        for (uint32_t c = 0; c < w; ++c) g.rgba.insert(g.rgba.end(), {uint8_t(c), uint8_t(r), 7, uint8_t(200)});
    return g;
}

TEST(StoredGroundImage, PagesOverhangingTheImageRepeatItsLastColumnAndRow) {
    // 100 and 60 texels both need two pages of 56, and the offset moves the origin to 10 + 5 and
    // 20 - 5, so both coordinates come out as 15.
    const auto m = ground_map::fromImage(image(100, 60), {5, -5});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->cellsAcross, 2u);
    EXPECT_EQ(m->cellsDown, 2u);
    EXPECT_EQ(m->cells, (std::vector<uint32_t> {0, 1, 2, 3}));
    EXPECT_EQ(m->pages.size(), 4u * 3136u);
    EXPECT_EQ(m->texelsAcross, 100u);
    EXPECT_EQ(m->texelsDown, 60u);
    EXPECT_EQ(m->origin[0], 15.0f);
    EXPECT_EQ(m->origin[1], 15.0f);
    EXPECT_EQ(m->texelM, 0.5f);
    EXPECT_EQ(m->fallback[0], 128);
    EXPECT_EQ(m->fallback[3], 255);
    EXPECT_FALSE(m->sparse);
    // Pages lie one after another, 3136 texels each, row by row inside. Page 1 starts at image
    // column 56, so its local column 43 is the image's last, 99.
    auto at = [&](uint32_t page, uint32_t lx, uint32_t lz) { return m->pages[page * 3136 + lz * 56 + lx]; };
    EXPECT_EQ(at(0, 3, 4), 3u | 4u << 8 | 7u << 16 | 200u << 24); // bytes in their stored order
    EXPECT_EQ(at(1, 43, 0) & 0xFF, 99u);                          // image column 99
    EXPECT_EQ(at(1, 44, 0) & 0xFF, 99u);                          // column 100 repeats it
    EXPECT_EQ(at(1, 55, 0) & 0xFF, 99u);                          // and 111
    EXPECT_EQ(at(2, 0, 3) >> 8 & 0xFF, 59u);                      // row 59
    // The last page overhangs both ways: column and row 111 fall back to 99 and 59.
    EXPECT_EQ(at(3, 55, 55) & 0xFFFF, 99u | 59u << 8);
}

TEST(StoredGroundImage, ABrokenImageGivesNoMap) {
    auto shortOne = image(10, 10);
    // One byte short of the 400 that 10 × 10 texels need.
    shortOne.rgba.resize(399);
    EXPECT_FALSE(ground_map::fromImage(shortOne, {0, 0}));
    EXPECT_FALSE(ground_map::fromImage(image(0, 10), {0, 0}));
    EXPECT_FALSE(ground_map::fromImage(image(10, 0), {0, 0}));
}

TEST(CoverTint, PlantCardsTakeTheMapsColourAndItsShadowOnly) {
    cover::CoverMap m;
    m.cellsAcross = m.cellsDown = 1;
    m.cells = {0};
    m.texelM = 1;
    m.pages.assign(3136, 0xFF000000u | 255u); // red, lit
    // Row 2, column 1 of the only page; the zero top byte is the shadow, the low byte stays red.
    m.pages[56 * 2 + 1] = 0x00000000u | 255u; // red, in full shadow, at (1.5, 2.5)
    std::vector<mesh::Vertex> v {
        {{0.5f, 0, 0.5f}, {0, 1, 0}, {0.2f, 0.4f, 0.6f}, {13, 0.3f, 4, 0}}, // a card's foot, lit
        {{1.5f, 0, 2.5f}, {0, 1, 0}, {0.2f, 0.4f, 0.6f}, {13, 0.3f, 5, 1}}, // a top, shaded
        {{1.5f, 0, 2.5f}, {0, 1, 0}, {0.2f, 0.4f, 0.6f}, {0, 0.3f, 4, 0}},  // ground: untouched
        {{1.5f, 0, 2.5f}, {0, 1, 0}, {0.2f, 0.4f, 0.6f}, {13, 0.3f, 6, 0}}, // not a card
        {{90, 0, 2.5f}, {0, 1, 0}, {0.2f, 0.4f, 0.6f}, {13, 0.3f, 4, 0}},   // off the map
    };
    ground_map::coverTint(v, m);
    // The card keeps 0.35 of its own colour and takes 0.65 of the map's, scaled by 0.5 at the foot
    // and 1.15 at the top: red is 0.07 + 0.325 = 0.395 here and 0.07 + 0.7475 = 0.8175 for the
    // top. The map has no green, so only the card's own share of it remains.
    EXPECT_NEAR(v[0].color.x, 0.35f * 0.2f + 0.65f * 0.5f * 1.0f, 1e-6f);
    EXPECT_NEAR(v[0].color.y, 0.35f * 0.4f, 1e-6f);
    EXPECT_EQ(v[0].extra.y, 0.3f); // A = 255 keeps its own shadow
    EXPECT_NEAR(v[1].color.x, 0.35f * 0.2f + 0.65f * 1.15f, 1e-6f);
    EXPECT_EQ(v[1].extra.y, 1.0f); // A = 0
    // Each of these is passed over for a different reason: extra.x is 0, extra.z is 6, or x = 90
    // lies beyond the single page's 56 m.
    for (int i : {2, 3, 4}) {
        EXPECT_EQ(v[i].color.x, 0.2f) << i;
        EXPECT_EQ(v[i].extra.y, 0.3f) << i;
    }
}

} // namespace stored_ground_image_test
