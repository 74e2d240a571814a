/*
 * Splices the leaf shading into the composed world text, then checks the result both by searching
 * it and by compiling its entries. The searches match shader source character for character, so
 * rewording a line, or writing 0.2 where 0.20 stands, fails a test even if the shader behaves the
 * same. The last test is separate: it feeds single vertices to `hasCarvedBark`.
 */
#include "render/LeafSplice.h"

#include <gtest/gtest.h>

#include "gpu/ShaderCompiler.h"
#include "render/LeafPass.h"
#include "render/ShaderCompose.h"

namespace vw::leaves {
namespace {

bool has(const std::string &text, std::string_view part) { return text.find(part) != std::string::npos; }

TEST(LeafSplice, VariantsCarryTheirThresholdsFadeAndBarkAndCompile) {
    struct Case {
        bool carved, mask;
        const char *cut, *edge;
    };
    const std::string world = renderer::ShaderCompose::compose(renderer::Module::World);
    for (const Case c : {Case {false, false, "0.45", "0.20"}, Case {true, false, "0.45", "0.20"}, Case {false, true, "0.2", "0.1"},
                         Case {true, true, "0.2", "0.1"}}) {
        SCOPED_TRACE(std::string(c.carved ? "carved" : "plain") + (c.mask ? " mask" : " dither"));
        const std::string text = splice(world, c.carved, c.mask);
        EXPECT_TRUE(has(text, std::string("if (texel.a < ") + c.cut + ") discard;"));
        EXPECT_TRUE(has(text, std::string("if (facing < ") + c.edge + ") discard;"));
        EXPECT_EQ(has(text, "vec2 bark_ridges("), c.carved);
        EXPECT_EQ(has(text, "bool carved = st.x > 50.0;"), c.carved);
        // A variant carries exactly one fade, the sample mask or the discard, so these two checks
        // take opposite values.
        EXPECT_EQ(has(text, "gl_SampleMask[0] = int(tree_mask(v_fade_bounce.x));"), c.mask);
        EXPECT_EQ(has(text, "if (!tree_keep(v_fade_bounce.x)) discard;"), !c.mask);
        EXPECT_TRUE(has(text, "return vec4(outc, leaf_alpha);"));
        EXPECT_FALSE(has(text, "/*LEAF_BRANCH*/"));
        EXPECT_FALSE(has(text, "/*LEAF_SWAY*/"));
        // LEAF_CUT arrives inside the branch piece, so its absence shows that the thresholds were
        // filled in, not only that the piece was inserted.
        EXPECT_FALSE(has(text, "LEAF_CUT"));
        // The light call sits ahead of the map-view overlay.
        EXPECT_LT(text.find("c = bark_light("), text.find("    // map views: grade-coloured road"));
        for (const char *entry : {"fs", "fs_dusk"}) EXPECT_FALSE(gpu::ShaderCompiler::compile(text, gpu::Stage::Fragment, entry).empty());
        EXPECT_FALSE(gpu::ShaderCompiler::compile(text, gpu::Stage::Vertex, "vs_packed").empty());
        // `vs_tree` is not part of a splice: its text is appended after one, here for the plain
        // bark with either fade.
        if (!c.carved) {
            const std::string trees = text + "\n" + std::string(treeText());
            EXPECT_FALSE(gpu::ShaderCompiler::compile(trees, gpu::Stage::Vertex, "vs_tree").empty());
        }
    }
}

// The cut alone stands beside the shading's entries with the shading's thresholds, and only where
// a dithered fade (one sample) asks for it. Its coverage comes from the shading's own tap or from
// one of its own (bound only then); the shading cuts again by its alpha unless the cut reads the
// nearer mip level alone.
TEST(LeafSplice, TheCutEntryCarriesTheShadingsThresholdsAndCompiles) {
    const std::string world = renderer::ShaderCompose::compose(renderer::Module::World);
    for (const CutCover cover : {CutCover {}, CutCover {true, false}, CutCover {false, true}, CutCover {true, true}}) {
        SCOPED_TRACE(std::to_string(cover.undecoded) + " " + std::to_string(cover.nearestMip));
        const std::string text = splice(world, false, false, true, cover);
        // Keeps the text from the entry's head onward. If the entry is absent, find gives npos and
        // substr throws, which fails the test before the searches run.
        const std::string cut = text.substr(text.find("void fs_cut() {"));
        EXPECT_TRUE(has(cut, "if (cover < 0.45) discard;"));
        EXPECT_TRUE(has(cut, cover.own() ? "sampler2D(leaf_cover, leaf_cover_sampler)" : "sampler2D(leaf_color, foliage_sampler)"));
        EXPECT_EQ(has(text, "binding = 3) uniform texture2D leaf_cover;"), cover.own());
        // Only the nearest-mip cover takes the shading's own discard out; with {true, false} the
        // cut has its own tap and the discard stays.
        EXPECT_EQ(has(text, "if (texel.a < 0.45) discard;"), !cover.nearestMip);
        EXPECT_TRUE(has(cut, "if (abs(dot(leaf_geo, v)) < 0.20) discard;"));
        EXPECT_TRUE(has(cut, "if (!leaf_covered(v_extra.zw)) discard;"));
        EXPECT_TRUE(has(cut, "if (!tree_keep(v_fade_bounce.x)) discard;"));
        EXPECT_FALSE(gpu::ShaderCompiler::compile(text, gpu::Stage::Fragment, "fs_cut").empty());
        EXPECT_FALSE(gpu::ShaderCompiler::compile(text, gpu::Stage::Fragment, "fs").empty());
    }
    EXPECT_FALSE(has(splice(world, false, false), "fs_cut"));
    // The mask wins over a requested cut: the splice adds `fs_cut` only with `cut` set and `mask`
    // clear.
    EXPECT_FALSE(has(splice(world, false, true, true), "fs_cut"));
    // Without a cut of its own, the shading keeps its tap and its cut.
    for (const auto &[mask, cut] : {std::pair {true, true}, std::pair {false, false}}) {
        const std::string text = splice(world, false, mask, cut, CutCover {true, true});
        // This search also matches `leaf_covered`, so it rules out the cut's coverage test along
        // with the binding.
        EXPECT_FALSE(has(text, "leaf_cover"));
        EXPECT_TRUE(has(text, mask ? "if (texel.a < 0.2) discard;" : "if (texel.a < 0.45) discard;"));
    }
}

TEST(LeafSplice, CarvedBarkNeedsABarkVertexBeyondFiftyAfterThousands) {
    auto vertex = [](float material, float around) {
        mesh::Vertex v {};
        // The material goes in extra.x and the distance around the stem in extra.z, the two values
        // the cases vary.
        v.extra = {material, 0, around, 1};
        return v;
    };
    // The material counts as 14 after rounding: 13.6 and 14.3 pass, 13.4 and 15 do not. Whole
    // thousands are taken off `around` and the rest must exceed 50, so 3120 leaves 120 and is
    // carved, while 1050 leaves exactly 50 and is not.
    struct Case {
        float material, around;
        bool carved;
    } cases[] = {{14, 30, false}, {14.3f, 120, true}, {14, 3120, true}, {14, 1050, false}, {14, 1051, true}, {15, 120, false}, {13.6f, 120, true}, {13.4f, 120, false}};
    for (const auto &c : cases)
        EXPECT_EQ(hasCarvedBark({vertex(c.material, c.around)}), c.carved) << c.material << " " << c.around;
    // No vertices means no carved bark.
    EXPECT_FALSE(hasCarvedBark({}));
}

} // namespace
} // namespace vw::leaves
