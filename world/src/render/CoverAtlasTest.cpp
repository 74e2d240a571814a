#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/base/Fault.h"
#include "render/CoverAtlas.h"
#include "render/CoverFaces.h"

namespace vw::cover {
namespace {

uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255) { return r | g << 8 | b << 16 | a << 24; }

// A grid whose painted cells (marked by '#', row by row) each hold one flat colour: page i has
// red = 10 + i.
CoverMap grid(const std::vector<std::string> &rows, bool sparse = false, float texelM = 0.5f) {
    CoverMap m;
    m.cellsDown = uint32_t(rows.size());
    m.cellsAcross = uint32_t(rows[0].size());
    m.texelsAcross = m.cellsAcross * kPageSide;
    m.texelsDown = m.cellsDown * kPageSide;
    m.texelM = texelM;
    m.sparse = sparse;
    m.fallback[0] = 200, m.fallback[1] = 100, m.fallback[2] = 50, m.fallback[3] = 255;
    for (const auto &row : rows)
        for (char c : row) {
            if (c != '#') {
                m.cells.push_back(kUnpainted);
                continue;
            }
            const uint32_t page = uint32_t(m.pages.size() / kPageTexels);
            m.cells.push_back(page);
            m.pages.insert(m.pages.end(), kPageTexels, rgba(10 + page, 20, 30));
        }
    return m;
}

TEST(CoverAtlas, CoarseShiftGrowsPastTheLargestSingleMap) {
    struct Case {
        uint32_t across, down, shift;
    };
    for (const Case &c : {Case {1, 1, 3}, Case {292, 1, 3}, Case {1, 293, 4}, Case {300, 2, 4}, Case {585, 1, 4},
                          Case {586, 1, 5}, Case {1000, 10, 5}})
        EXPECT_EQ(coarseShift(c.across, c.down), c.shift) << c.across << " x " << c.down;
}

TEST(CoverAtlas, CoarseMapOf300CellsIs1052TexelsWide) {
    CoverMap m = grid({std::string(300, '.')});
    Coarse c = coarseMap(m);
    EXPECT_EQ(c.shift, 4u);
    EXPECT_EQ(c.width, 1052u);
    EXPECT_EQ(c.height, 4u); // 56 / 16 = 3.5, up to 4, plus 3, down to a multiple of 4
    EXPECT_EQ(c.texels[0], rgba(200, 100, 50));
}

TEST(CoverAtlas, CoarseMapAveragesBlocksWithTheFallbackOrGrowsASparseIsland) {
    // Cell (3, 3) of 8 × 8 is painted: coarse texels 21..27 in x and y hold its colour exactly.
    std::vector<std::string> rows(8, "........");
    rows[3][3] = '#';
    const Coarse dense = coarseMap(grid(rows));
    const Coarse sparse = coarseMap(grid(rows, true));
    ASSERT_EQ(dense.width, 56u);
    auto at = [](const Coarse &c, uint32_t x, uint32_t y) { return c.texels[size_t(y) * c.width + x]; };
    EXPECT_EQ(at(dense, 24, 24), rgba(10, 20, 30));
    EXPECT_EQ(at(dense, 24, 20), rgba(200, 100, 50)); // unpainted texels count as the fallback
    EXPECT_EQ(at(sparse, 24, 24), rgba(10, 20, 30));
    // The island grows by three texels, each pass by one, and no further.
    EXPECT_EQ(at(sparse, 18, 24), rgba(10, 20, 30));
    EXPECT_EQ(at(sparse, 24, 30), rgba(10, 20, 30));
    EXPECT_EQ(at(sparse, 17, 24), rgba(200, 100, 50));
    EXPECT_EQ(at(sparse, 24, 31), rgba(200, 100, 50));
    EXPECT_EQ(at(sparse, 19, 19), rgba(200, 100, 50)); // two steps each way: four passes away
}

TEST(CoverAtlas, RectanglesGrowRightThenDownWithinTheLimit) {
    struct Case {
        std::vector<std::string> rows;
        uint32_t k;
        std::vector<std::array<uint32_t, 4>> want; // cell x, y, wide, high
    };
    const Case cases[] = {
        {{"###", "###"}, 4, {{0, 0, 3, 2}}},
        {{"###", "###"}, 2, {{0, 0, 2, 2}, {2, 0, 1, 2}}},
        {{"##.", "###"}, 4, {{0, 0, 2, 2}, {2, 1, 1, 1}}},
        {{"#.#", "###"}, 4, {{0, 0, 1, 2}, {2, 0, 1, 2}, {1, 1, 1, 1}}},
        {{"...", "..."}, 4, {}},
    };
    for (const Case &c : cases) {
        std::vector<std::array<uint32_t, 4>> got;
        for (const Rect &r : rectangles(grid(c.rows), c.k)) {
            got.push_back({r.cellX, r.cellY, r.cellsWide, r.cellsHigh});
            EXPECT_EQ(r.width, r.cellsWide * 56 + 16);
            EXPECT_EQ(r.height, r.cellsHigh * 56 + 16);
            EXPECT_EQ(r.border, 8u);
        }
        EXPECT_EQ(got, c.want) << c.rows[0] << "/" << c.rows[1] << " k " << c.k;
    }
}

TEST(CoverAtlas, OnePaintedCellTakesTheWholeMapLayout) {
    CoverMap m = grid({"#"});
    Layout l = layout(m);
    ASSERT_TRUE(l.wholeMap);
    ASSERT_EQ(l.packing.rects.size(), 1u);
    EXPECT_EQ(l.packing.rects[0], (Rect {0, 0, 1, 1, 0, 0, 56, 56, 0}));
    EXPECT_EQ(l.packing.width, 56u);
    EXPECT_EQ(l.packing.height, 56u);
    // Packed, it would have been one 72 × 72 rectangle beside the coarse region.
    Packing p = pack(m, l.coarse);
    ASSERT_EQ(p.rects.size(), 1u);
    EXPECT_EQ(p.rects[0].width, 72u);
    EXPECT_EQ(p.rects[0].atlasX, 64u);
}

TEST(CoverAtlas, PackedRectanglesStayApartAndOutOfTheCoarseCorner) {
    // A sparse scatter: the whole map would be far larger than the packing.
    std::vector<std::string> rows(40, std::string(40, '.'));
    for (int i = 0; i < 40; i += 3) rows[size_t(i)][size_t((i * 7) % 40)] = '#', rows[size_t(i)][size_t((i * 13 + 5) % 40)] = '#';
    CoverMap m = grid(rows);
    Layout l = layout(m);
    ASSERT_FALSE(l.wholeMap);
    const uint32_t regionW = (l.coarse.width + 63) / 64 * 64, regionH = (l.coarse.height + 63) / 64 * 64;
    EXPECT_EQ(l.packing.width % 8, 0u);
    const auto &R = l.packing.rects;
    for (size_t i = 0; i < R.size(); ++i) {
        EXPECT_LE(R[i].atlasX + R[i].width, l.packing.width);
        EXPECT_LE(R[i].atlasY + R[i].height, l.packing.height);
        EXPECT_FALSE(R[i].atlasX < regionW && R[i].atlasY < regionH) << "rect " << i << " in the coarse corner";
        for (size_t j = i + 1; j < R.size(); ++j) {
            const bool apart = R[i].atlasX + R[i].width <= R[j].atlasX || R[j].atlasX + R[j].width <= R[i].atlasX ||
                               R[i].atlasY + R[i].height <= R[j].atlasY || R[j].atlasY + R[j].height <= R[i].atlasY;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    // Its texels: a rectangle's inside is its page, its border the clamped edge or the neighbour.
    std::vector<uint8_t> atlas = fill(m, l);
    const Rect &r = R[0];
    auto red = [&](uint32_t x, uint32_t y) { return atlas[(size_t(y) * l.packing.width + x) * 4]; };
    const uint8_t own = uint8_t(10 + m.cells[size_t(r.cellY) * m.cellsAcross + r.cellX]);
    EXPECT_EQ(red(r.atlasX + 8, r.atlasY + 8), own);
    EXPECT_EQ(red(r.atlasX, r.atlasY), own);                 // unpainted beyond: clamped into its own cell
    EXPECT_EQ(red(0, 0), uint8_t(l.coarse.texels[0] & 255)); // the coarse corner
}

TEST(CoverAtlas, MipsHalveDownToOneTexelOrSevenLevelsWhenPacked) {
    texcomp::Level l0 {4, 2, {0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 1, 1, 1, 1, 5, 5, 5, 5, 9, 9, 9, 9, 13, 13, 13, 13}};
    auto chain = atlasMips(l0, false);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[1].width, 2u);
    EXPECT_EQ(chain[1].height, 1u);
    EXPECT_EQ(chain[1].bytes[0], 2);  // (0 + 4 + 1 + 5) >> 2, truncated
    EXPECT_EQ(chain[1].bytes[4], 10); // (8 + 12 + 9 + 13) >> 2
    EXPECT_EQ(chain[2].bytes[0], 6);
    texcomp::Level big {256, 256, std::vector<uint8_t>(256 * 256 * 4, 9)};
    EXPECT_EQ(atlasMips(big, false).size(), 9u);
    EXPECT_EQ(atlasMips(big, true).size(), 7u);
}

mesh::Vertex ground(float x, float z, float w = 0.25f) { return {{x, 0, z}, {0, 1, 0}, {0.3f, 0.4f, 0.2f}, {0, 0, 0, w}}; }

TEST(CoverAtlas, FacesTakeTheRectangleTheyOverhangLeast) {
    CoverMap m = grid({"##"}, false, 1.0f); // cells of 56 m, origin 0
    Packing p;
    p.width = 256;
    p.height = 128;
    p.rects = {{0, 0, 1, 1, 0, 0, 72, 72, 8}, {1, 0, 1, 1, 100, 0, 72, 72, 8}};
    PageVector<mesh::Vertex> v = {
        ground(10, 10), ground(20, 10), ground(10, 20),       // inside the first cell
        ground(50, 5), ground(58, 5), ground(50, 8),          // straddles; 2 over the first, 6 over the second
        ground(54, 5), ground(66, 5), ground(54, 8),          // straddles; 10 over the first, 2 over the second
        ground(10, 30), ground(20, 30, 0.0f), ground(10, 40), // one vertex unmarked
        ground(-80, 10), ground(-70, 10), ground(-80, 20),    // outside the grid
        ground(10, 10), ground(30, 10)};                      // not a whole triangle
    cover_faces::Placed placed = cover_faces::place(v, m, p);
    EXPECT_EQ(placed.faces, 4u);
    EXPECT_EQ(placed.unplaced, 1u);
    EXPECT_FLOAT_EQ(placed.reach, 2.0f);
    EXPECT_EQ(placed.beyond, 0u);
    // (texel + atlas + border - cell × 56) / atlas size, blue -1.
    EXPECT_FLOAT_EQ(v[0].color.x, 18.0f / 256);
    EXPECT_FLOAT_EQ(v[0].color.y, 18.0f / 128);
    EXPECT_EQ(v[0].color.z, -1.0f);
    EXPECT_FLOAT_EQ(v[4].color.x, 66.0f / 256);  // the first rectangle
    EXPECT_FLOAT_EQ(v[7].color.x, 118.0f / 256); // the second: 66 + 100 + 8 - 56
    EXPECT_EQ(v[9].color.z, 0.2f);               // unmarked triangle keeps its colour
    EXPECT_EQ(v[12].color.z, 0.2f);              // outside the grid
    EXPECT_EQ(v[15].color.z, 0.2f);              // the tail
    EXPECT_EQ(placed.debug(), "Placed { faces: 4, unplaced: 1, beyond: 0, reach: 2, excess: 0 }");
}

TEST(CoverAtlas, AnInconsistentMapIsAFaultOfItsProducer) {
    CoverMap m = grid({"#."});
    EXPECT_NO_THROW(check(m));
    CoverMap past = m;
    past.cells[1] = 1;
    EXPECT_THROW(check(past), InternalFault);
    CoverMap sizes = m;
    sizes.cellsAcross = 3;
    EXPECT_THROW(check(sizes), InternalFault);
    CoverMap torn = m;
    torn.pages.pop_back();
    EXPECT_THROW(check(torn), InternalFault);
}

} // namespace
} // namespace vw::cover
