/*
 * Checks the record decoder, the two model sources and the sort of placed trees. Most decoder
 * tests build bytes with record, which writes the same layout that decode reads, then spoil or
 * vary one thing and look at the result. leafAt places vertices at known distances so that crown
 * radii can be worked out by hand. The directory test writes real files under the test temp
 * folder, while the built-in test holds the shipped records to a table of bounds per species.
 */
#include "trees/TreeAsset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <fstream>

#include "trees/BuiltinTreeRecords.h"

using namespace vw;
using namespace vw::tree_asset;

namespace {

// The defaults make a white leaf with its normal straight up: 0x3C00 is 1.0 as a half float and
// 127 is 1.0 as a signed byte. With the padding byte that record adds after the normal, one vertex
// takes 22 bytes.
struct RawVertex {
    uint16_t q[3] {0, 0, 0};
    int8_t n[3] {0, 127, 0};
    uint16_t rgb[3] {0x3C00, 0x3C00, 0x3C00};
    uint8_t cls = 15, sky = 0;
    uint16_t u = 0, v = 0;
};

// Low byte first, the order the decoder expects: 7 becomes 07 00 00 00.
void put32(std::vector<uint8_t> &o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back(uint8_t(v >> (8 * i)));
}
void putF(std::vector<uint8_t> &o, float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    put32(o, u);
}
void put16(std::vector<uint8_t> &o, uint16_t v) {
    o.push_back(uint8_t(v));
    o.push_back(uint8_t(v >> 8));
}

// A record with a 24 m box from (-12, 0, -12) and the given vertices and indices.
std::vector<uint8_t> record(const std::vector<RawVertex> &verts, const std::vector<uint16_t> &indices, float barkCode = 0,
                            uint32_t massCount = 7, std::optional<uint32_t> claimV = {}, std::optional<uint32_t> claimI = {}) {
    std::vector<uint8_t> o {'V', 'W', 'T', '1'};
    putF(o, 10);
    putF(o, barkCode);
    for (float f : {-12.0f, 0.0f, -12.0f, 24.0f, 24.0f, 24.0f}) putF(o, f);
    put32(o, massCount);
    // A claimed count replaces the true one in the header while the data written stays the same,
    // which is how a test builds a record that promises more than it holds.
    put32(o, claimV.value_or(uint32_t(verts.size())));
    put32(o, claimI.value_or(uint32_t(indices.size())));
    // Slot [i][k] of the masses gets 7i + k, so a misplaced row or column shows up as a wrong
    // number; the last slot, [6][6], holds 48.
    for (int i = 0; i < 49; ++i) putF(o, float(i));
    for (const RawVertex &v : verts) {
        for (uint16_t q : v.q) put16(o, q);
        for (int8_t n : v.n) o.push_back(uint8_t(n));
        o.push_back(0);
        for (uint16_t c : v.rgb) put16(o, c);
        o.push_back(v.cls);
        o.push_back(v.sky);
        put16(o, v.u);
        put16(o, v.v);
    }
    for (uint16_t i : indices) put16(o, i);
    return o;
}

// A leaf vertex `distance` metres east of the axis.
RawVertex leafAt(float distance) {
    RawVertex v;
    // Inverts the decoder's scaling: 1 m becomes 13 / 24 · 65535, rounded to 35498. One step is
    // about 0.00037 m, so rounding is off by at most half of that, which the 2e-4 tolerances below
    // allow. The distance has to lie within -12 to 12 to fit 16 bits.
    v.q[0] = uint16_t(std::lround((distance + 12) / 24 * 65535));
    v.q[2] = uint16_t(std::lround(0.5 * 65535));
    return v;
}

} // namespace

TEST(TreeAssetRead, EmptyRecordHasNoGeometryAndUnitCrown) {
    const auto bytes = record({}, {});
    // No vertices and no indices leave exactly the fixed part; without leaves the crown radius
    // takes its default of 1.
    ASSERT_EQ(bytes.size(), 244u);
    const auto m = read(bytes, "oak");
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->vertices.empty());
    EXPECT_TRUE(m->indices.empty());
    EXPECT_EQ(m->crownRadius, 1.0f);
    EXPECT_EQ(m->name, "oak");
    EXPECT_EQ(m->height, 10.0f);
    EXPECT_EQ(m->masses[0][0], 0.0f);
    EXPECT_EQ(m->masses[6][6], 48.0f);
}

TEST(TreeAssetRead, RefusesWrongMagicShortHeadersAndTruncatedOrOverclaimingRecords) {
    auto bad = record({}, {});
    bad[3] = '2';
    EXPECT_FALSE(read(bad, "oak"));
    EXPECT_FALSE(read(std::vector<uint8_t> {'V', 'W', 'T'}, "oak"));
    const auto full = record({leafAt(1), leafAt(2)}, {0, 1, 0});
    // One byte short of the 48 the fixed fields need.
    EXPECT_FALSE(read(std::span(full.data(), 47), "oak"));
    // The full record is 244 + 2 · 22 + 3 · 2 = 294 bytes; dropping one cuts the last index in
    // half.
    EXPECT_FALSE(read(std::span(full.data(), full.size() - 1), "oak"));
    EXPECT_FALSE(read(record({}, {}, 0, 6), "oak"));
    // Claims of four billion vertices or indices in a file of a few hundred bytes.
    EXPECT_FALSE(read(record({leafAt(1)}, {}, 0, 7, 0xFFFFFFFFu, 0), "oak"));
    EXPECT_FALSE(read(record({leafAt(1)}, {}, 0, 7, 1, 0xFFFFFFFFu), "oak"));
    auto longer = full;
    // Bytes after the last index are ignored, so the longer record decodes to the same mesh.
    longer.insert(longer.end(), {1, 2, 3, 4, 5});
    const auto m = read(longer, "ash");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->vertices.size(), 2u);
    EXPECT_EQ(m->indices, (std::vector<uint16_t> {0, 1, 0}));
}

TEST(TreeAssetRead, RefusalsSayWhy) {
    const auto why = [](const std::vector<uint8_t> &b) {
        auto r = decode(b, "oak");
        return std::holds_alternative<std::string>(r) ? std::get<std::string>(r) : std::string("decoded");
    };
    EXPECT_EQ(why({'P', 'N', 'G', 0}), "not a tree model record");
    EXPECT_EQ(why({'V', 'W', 'T', '1', 0, 0}), "tree model record is truncated: 6 bytes, its header needs 48");
    EXPECT_EQ(why(record({}, {}, 0, 6)), "tree model record has 6 crown masses, not 7");
    // The need is 244 + 22 · 4294967295 = 94489280734. Summed in 32 bits it would wrap to 222,
    // less than the 266 bytes present, and the record would pass.
    EXPECT_EQ(why(record({leafAt(1)}, {}, 0, 7, 0xFFFFFFFFu, 0)),
              "tree model record is truncated: 4294967295 vertices and 0 indices need 94489280734 bytes, it holds 266");
    EXPECT_EQ(why(record({leafAt(1)}, {0, 0, 0})), "decoded");
}

TEST(TreeAssetRead, CrownRadiusIsTheNinetiethPercentileOfTheLeaves) {
    std::vector<RawVertex> ten;
    // Written farthest first, so the result depends on the decoder sorting the distances.
    for (int d = 10; d >= 1; --d) ten.push_back(leafAt(float(d)));
    RawVertex barkFar = leafAt(4.9f);
    // As bark this vertex must not count. Were it taken as a leaf there would be eleven distances,
    // index 9 would hold 9 m, and the 10 m expectation would fail.
    barkFar.cls = 14;
    ten.push_back(barkFar);
    EXPECT_NEAR(read(record(ten, {}), "oak")->crownRadius, 10.0f, 2e-4f);
    EXPECT_NEAR(read(record({leafAt(0.3f)}, {}), "oak")->crownRadius, 0.5f, 1e-6f);
    EXPECT_NEAR(read(record({leafAt(2.5f)}, {}), "oak")->crownRadius, 2.5f, 2e-4f);
}

TEST(TreeAssetRead, VertexFieldsDecodeAsStored) {
    RawVertex zeroNormal = leafAt(1);
    zeroNormal.n[0] = zeroNormal.n[1] = zeroNormal.n[2] = 0;
    RawVertex bark = leafAt(1);
    bark.cls = 14;
    bark.u = 0x3800; // 0.5
    RawVertex leaf = leafAt(1);
    leaf.u = 0x3800;
    leaf.sky = 255;
    RawVertex halves = leafAt(1);
    halves.rgb[0] = 0x0001; // smallest subnormal
    halves.rgb[1] = 0x7C00; // infinity
    halves.rgb[2] = 0xC000; // -2
    halves.v = 0x7E00;      // NaN
    // The bark code 3000 must reach the class 14 vertex alone: its 0.5 becomes 3000.5, while the
    // leaf with the same stored u keeps 0.5.
    const auto m = read(record({zeroNormal, bark, leaf, halves}, {}, 3000), "oak");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->vertices[0].normal, (Vec3 {0, 1, 0}));
    EXPECT_FLOAT_EQ(m->vertices[1].extra.z, 3000.5f);
    EXPECT_FLOAT_EQ(m->vertices[1].extra.x, 14.0f);
    EXPECT_FLOAT_EQ(m->vertices[2].extra.z, 0.5f);
    EXPECT_FLOAT_EQ(m->vertices[2].extra.x, 15.4f);
    EXPECT_EQ(m->vertices[2].extra.y, 0.0f);
    EXPECT_EQ(m->vertices[3].color.x, std::ldexp(1.0f, -24));
    EXPECT_TRUE(std::isinf(m->vertices[3].color.y));
    EXPECT_EQ(m->vertices[3].color.z, -2.0f);
    EXPECT_TRUE(std::isnan(m->vertices[3].extra.w));
    EXPECT_NEAR(m->vertices[2].position.x, 1.0f, 2e-4f);
    EXPECT_NEAR(m->vertices[2].position.z, 0.0f, 2e-4f);
}

TEST(TreeAssetModels, DirectorySourceLoadsWhatItHoldsInOrder) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "tree-asset-dir";
    // Clears files left by an earlier run that stopped before its own cleanup, since they would
    // change the counts below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto write = [&](const std::string &name, const std::vector<uint8_t> &bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // loadModels opens it.
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    };
    write("oak_1.vwt", record({leafAt(2)}, {}));
    auto only = loadModels(dir.string());
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0].name, "oak");
    write("linden_0.vwt", record({}, {}));
    write("pine_2.vwt", record({}, {}));
    // Has the right magic but only five bytes, so its step is left out without stopping the later
    // ones.
    write("ash_0.vwt", {'V', 'W', 'T', '1', 0});
    auto some = loadModels(dir.string());
    ASSERT_EQ(some.size(), 3u);
    EXPECT_EQ(some[0].name, "linden");
    EXPECT_EQ(some[1].name, "oak");
    EXPECT_EQ(some[2].name, "pine");
    // A directory that does not exist gives an empty list; the built-in records do not step in.
    EXPECT_TRUE(loadModels((dir / "absent").string()).empty());
    std::filesystem::remove_all(dir);
}

TEST(TreeAssetModels, BuiltInRecordsFollowTheSpeciesTable) {
    struct Row {
        const char *name;
        float barkCode, weight, lo, hi;
    };
    const Row rows[10] = {{"linden", 4000, 1.5f, 4.1f, 4.2f}, {"oak", 3000, 1.25f, 4.8f, 4.9f}, {"ash", 4000, 1.05f, 3.4f, 3.6f}, {"fruit", 0, 1.25f, 4.5f, 4.7f}, {"birch", 1000, 0.85f, 2.7f, 3.0f}, {"poplar", 4000, 1.3f, 2.1f, 2.2f}, {"bush", 0, 1.25f, 8.0f, 8.2f}, {"spruce", 2000, 1.4f, 2.2f, 2.4f}, {"fir", 2000, 1.4f, 2.4f, 2.5f}, {"pine", 2000, 1.4f, 3.0f, 3.1f}};
    const auto list = loadModels(std::nullopt);
    ASSERT_EQ(list.size(), 30u);
    for (size_t k = 0; k < 30; ++k) {
        const Row &row = rows[k / 3];
        const Model &m = list[k];
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(k % 3));
        EXPECT_EQ(m.name, row.name);
        EXPECT_EQ(m.height, 10.0f);
        EXPECT_GE(m.crownRadius, row.lo);
        EXPECT_LE(m.crownRadius, row.hi);
        for (const auto &mass : m.masses) {
            EXPECT_EQ(mass[6], row.weight);
            EXPECT_GE(mass[1], 1.4f);
            EXPECT_LE(mass[1], 8.9f);
            EXPECT_LE(std::hypot(mass[0], mass[2]), 6.4f);
            for (int a = 3; a < 6; ++a) {
                EXPECT_GE(mass[a], 0.75f);
                EXPECT_LE(mass[a], 4.0f);
            }
        }
        size_t bark = 0, leaves = 0;
        for (const auto &v : m.vertices) {
            const int cls = int(std::floor(v.extra.x));
            ASSERT_TRUE(cls == 14 || cls == 15);
            if (cls == 14) {
                ++bark;
                // extra.z is the bark code plus the stored u, so this holds u to 0 through 2, with
                // a little room for rounding.
                EXPECT_GE(v.extra.z, row.barkCode);
                EXPECT_LE(v.extra.z, row.barkCode + 2.001f);
            } else {
                ++leaves;
                EXPECT_GE(v.extra.z, 0.0f);
                EXPECT_LE(v.extra.z, 0.5f);
                EXPECT_GE(v.color.y, 0.74f);
                EXPECT_LE(v.color.y, 1.14f);
            }
        }
        EXPECT_GT(bark, 50u);
        EXPECT_GT(leaves, 1000u);
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // The decoder copies indices as stored, so this is where the shipped ones are held to
        // their vertex range.
        for (uint16_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    }
    EXPECT_EQ(builtinRecord(4), builtinRecord(4));
    EXPECT_NE(builtinRecord(3), builtinRecord(4));
}

TEST(TreeAssetPlaced, ByModelKeepsTheBuildOrderOfEqualKeys) {
    std::vector<PlacedTree> trees;
    const float keys[] = {2.5f, 0.1f, 2.5f, 1.0f, 0.1f};
    for (int i = 0; i < 5; ++i) trees.push_back({{float(i), 0, 0, 1}, {1, 0, 1, keys[i]}, 10});
    // x records the build position. The keys sort to 0.1, 0.1, 1.0, 2.5, 2.5, and the ties keep
    // their order, giving 1, 4, 3, 0, 2.
    sortByModel(trees);
    const float wantX[] = {1, 4, 3, 0, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(trees[i].at.x, wantX[i]);
    EXPECT_FALSE(byModel(trees[0], trees[1]));
    EXPECT_TRUE(byModel(trees[1], trees[2]));
    placed().push_back(trees[0]);
    EXPECT_EQ(placed().size(), 1u);
    // The list outlives the test on this thread, so a leftover entry would be seen by later code
    // using it.
    placed().clear();
}
