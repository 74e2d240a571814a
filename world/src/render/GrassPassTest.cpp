/*
 * Tests the grass pass's free functions on small hand-made lists: sorting, batching, the shader
 * text, the card and the culling. None of it needs a device or a GrassPass object. The last test
 * compiles the vertex stage on text joined as GrassPass::create joins it.
 */
#include <gtest/gtest.h>

#include "render/GrassPass.h"

#include "gpu/ShaderCompiler.h"
#include "render/FieldShaders.h"
#include "render/LeafSplice.h"
#include "render/ShaderCompose.h"

namespace vw::grass_instances {
namespace {

// The size goes into at.w, which batches adds to y as the clump's height. Note the order of the
// arguments: z comes before y.
GrassClump at(float x, float z, float y = 0, float size = 1) { return {{x, y, z, size}, {1, 0, 1, 0}, {1, 1, 1, 0}}; }

TEST(GrassPass, ClumpsSortByCellZFirstAndKeepTheirOrderInsideACell) {
    // (x, z) in input order; cells are (floor(z / 16), floor(x / 16)).
    std::vector<GrassClump> in = {at(20, 1), at(3, 17), at(1, 2), at(-1, 2), at(5, 3), at(17, -1)};
    std::vector<GrassClump> out = sortIntoCells(in);
    std::vector<std::pair<float, float>> got;
    for (const auto &c : out) got.push_back({c.at.x, c.at.z});
    // The cells in (z, x) order are (-1, 1), (0, -1), (0, 0) twice, (0, 1) and (1, 0). The two
    // clumps in (0, 0) keep their input order, (1, 2) before (5, 3).
    std::vector<std::pair<float, float>> want = {{17, -1}, {-1, 2}, {1, 2}, {5, 3}, {20, 1}, {3, 17}};
    EXPECT_EQ(got, want);
}

TEST(GrassPass, BatchesFollowTheCellsAndBoundTheirClumps) {
    // x = -1 and x = 1 in the same z cell fall into cells -1 and 0.
    auto sorted = sortIntoCells({at(-1, 4), at(1, 4), at(2, 6, 1, 0.5f), at(30, 4)});
    auto list = batches(sorted);
    // Fatal, since the checks below index three batches.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].first, 0u);
    EXPECT_EQ(list[0].end, 1u);
    EXPECT_EQ(list[1].first, 1u);
    EXPECT_EQ(list[1].end, 3u);
    EXPECT_EQ(list[2].first, 3u);
    EXPECT_EQ(list[2].end, 4u);
    // The middle batch spans x 1..2, z 4..6 and height 0..1.5 (the top of the higher clump).
    EXPECT_FLOAT_EQ(list[1].centre.x, 1.5f);
    EXPECT_FLOAT_EQ(list[1].centre.y, 0.75f);
    EXPECT_FLOAT_EQ(list[1].centre.z, 5.0f);
    // The box measures 1 by 1.5 by 2, so the radius is half of the root of 7.25, plus the half
    // metre of margin: about 1.85.
    EXPECT_FLOAT_EQ(list[1].radius, std::sqrt(1.0f + 2.25f + 4.0f) / 2 + 0.5f);
    EXPECT_TRUE(batches({}).empty());
}

TEST(GrassPass, TextTakesItsDistancesFromTheVegetationScale) {
    struct Case {
        float s;
        const char *want;
    };
    // NEAR_M stands twice in the text to show that each occurrence is replaced, and the foot keeps
    // its value at all three scales.
    for (const Case &c : {Case {1.0f, "near 90.0 grow 45.0 foot 0.0400 again 90.0"},
                          Case {0.5f, "near 45.0 grow 22.5 foot 0.0400 again 45.0"},
                          Case {2.0f, "near 180.0 grow 90.0 foot 0.0400 again 180.0"}})
        EXPECT_EQ(grassText("near NEAR_M grow GROW_M foot FOOT again NEAR_M", c.s), c.want) << c.s;
}

TEST(GrassPass, CardIsTwoCrossedUnitQuads) {
    auto v = card();
    ASSERT_EQ(v.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(v[i].position.z, i < 6 ? 0.0f : 1.0f);
        // uv follows the corner: u = x + 0.5, v = 1 - y.
        EXPECT_EQ(v[i].extra.z, v[i].position.x + 0.5f);
        EXPECT_EQ(v[i].extra.w, 1.0f - v[i].position.y);
        EXPECT_EQ(v[i].normal, (Vec3 {0, 1, 0}));
    }
}

TEST(GrassPass, FramesDrawKeptBatchesJoinedWhereTheyTouch) {
    // A plane with a zero normal gives distance 1 everywhere, so it culls nothing.
    const renderer::Planes open = {Vec4 {0, 0, 0, 1}, Vec4 {0, 0, 0, 1}, Vec4 {0, 0, 0, 1}, Vec4 {0, 0, 0, 1}};
    // Only x ≤ 100 is inside.
    const renderer::Planes west = {Vec4 {-1, 0, 0, 100}, Vec4 {0, 0, 0, 1}, Vec4 {0, 0, 0, 1}, Vec4 {0, 0, 0, 1}};
    // The ranges touch up to 10, then skip to 12, so the last batch stays on its own even when all
    // are kept.
    const std::vector<Batch> list = {{{0, 0, 0}, 2, 0, 3}, {{10, 0, 0}, 2, 3, 5}, {{200, 0, 0}, 2, 5, 9}, {{20, 0, 0}, 2, 9, 10}, {{30, 0, 0}, 2, 12, 14}};
    struct Case {
        const char *name;
        renderer::Planes planes;
        Vec3 camera;
        float nearM;
        std::vector<std::pair<uint32_t, uint32_t>> want;
    };
    // Each batch has radius 2. Reach 13 keeps centres up to 15 m away, so 0 and 10 stay and 20
    // goes; reach 7.9 ends at 9.9 m and loses the one at 10. Culling the batch at 200 splits [0,
    // 10) into [0, 5) and [9, 10).
    const Case cases[] = {
        {"all kept", open, {0, 0, 0}, 1000, {{0, 10}, {12, 14}}},
        {"outside a plane", west, {0, 0, 0}, 1000, {{0, 5}, {9, 10}, {12, 14}}},
        {"too far", open, {0, 0, 0}, 13, {{0, 5}}},
        {"beyond reach plus radius", open, {0, 0, 0}, 7.9f, {{0, 3}}},
    };
    for (const Case &c : cases) {
        std::vector<std::pair<uint32_t, uint32_t>> got;
        for (auto r : visibleRanges(list, c.planes, c.camera, c.nearM)) got.push_back({r.start, r.end});
        EXPECT_EQ(got, c.want) << c.name;
    }
}

TEST(GrassPass, VertexStageCompilesOnTheLeafText) {
    const std::string world = renderer::ShaderCompose::compose(renderer::Module::World);
    // The grass text is appended to the leaf text, so it has to compile against both mask
    // variants.
    for (bool mask : {false, true}) {
        const std::string text =
            leaves::splice(world, false, mask) + "\n" + grassText(renderer::FieldShaders::source("grass"), 1);
        EXPECT_FALSE(gpu::ShaderCompiler::compile(text, gpu::Stage::Vertex, "vs_grass").empty()) << mask;
    }
}

} // namespace
} // namespace vw::grass_instances
