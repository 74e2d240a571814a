#include "render/SkylineTexels.h"

#include <gtest/gtest.h>

using namespace vw::renderer::skyline;

namespace {

SightingTexels oneBand(size_t n) {
    SightingTexels s;
    std::vector<std::array<float, 3>> band(n, {-1, 0, 0});
    for (size_t i = 0; i < n; ++i) band[i] = {0.01f * float(i), float(i), 0.5f};
    s.bands.push_back(band);
    s.position = {10, 20, 30};
    return s;
}

TEST(SkylineTexels, RowsHoldTopsMeansPositionAndCeilings) {
    const size_t n = 16;
    auto t = texels(oneBand(n), 1500);
    ASSERT_EQ(t.size(), n * 100);
    EXPECT_FLOAT_EQ(t[5][0], 0.05f);    // row 0: the top as it is
    EXPECT_FLOAT_EQ(t[n + 5][0], 5.0f); // row 1: the mean of distances 1 … 9
    EXPECT_FLOAT_EQ(t[2 * n + 5][0], 0.5f);
    // Column 0's mean wraps round: 12, 13, 14, 15, 0, 1, 2, 3, 4.
    EXPECT_FLOAT_EQ(t[n][0], 64.0f / 9);
    // Missing bands have no land in row 0 and nothing in rows 1 and 2.
    EXPECT_EQ(t[5][1], -1.0f);
    EXPECT_EQ(t[n + 5][3], 0.0f);
    EXPECT_EQ(t[0][0], 0.0f);
    // Row 3: eye altitude in km, the sighting position, and each azimuth's ceiling.
    EXPECT_FLOAT_EQ(t[3 * n][0], 1.5f);
    EXPECT_EQ(t[3 * n][2], 10.0f);
    EXPECT_EQ(t[3 * n][3], 30.0f);
    EXPECT_EQ(t[3 * n + 1][0], 20.0f);
    // The highest of columns 1 … 9 is column 9: 0.09 + 0.05 / 9 + 0.0001.
    EXPECT_NEAR(t[3 * n + 5][1], 0.09f + 0.05f / 9 + 0.0001f, 1e-6);
    // No relief of 96 × n entries: the face rows stay zero.
    for (size_t i = 4 * n; i < t.size(); ++i) EXPECT_EQ(t[i], (std::array<float, 4> {0, 0, 0, 0}));
}

TEST(SkylineTexels, TheReliefFillsRowsFourOnAndNoLandHasNoCeiling) {
    const size_t n = 8;
    SightingTexels s;
    s.bands.push_back(std::vector<std::array<float, 3>>(n, {-1, 0, 0}));
    s.relief.assign(96 * n, {3, 1, 0.1f, 0.2f});
    auto t = texels(s, 0);
    EXPECT_EQ(t[4 * n], (std::array<float, 4> {3, 1, 0.1f, 0.2f}));
    EXPECT_EQ(t.back(), (std::array<float, 4> {3, 1, 0.1f, 0.2f}));
    // No band has land: no ceiling.
    EXPECT_EQ(t[3 * n][1], -1.0f);
    EXPECT_TRUE(texels(SightingTexels {}, 0).empty());
}

} // namespace
