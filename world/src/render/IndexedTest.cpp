#include <gtest/gtest.h>

#include "render/Indexed.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace vw::renderer {
namespace {

// A view straight down -z from the origin: the frustum of a 90° camera, planes through the eye.
Planes lookingDownZ() {
    return {Vec4 {1, 0, -1, 0}, Vec4 {-1, 0, -1, 0}, Vec4 {0, 1, -1, 0}, Vec4 {0, -1, -1, 0}};
}

PartChunk chunk(uint32_t first, uint32_t count, Vec3 min, Vec3 max, uint32_t kinds = 1) {
    PartChunk c;
    c.firstIndex = first;
    c.indexCount = count;
    c.min = min;
    c.max = max;
    c.kinds = kinds;
    return c;
}

TEST(Visibility, AdjacentVisibleChunksBecomeOneRangeAndAStraddlingChunkIsVisible) {
    const Planes planes = lookingDownZ();
    std::vector<PartChunk> chunks = {
        chunk(0, 30, {-1, -1, -11}, {1, 1, -9}),  // ahead
        chunk(30, 30, {9, -1, -11}, {12, 1, -9}), // straddles the right plane
        chunk(60, 30, {-1, -1, 5}, {1, 1, 8}),    // behind the eye
        chunk(90, 6, {-1, -1, -21}, {1, 1, -19}), // ahead again
    };
    auto ranges = visibleIn(chunks, planes);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].start, 0u);
    EXPECT_EQ(ranges[0].end, 60u);
    EXPECT_EQ(ranges[1].start, 90u);
    EXPECT_EQ(ranges[1].end, 96u);
}

TEST(Visibility, RunsMergeOnlyChunksOfTheSameKinds) {
    const Planes planes = lookingDownZ();
    const Vec3 lo {-1, -1, -11}, hi {1, 1, -9};
    std::vector<PartChunk> chunks = {chunk(0, 3, lo, hi, 1), chunk(3, 3, lo, hi, 1), chunk(6, 3, lo, hi, 4 | 16),
                                     chunk(9, 3, lo, hi, 1), chunk(12, 3, {-1, -1, 5}, {1, 1, 8}, 1),
                                     chunk(15, 3, lo, hi, 1)};
    auto runs = visibleRuns(chunks, planes);
    ASSERT_EQ(runs.size(), 4u);
    const uint32_t expected[][3] = {{0, 6, 1}, {6, 9, 20}, {9, 12, 1}, {15, 18, 1}};
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].range.start, expected[i][0]) << i;
        EXPECT_EQ(runs[i].range.end, expected[i][1]) << i;
        EXPECT_EQ(runs[i].kinds, expected[i][2]) << i;
    }
}

TEST(Visibility, SurfaceKindsMapToTheirShadingBits) {
    const struct {
        float extraX;
        uint32_t bit;
    } cases[] = {{0.0f, 1}, {0.25f, 1}, {1.0f, 2}, {2.0f, 4}, {3.0f, 8}, {4.0f, 16}, {5.0f, 32}, {6.0f, 64}, {10.2f, 64}, {11.0f, 128}, {13.2f, kCutLeafKind}, {14.2f, kBarkKind}, {15.38f, kTwigKind}, {16.0f, 128}, {17.0f, 128}, {18.3f, kImpostorKind}, {-1.0f, 128}};
    for (const auto &c : cases) EXPECT_EQ(surfaceKindBit(c.extraX), c.bit) << c.extraX;
}

TEST(Visibility, APipelineOfOneKindKnowsItAndOneOfSeveralReadsItPerFragment) {
    const struct {
        uint32_t kinds;
        int32_t kind;
    } cases[] = {{1, 0},
                 {1 | kCoveredGround | kFarCrowns, 0},
                 {1 | kFarLand | kFarCrowns, 0},
                 {2, 1},
                 {4, 2},
                 {8, 3},
                 {16, 4},
                 {32, 5},
                 {kCutLeafKind, 13},
                 {kBarkKind, 14},
                 {kTwigKind, 15},
                 {kImpostorKind, 18},
                 {64 | 1u << 15, 6}, // a building of one kind
                 {64 | 1u << 19, 10},
                 {64 | 1u << 16 | 1u << 17, -1}, // one of several
                 {64, -1},                       // buildings of no kind named
                 {128, -1},                      // so is anything else
                 {1 | 4, -1},
                 {kBarkKind | kTwigKind, -1},
                 {kCoveredGround, -1},
                 {0, -1}};
    for (const auto &c : cases) EXPECT_EQ(singleSurfaceKind(c.kinds), c.kind) << c.kinds;
}

TEST(Visibility, GroundMarksTheCoverCrownsAndFarLandItsShadingCanReachAndBuildingsTheirKind) {
    const struct {
        float extraX, extraW;
        uint32_t bits;
    } cases[] = {{0, 0, 1},
                 {0, 0.14f, 1},
                 {0, 0.15f, 1 | kCoveredGround},
                 {0, 0.25f, 1 | kCoveredGround},
                 {0, 3, 1 | kCoveredGround},
                 {0, -0.5f, 1},
                 {0, -1, 1 | kFarLand}, // far ground, unfaded
                 {0, -2, 1 | kFarLand}, // far ground, faded out
                 {0, -2.5f, 1 | kFarLand},
                 {0, -3, 1 | kFarLand | kFarCrowns}, // a far lid, building or road
                 {2, 0.25f, 4},
                 {2, -3, 4},
                 {6, -3, 64 | 1u << 15}, // a far building
                 {7, 0, 64 | 1u << 16},
                 {10, 0, 64 | 1u << 19}};
    for (const auto &c : cases) EXPECT_EQ(surfaceBits(c.extraX, c.extraW), c.bits) << c.extraX << " " << c.extraW;
    struct V {
        Vec4 extra;
    };
    const std::vector<V> vertices = {{{0, 0, 0, 0}}, {{2, 0, 0, 0.25f}}, {{0, 0, 0, 0.25f}}};
    EXPECT_EQ(surfaceKindsOf(vertices), 1u | 4u | kCoveredGround);
}

TEST(Visibility, APairOfDetailLevelsShowsExactlyOneByTheEyesDistanceToTheirBox) {
    const Planes planes = lookingDownZ();
    // A near chunk and its far partner over one box from 100 to 110 m ahead, and a road chunk.
    const Vec3 lo {-1, -1, -110}, hi {1, 1, -100};
    std::vector<PartChunk> chunks = {chunk(0, 30, lo, hi), chunk(30, 6, lo, hi), chunk(36, 3, lo, hi, 4)};
    chunks[0].detail = mesh::kNearDetail;
    chunks[1].detail = mesh::kFarDetail;
    const struct {
        std::optional<float> switchM;
        Vec3 eye;
        uint32_t first, end; // of the ground's run
    } cases[] = {
        {std::nullopt, {0, 0, 0}, 0, 30}, // no switch: the full mesh at any distance
        {150.0f, {0, 0, 0}, 0, 30},       // 100 m off, switching at 150: near
        {99.0f, {0, 0, 0}, 30, 36},       // switching at 99: far
        {100.5f, {0, 0, 0}, 0, 30},       // the box's nearest face counts, not its centre
        {50.0f, {0, 0, -105}, 0, 30},     // the eye inside the box's span: near
        {50.0f, {0, 80, -105}, 30, 36},   // high above it: far
    };
    for (const auto &c : cases) {
        const DetailSwitch sw {c.eye, c.switchM.value_or(0)};
        const auto runs = visibleRuns(chunks, planes, nullptr, c.switchM ? &sw : nullptr);
        ASSERT_EQ(runs.size(), 2u) << c.eye.z << " " << c.eye.y;
        EXPECT_EQ(runs[0].range.start, c.first) << c.switchM.value_or(-1);
        EXPECT_EQ(runs[0].range.end, c.end) << c.switchM.value_or(-1);
        EXPECT_EQ(runs[1].range.start, 36u); // what has no levels always shows
    }
}

// A CPU device's coarse ground: its curtain below the full level's depth shows with its tile's far
// level only where the far land is drawn (not in the map views), and a piece of furniture shows
// while it stands a pixel tall, its box's height times the picture's pixels a metre at a metre.
TEST(Visibility, AFarCurtainNeedsTheFarLandAndFurnitureShowsWhileAPixelTall) {
    const Planes planes = lookingDownZ();
    const Vec3 lo {-1, 0, -210}, hi {1, 2, -200}; // 2 m tall, 200 m ahead
    std::vector<PartChunk> chunks = {chunk(0, 30, lo, hi), chunk(30, 6, lo, hi)};
    const struct {
        const char *what;
        uint32_t detail;
        float switchM, pixelsPerMetre;
        bool farLand, shown;
    } cases[] = {
        {"curtain beyond the switch", mesh::kFarCurtain, 150, 1000, true, true},
        {"curtain within the switch", mesh::kFarCurtain, 250, 1000, true, false},
        {"curtain in a map view", mesh::kFarCurtain, 150, 1000, false, false},
        {"furniture 4 pixels tall", mesh::kPixelTall, 150, 400, true, true},
        {"furniture under a pixel tall", mesh::kPixelTall, 150, 90, true, false},
        {"furniture a pixel tall from its box's nearest face", mesh::kPixelTall, 150, 100.5f, true, true},
        {"furniture a pixel tall within the ground's switch too", mesh::kPixelTall, 250, 90, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        chunks[0].detail = c.detail;
        DetailSwitch sw {{0, 1, 0}, c.switchM};
        sw.farLand = c.farLand;
        sw.pixelsPerMetre = c.pixelsPerMetre;
        const auto runs = visibleRuns(chunks, planes, nullptr, &sw);
        ASSERT_EQ(runs.size(), 1u); // what has no levels always shows
        EXPECT_EQ(runs[0].range.start, c.shown ? 0u : 30u);
    }
    // Without a switch (a real GPU's ground), furniture shows; a curtain only comes with a coarse
    // level, which shows only with a switch.
    chunks[0].detail = mesh::kPixelTall;
    EXPECT_EQ(visibleRuns(chunks, planes, nullptr, nullptr)[0].range.start, 0u);
}

// The ground's switch comes nearer as the frame is drawn smaller: the pair 120 m off shows its far
// level at the governor's floor where a full-size frame shows the full mesh.
TEST(Visibility, TheGroundsSwitchComesNearerWithTheRenderScale) {
    const struct {
        float scale, metres;
    } distances[] = {{1, 300}, {0.5f, 150}, {0.35f, 105}, {0.1f, 75}, {1.5f, 300}, {NAN, 300}, {INFINITY, 300}};
    for (const auto &d : distances) EXPECT_FLOAT_EQ(groundDetailFrom(300, d.scale), d.metres) << d.scale;
    EXPECT_GT(groundDetailFrom(3.4028235e38f, 0.35f), 1e30f); // a real GPU's ground stays whole

    const Planes planes = lookingDownZ();
    const Vec3 lo {-1, -1, -130}, hi {1, 1, -120};
    std::vector<PartChunk> chunks = {chunk(0, 30, lo, hi), chunk(30, 6, lo, hi)};
    chunks[0].detail = mesh::kNearDetail;
    chunks[1].detail = mesh::kFarDetail;
    for (const auto &[scale, first] : {std::pair {1.0f, 0u}, std::pair {0.35f, 30u}}) {
        const DetailSwitch sw {{0, 0, 0}, groundDetailFrom(300, scale)};
        const auto runs = visibleRuns(chunks, planes, nullptr, &sw);
        ASSERT_EQ(runs.size(), 1u) << scale;
        EXPECT_EQ(runs[0].range.start, first) << scale;
    }
}

// A sign's letters and their plain level switch where the letters grow too small to read, and one
// of them stands at any distance, as the plate they are written on does, beyond the ground's full
// mesh too.
TEST(Visibility, AFineDetailPairShowsOneLevelByTheReadableDistanceAtAnyDistance) {
    const Planes planes = lookingDownZ();
    const Vec3 lo {-1, 1, -41}, hi {1, 2, -40};
    std::vector<PartChunk> chunks = {chunk(0, 300, lo, hi), chunk(300, 6, lo, hi)};
    chunks[0].detail = mesh::kFineDetail;
    chunks[1].detail = mesh::kPlainDetail;
    constexpr float all = 3.4028235e38f;
    const struct {
        const char *what;
        bool switched;
        float groundM, fineM;
        std::optional<uint32_t> shown; // the first index of the level shown
    } cases[] = {
        {"no switch", false, 0, 0, 0u},
        {"a real GPU's: letters at any distance", true, all, all, 0u},
        {"within the readable distance", true, 300, 45, 0u},
        {"beyond it", true, 300, 39, 300u},
        {"beyond it, with the ground whole everywhere", true, all, 39, 300u},
        {"beyond the ground's full mesh", true, 39.5f, 10, 300u},
        {"beyond the ground's full mesh, letters readable", true, 39.5f, 45, 0u},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DetailSwitch sw {{0, 1.5f, 0}, c.groundM};
        sw.fineDistance = c.fineM;
        const auto runs = visibleRuns(chunks, planes, nullptr, c.switched ? &sw : nullptr);
        if (!c.shown) {
            EXPECT_TRUE(runs.empty());
            continue;
        }
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].range.start, *c.shown);
        EXPECT_EQ(runs[0].range.end, *c.shown == 0 ? 300u : 306u);
    }
}

} // namespace
} // namespace vw::renderer

namespace vw::renderer {
namespace {

// A chase view: the eye 2 m up, looking down the road (-z) at 60° with a wide frame.
TEST(Visibility, WhatLiesWhollyBehindTheEyeIsLeftOutThoughItMeetsEverySidePlane) {
    const Planes planes = frustumPlanes(perspectiveReversedInfinite(1.05f, 16.0f / 9.0f) * lookAt({0, 2, 0}, {0, 1.2f, -10}));
    Planes sides = planes;
    sides[4] = {};
    const struct {
        const char *what;
        Vec3 min, max;
        bool shown;
    } cases[] = {
        {"the road ahead", {-4, 0, -60}, {4, 0.2f, -20}, true},
        {"ground under and around the eye", {-30, -1, -30}, {30, 0.5f, 30}, true},
        // Wide and tall boxes close behind the eye, as a tile of ground and houses makes there.
        {"the ground and houses of a tile behind the eye", {-40, -1, 1}, {40, 9, 40}, false},
        {"a row of houses just behind the eye", {-30, -2, 0.5f}, {30, 12, 6}, false},
        {"a house beside the road ahead", {-14, 0, -40}, {-6, 9, -30}, true},
    };
    for (const auto &c : cases) {
        PartChunk box = chunk(0, 3, c.min, c.max);
        EXPECT_EQ(!visibleRuns({box}, planes).empty(), c.shown) << c.what;
        // Each side plane alone keeps what lies behind the eye within its wide wedge.
        if (!c.shown) EXPECT_FALSE(visibleRuns({box}, sides).empty()) << c.what;
    }
}

// A detail level's chunk cut into pieces: each piece is culled by its own box but switches by its
// whole chunk's, which the other level shares, so that exactly one level shows anywhere.
TEST(Visibility, PiecesOfADetailLevelSwitchWhereTheirWholeChunkDoes) {
    const Planes planes = lookingDownZ();
    const Vec3 lo {-50, -1, -160}, hi {50, 1, -60}; // the tile: 60 to 160 m ahead
    std::vector<PartChunk> chunks = {chunk(0, 30, {-50, -1, -70}, {50, 1, -60}), chunk(30, 30, {-50, -1, -160}, {50, 1, -150}),
                                     chunk(60, 6, lo, hi)};
    for (size_t i = 0; i < 2; ++i) {
        chunks[i].detail = mesh::kNearDetail;
        chunks[i].switchMin = lo;
        chunks[i].switchMax = hi;
    }
    chunks[2].detail = mesh::kFarDetail;
    const struct {
        float switchM;
        std::vector<Range> shown;
    } cases[] = {
        {100, {{0, 60}}}, // the tile's nearest edge within reach: both near pieces, though one lies 150 m off
        {55, {{60, 66}}}, // out of reach: the far level alone, though one near piece lies 60 m off
    };
    for (const auto &c : cases) {
        const DetailSwitch sw {{0, 0, 0}, c.switchM};
        std::vector<Range> shown;
        for (const auto &run : visibleRuns(chunks, planes, nullptr, &sw)) shown.push_back(run.range);
        ASSERT_EQ(shown.size(), c.shown.size()) << c.switchM;
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].start, c.shown[i].start) << c.switchM;
            EXPECT_EQ(shown[i].end, c.shown[i].end) << c.switchM;
        }
    }
}

TEST(Visibility, FarLandBeyondTheCutBoxShowsOnlyWithoutASkyline) {
    const Planes planes = lookingDownZ();
    const Vec3 lo {-1, -1, -110}, hi {1, 1, -100};
    std::vector<PartChunk> chunks = {chunk(0, 30, lo, hi), chunk(30, 6, lo, hi)};
    chunks[1].detail = mesh::kBeyondCut;
    for (const bool skyline : {false, true}) {
        // Near or far from the eye alike.
        for (const float switchM : {0.0f, 1000.0f}) {
            DetailSwitch sw {{0, 0, 0}, switchM};
            sw.beyondCut = !skyline;
            const auto runs = visibleRuns(chunks, planes, nullptr, &sw);
            ASSERT_EQ(runs.size(), 1u);
            EXPECT_EQ(runs[0].range.end, skyline ? 30u : 36u) << skyline << " " << switchM;
        }
    }
    // Without a switch everything shows.
    EXPECT_EQ(visibleRuns(chunks, planes).at(0).range.end, 36u);
}

TEST(Visibility, MapViewsLeaveTheFarLandOut) {
    const Planes planes = lookingDownZ();
    const Vec3 lo {-1, -1, -110}, hi {1, 1, -100};
    // Near ground, far ground, a far lid.
    std::vector<PartChunk> chunks = {chunk(0, 30, lo, hi), chunk(30, 6, lo, hi, 1 | kFarLand),
                                     chunk(36, 3, lo, hi, 1 | kFarLand | kFarCrowns)};
    DetailSwitch sw {{0, 0, 0}, 1000};
    EXPECT_EQ(visibleRuns(chunks, planes, nullptr, &sw).size(), 3u);
    sw.farLand = false;
    const auto runs = visibleRuns(chunks, planes, nullptr, &sw);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].range.end, 30u);
}

TEST(Visibility, TheRiderShadowReachesOnlyChunksUnderItsSquare) {
    // A high sun behind a rider at the origin: a 6 m square seen from 20 m, 45 m deep.
    const Mat4 light = orthographic(-3, 3, -3, 3, 0.1f, 45) * lookAt({0, 19, 6}, {0, 0, 0});
    const struct {
        Vec3 min, max;
        bool reaches;
    } cases[] = {
        {{-1, -0.1f, -1}, {1, 0.1f, 1}, true},           // under the rider
        {{-100, -0.1f, -0.5f}, {100, 0.1f, 0.5f}, true}, // a long strip crossing the square
        {{10, -0.1f, -1}, {20, 0.1f, 1}, false},         // beside it
        {{-1, -0.1f, 40}, {1, 0.1f, 50}, false},         // along the road ahead
        {{-1, -60, -1}, {1, -50, 1}, false},             // beyond the far plane, far below
        {{2.9f, -0.1f, 2.9f}, {4, 0.1f, 4}, true},       // a corner inside the square
    };
    for (const auto &c : cases) {
        PartChunk chunk;
        chunk.min = c.min;
        chunk.max = c.max;
        EXPECT_EQ(shadowReaches(light, chunk), c.reaches) << c.min.x << "," << c.min.z;
    }
}

TEST(Visibility, TheDistantLandNeverTakesTheRiderShadow) {
    const Mat4 light = orthographic(-3, 3, -3, 3, 0.1f, 45) * lookAt({0, 19, 6}, {0, 0, 0});
    const Planes everywhere = {Vec4 {0, 0, 0, 1}, Vec4 {0, 0, 0, 1}, Vec4 {0, 0, 0, 1}, Vec4 {0, 0, 0, 1}};
    // Both boxes cross the shadow's square: the ground's and the far land's wide one around it.
    PartChunk ground, farLand;
    ground.min = {-50, -1, -50};
    ground.max = {50, 1, 50};
    ground.kinds = 1;
    farLand.firstIndex = 3;
    farLand.indexCount = 3;
    farLand.min = {-3000, -200, -3000};
    farLand.max = {3000, 400, 3000};
    farLand.kinds = 1 | kFarLand;
    ground.indexCount = 3;
    const auto runs = visibleRuns({ground, farLand}, everywhere, &light);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].shadowed);
    EXPECT_FALSE(runs[1].shadowed);
}

// A far view alternates kinds run by run: each kind set and shadow flag becomes one group, in the
// order of its first run, with its runs in their order and touching ones joined.
TEST(Visibility, RunsGroupByPipelineInTheOrderTheyFirstCome) {
    struct Case {
        const char *what;
        std::vector<KindRange> in, out;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"alternating kinds", {{{0, 3}, 1}, {{3, 9}, 4}, {{9, 12}, 1}, {{12, 15}, 4}, {{15, 30}, 1}}, {{{0, 3}, 1}, {{9, 12}, 1}, {{15, 30}, 1}, {{3, 9}, 4}, {{12, 15}, 4}}},
        {"touching once regrouped", {{{0, 3}, 2}, {{3, 6}, 1}, {{6, 9}, 2}, {{9, 12}, 2}}, {{{0, 3}, 2}, {{6, 12}, 2}, {{3, 6}, 1}}},
        {"the shadow flag apart", {{{0, 3}, 1, true}, {{3, 6}, 1, false}, {{6, 9}, 1, true}}, {{{0, 3}, 1, true}, {{6, 9}, 1, true}, {{3, 6}, 1, false}}},
        {"gaps kept", {{{0, 3}, 1}, {{6, 9}, 1}}, {{{0, 3}, 1}, {{6, 9}, 1}}},
    };
    for (const auto &c : cases) {
        const std::vector<KindRange> got = groupedByPipeline(c.in);
        ASSERT_EQ(got.size(), c.out.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].range.start, c.out[i].range.start) << c.what << " " << i;
            EXPECT_EQ(got[i].range.end, c.out[i].range.end) << c.what << " " << i;
            EXPECT_EQ(got[i].kinds, c.out[i].kinds) << c.what << " " << i;
            EXPECT_EQ(got[i].shadowed, c.out[i].shadowed) << c.what << " " << i;
        }
        // Every index of the input is drawn once.
        uint64_t in = 0, out = 0;
        for (const auto &r : c.in) in += r.range.end - r.range.start;
        for (const auto &r : got) out += r.range.end - r.range.start;
        EXPECT_EQ(in, out) << c.what;
    }
}

// A box's band from the eye: 0 within 24 m, then one more for each doubling of the distance.
TEST(Visibility, DistanceBandsDoubleFromTheNearBand) {
    const struct {
        float z;
        uint8_t band;
    } cases[] = {{0, 0}, {23.9f, 0}, {24, 1}, {47.9f, 1}, {48, 2}, {100, 3}, {3000, 7}, {1e30f, 15}};
    for (const auto &c : cases) EXPECT_EQ(distanceBand({0, 0, 0}, {-1, -1, -c.z - 5}, {1, 1, -c.z}), c.band) << c.z;
    EXPECT_EQ(distanceBand({0, 0, 0}, {-5, -5, -5}, {5, 5, 5}), 0) << "the eye inside the box";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(distanceBand({0, 0, 0}, {nan, nan, nan}, {nan, nan, nan}), 0) << "a box of no number";
}

// A far view's chunks in their grid order (far rows first): the surface is drawn near to far, band by
// band, each band's pipelines in the order they first came in the whole list, so a chunk split by kinds
// keeps its kinds' order; runs join only within a band.
TEST(Visibility, TheSurfaceIsDrawnNearToFarBandByBand) {
    const Planes planes = lookingDownZ();
    auto row = [](float z) { return std::pair<Vec3, Vec3> {{-2, -1, -z - 4}, {2, 1, -z}}; };
    const auto [far1, far2] = row(200);
    const auto [mid1, mid2] = row(60);
    const auto [near1, near2] = row(5);
    std::vector<PartChunk> chunks = {chunk(0, 3, far1, far2, 1), chunk(3, 3, far1, far2, 4), chunk(6, 3, mid1, mid2, 1),
                                     chunk(9, 3, mid1, mid2, 4), chunk(12, 3, near1, near2, 1), chunk(15, 3, near1, near2, 4),
                                     chunk(18, 3, near1, near2, 1)};
    DetailSwitch sw;
    sw.eye = {0, 0, 0};
    const auto banded = groupedByPipeline(visibleRuns(chunks, planes, nullptr, &sw, true));
    const uint32_t expected[][3] = {{12, 15, 1}, {18, 21, 1}, {15, 18, 4}, {6, 9, 1}, {9, 12, 4}, {0, 3, 1}, {3, 6, 4}};
    ASSERT_EQ(banded.size(), std::size(expected));
    for (size_t i = 0; i < banded.size(); ++i) {
        EXPECT_EQ(banded[i].range.start, expected[i][0]) << i;
        EXPECT_EQ(banded[i].range.end, expected[i][1]) << i;
        EXPECT_EQ(banded[i].kinds, expected[i][2]) << i;
        if (i > 0) {
            EXPECT_LE(banded[i - 1].band, banded[i].band) << i;
        }
    }
    // Without bands (the other passes' lists) the grid order stays.
    const auto plain = groupedByPipeline(visibleRuns(chunks, planes, nullptr, &sw));
    ASSERT_EQ(plain.size(), 7u);
    EXPECT_EQ(plain[0].range.start, 0u);
    for (const auto &r : plain) EXPECT_EQ(r.band, 0);
}

// The ground's parts come before the road's: drawn part after part, the road under the rider was
// shaded over ground that every band of the parts before had shaded first.
TEST(Visibility, TheSurfaceOfSeveralPartsIsDrawnBandByBandAcrossThemTheRoadFirstInEach) {
    auto run = [](uint32_t start, uint32_t kinds, uint8_t band, bool shadowed = false) {
        return KindRange {{start, start + 3}, kinds, shadowed, band};
    };
    const std::vector<std::vector<KindRange>> visible = {
        {run(0, 1, 0, true), run(3, 1, 0), run(6, 64, 0), run(9, 1, 2)},     // ground and houses
        {},                                                                  // nothing in sight
        {run(0, 4, 0), run(3, 1, 0), run(6, 4, 1), run(9, 1 | kFarLand, 3)}, // road, verge, far land
    };
    const struct {
        size_t part;
        uint32_t start;
    } expected[] = {
        {2, 0}, // band 0: the road first,
        {0, 0}, // then the sets in the order they first come, part by part
        {0, 3},
        {2, 3},
        {0, 6},
        {2, 6}, // band 1
        {0, 9}, // band 2
        {2, 9}, // band 3
    };
    const std::vector<PartRun> order = surfaceOrder(visible);
    ASSERT_EQ(order.size(), std::size(expected));
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i].part, expected[i].part) << i;
        EXPECT_EQ(order[i].run.range.start, expected[i].start) << i;
        if (i > 0) EXPECT_LE(order[i - 1].run.band, order[i].run.band) << i;
    }
    EXPECT_TRUE(surfaceOrder({{}, {}}).empty());
}

// Chunks split by kinds alternate their sets; laid out by kinds, each set's chunks follow one
// another with their own indices, and neighbouring visible chunks of a set become one run.
TEST(Visibility, APartLaidOutByKindsKeepsEachChunksIndicesAndJoinsItsRuns) {
    std::vector<PartChunk> chunks = {chunk(0, 3, {-1, -1, -5}, {1, 1, -4}, 1), chunk(3, 6, {-1, -1, -5}, {1, 1, -4}, 4),
                                     chunk(9, 3, {-1, -1, -7}, {1, 1, -6}, 1), chunk(12, 3, {-1, -1, -7}, {1, 1, -6}, 4),
                                     chunk(15, 3, {-1, -1, -9}, {1, 1, -8}, 2)};
    std::vector<uint32_t> indices(18);
    for (uint32_t i = 0; i < 18; ++i) indices[i] = 100 + i;
    const auto before = chunks;
    const auto beforeIndices = indices;
    layOutByKinds(chunks, indices);
    ASSERT_EQ(chunks.size(), 5u);
    ASSERT_EQ(indices.size(), 18u);
    const size_t from[] = {0, 2, 1, 3, 4}; // where each laid-out chunk came from
    uint32_t at = 0;
    for (size_t i = 0; i < 5; ++i) {
        const PartChunk &c = chunks[i], &o = before[from[i]];
        EXPECT_EQ(c.kinds, o.kinds) << i;
        EXPECT_EQ(c.firstIndex, at) << i;
        ASSERT_EQ(c.indexCount, o.indexCount) << i;
        for (uint32_t k = 0; k < c.indexCount; ++k) EXPECT_EQ(indices[c.firstIndex + k], beforeIndices[o.firstIndex + k]) << i;
        at += c.indexCount;
    }
    const auto runs = visibleRuns(chunks, lookingDownZ());
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].range.end - runs[0].range.start, 6u);
    EXPECT_EQ(runs[1].range.end - runs[1].range.start, 9u);
    // A chunk beyond its index list is a fault, not a read past it.
    std::vector<PartChunk> bad = {chunk(0, 30, {0, 0, 0}, {1, 1, 1})};
    std::vector<uint32_t> few(3);
    EXPECT_THROW(layOutByKinds(bad, few), std::exception);
}

} // namespace
} // namespace vw::renderer
