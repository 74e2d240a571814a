#include "course/FarField.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace vw::farfield;

namespace {

struct Bytes {
    std::vector<uint8_t> b;
    template <class T> Bytes &put(T v) {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T));
        b.insert(b.end(), raw, raw + sizeof(T));
        return *this;
    }
    Bytes &text(const std::string &s) {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
};

// A 3 × 2 grid of 10 m from (0, 0) at heights 100 + 2 × sample, `split` cover cells per spacing.
Bytes grid(uint32_t columns = 3, uint32_t rows = 2) {
    Bytes f;
    f.text("VWFARF01").put(uint32_t(0)).put(46.0).put(14.0).put(0.f).put(0.f).put(10.f).put(columns).put(rows);
    f.put(100.f).put(2.f);
    for (uint32_t i = 0; i < columns * rows; ++i) f.put(int16_t(i));
    return f;
}

// Cover of `cells` cells in runs of `run`, then `blocks` no blocks.
Bytes covered(Bytes f, uint32_t split, std::vector<std::pair<uint8_t, uint8_t>> runs) {
    f.put(split).put(uint32_t(runs.size() * 2));
    for (auto [count, cls] : runs) f.put(count).put(cls);
    return f;
}

std::string outcome(const Bytes &f) {
    auto r = FarFieldData::fromBytes(f.b.data(), f.b.size());
    if (auto *e = std::get_if<FarFieldError>(&r)) return e->display();
    return "ok";
}

FarFieldData read(const Bytes &f) {
    auto r = FarFieldData::fromBytes(f.b.data(), f.b.size());
    if (auto *e = std::get_if<FarFieldError>(&r)) ADD_FAILURE() << e->display();
    return std::get_if<FarFieldData>(&r) ? std::get<FarFieldData>(r) : FarFieldData {};
}

Bytes block(Bytes f, float height, float top, float half = 5) {
    f.put(uint8_t(1)).put(uint8_t(0)).put(uint16_t(0));
    for (float v : {1.f, 2.f, 0.5f, half, half, height, top}) f.put(v);
    return f;
}

TEST(FarFieldFile, ReadsGridCoverBlocksAndRoads) {
    Bytes f = covered(grid(), 2, {{3, 4}, {0, 9}, {5, 200}});
    f.put(uint32_t(3));
    f = block(f, 10, 12);
    f = block(f, 10, 9); // top below height: dropped
    f = block(f, 250, 260);
    f.put(uint32_t(3));
    f.put(uint32_t(0)).put(6.f).put(uint32_t(2)).put(0.f).put(0.f).put(10.f).put(0.f);
    f.put(uint32_t(0)).put(6.f).put(uint32_t(1)).put(0.f).put(0.f);                     // one point: dropped
    f.put(uint32_t(0)).put(40.f).put(uint32_t(2)).put(0.f).put(0.f).put(10.f).put(0.f); // too wide
    const FarFieldData d = read(f);
    ASSERT_EQ(d.heights.size(), 6u);
    EXPECT_EQ(d.heights[5], 110.f);
    // (3 − 1)·2 × (2 − 1)·2 = 8 cells; a run of 0 gives none; class 200 reads as 0.
    EXPECT_EQ(d.cover, (std::vector<uint8_t> {4, 4, 4, 0, 0, 0, 0, 0}));
    ASSERT_EQ(d.blocks.size(), 1u);
    EXPECT_TRUE(d.blocks[0].flag);
    EXPECT_EQ(d.blocks[0].top, 12.f);
    ASSERT_EQ(d.roads.size(), 1u);
    EXPECT_EQ(d.roads[0].width, 6.f);
    // Ending right after the blocks: no roads.
    Bytes g = covered(grid(2, 2), 1, {{1, 3}});
    EXPECT_TRUE(read(g.put(uint32_t(0))).roads.empty());
}

TEST(FarFieldFile, DamageNamesWhatFailed) {
    std::vector<std::pair<std::string, Bytes>> cases;
    Bytes two;
    two.text("VWFARF02");
    EXPECT_EQ(outcome(two), "not a far-field file");
    cases.push_back({"grid", grid(1, 2)});
    cases.push_back({"grid", grid(5000, 5000)}); // more than 16,777,216 points
    {
        // Four nodes 1000 km apart: the land grids laid over them would be vast.
        Bytes f;
        f.text("VWFARF01").put(uint32_t(0)).put(46.0).put(14.0).put(0.f).put(0.f).put(1e6f).put(uint32_t(2)).put(uint32_t(2)).put(0.f).put(1.f);
        for (int i = 0; i < 4; ++i) f.put(int16_t(0));
        cases.push_back({"grid", covered(f, 1, {{1, 3}}).put(uint32_t(0))});
    }
    {
        Bytes f;
        f.text("VWFARF01").put(uint32_t(0)).put(46.0).put(14.0).put(0.f).put(0.f).put(10.f).put(uint32_t(4096)).put(uint32_t(4096)).put(0.f).put(1.f);
        cases.push_back({"heights", f}); // 32 MiB of samples that are not there
    }
    cases.push_back({"cover", grid().put(uint32_t(17))});
    cases.push_back({"cover", grid().put(uint32_t(1)).put(uint32_t(5))});
    cases.push_back({"cover cells", covered(grid(2, 2), 1, {{1, 3}, {1, 3}})});
    cases.push_back({"cover cells", covered(grid(2, 2), 1, {{0, 3}})});
    {
        // 16 cover cells per spacing over a large grid: billions of cells from four runs. Refused
        // before the cover is sized.
        Bytes f;
        f.text("VWFARF01").put(uint32_t(0)).put(46.0).put(14.0).put(0.f).put(0.f).put(10.f).put(uint32_t(2)).put(uint32_t(2)).put(0.f).put(1.f);
        for (int i = 0; i < 4; ++i) f.put(int16_t(0));
        cases.push_back({"cover cells", covered(f, 16, {{255, 1}})});
    }
    cases.push_back({"blocks", covered(grid(2, 2), 1, {{1, 3}}).put(uint32_t(4194305))});
    cases.push_back({"block", covered(grid(2, 2), 1, {{1, 3}}).put(uint32_t(2))});
    cases.push_back({"road", covered(grid(2, 2), 1, {{1, 3}}).put(uint32_t(0)).put(uint32_t(1)).put(uint32_t(0)).put(5.f).put(uint32_t(70000))});
    for (const auto &[label, file] : cases) EXPECT_EQ(outcome(file), "malformed far-field file: " + label) << label;
}

TEST(FarFieldFile, GroundInterpolatesAndClampsToTheEdge) {
    Bytes f = covered(grid(), 1, {{2, 1}});
    const FarFieldData d = read(f.put(uint32_t(0)));
    const FarField far(d, 46.0, 14.0);
    // Heights stand at the grid points: 100, 102, 104 / 106, 108, 110.
    EXPECT_FLOAT_EQ(far.ground(0, 0), 100);
    EXPECT_FLOAT_EQ(far.ground(5, 5), 104);
    EXPECT_FLOAT_EQ(far.ground(-500, -500), 100);
    EXPECT_NEAR(far.ground(1e6f, 1e6f), 110, 0.01);
    EXPECT_NEAR(far.ground(19.99f, 9.99f), 110, 0.01);
}

} // namespace
