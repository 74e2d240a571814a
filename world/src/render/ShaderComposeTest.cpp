/*
 * Checks the composed shader texts in two ways: by searching for the lines each option should add
 * or remove, and by compiling the result for its entry points. The compile matters because a
 * splice can match its marker and still leave invalid GLSL. The last test covers the replacement
 * helpers alone, on a short string, and needs no shader text.
 */
#include "render/ShaderCompose.h"

#include <gtest/gtest.h>

#include "core/base/Fault.h"
#include "gpu/ShaderCompiler.h"

namespace vw::renderer {
namespace {

bool has(const std::string &text, std::string_view part) { return text.find(part) != std::string::npos; }

TEST(ShaderCompose, SkylineVariantsSpliceWhatTheyShouldAndCompile) {
    struct Case {
        bool dark, field, farField;
        const char *entry;
    };
    // The far field is varied under the light look only; without `field` the flag has no effect,
    // so plain cases leave it false.
    for (const Case c : {Case {false, false, false, "sky"}, Case {false, true, false, "sky"},
                         Case {false, true, true, "sky"}, Case {true, false, false, "sky_dusk"},
                         Case {true, true, false, "sky_dusk"}}) {
        SCOPED_TRACE(std::string(c.entry) + (c.field ? " field" : " plain") + (c.farField ? " far field" : ""));
        const std::string text = ShaderCompose::composeSkyline(c.dark, c.field, c.farField);
        EXPECT_TRUE(has(text, "layout(set = 3, binding = 0) uniform texture2D scene_tex;"));
        EXPECT_FALSE(has(text, "/*SKYLINE*/"));
        if (c.dark) {
            EXPECT_TRUE(has(text, "float far_h = skyline_far(dir);"));
            EXPECT_TRUE(has(text, "float near_h = skyline_near(dir);"));
            // Compared with the flag rather than just expected, so the plain dusk case also proves
            // that the field's condition stays out.
            EXPECT_EQ(has(text, "if (up < 0.6 && skyline_under(dir)) {"), c.field);
        } else {
            EXPECT_TRUE(has(text, "o_color = vec4(skyline_faded(dir, c), 1.0);"));
        }
        if (c.field) {
            EXPECT_TRUE(has(text, c.farField ? "const bool FAR_FIELD = true;" : "const bool FAR_FIELD = false;"));
            EXPECT_TRUE(has(text, "const int FACE_ROWS = 96;"));
            // The shared prefix covers the row, sine, step and face step markers in one search.
            EXPECT_FALSE(has(text, "/*FACE_"));
            // Both sky entry points measure the pixel.
            size_t count = 0;
            for (size_t at = text.find("sky_px = length(fwidth(dir));"); at != std::string::npos;
                 at = text.find("sky_px = length(fwidth(dir));", at + 1))
                ++count;
            EXPECT_EQ(count, 2u);
        } else {
            EXPECT_FALSE(has(text, "sky_px"));
        }
        EXPECT_FALSE(gpu::ShaderCompiler::compile(text, gpu::Stage::Fragment, c.entry).empty());
        // The vertex entry comes from the same text, so the splice must leave it compiling as
        // well.
        EXPECT_FALSE(gpu::ShaderCompiler::compile(text, gpu::Stage::Vertex, "vs").empty());
    }
}

// The field read from its columns: the sky of either look reads them, the column pass works them
// out, and each compiles.
TEST(ShaderCompose, AFieldReadFromItsColumnsCompilesForTheSkyAndForTheColumnPass) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "light");
        const std::string text = ShaderCompose::composeSkyline(dark, true, true, true);
        EXPECT_TRUE(has(text, "#define VW_SKYLINE_COLUMNS 1"));
        EXPECT_FALSE(gpu::ShaderCompiler::compile(text, gpu::Stage::Fragment, dark ? "sky_dusk" : "sky").empty());
        // The same text serves both entries: the sky that reads the columns and the pass that
        // fills them.
        EXPECT_FALSE(gpu::ShaderCompiler::compile(text, gpu::Stage::Fragment, "skyline_columns").empty());
    }
    // Leaves `columns` at its default; the trailing 1 ties the search to the define line, not to a
    // mere mention of the name.
    EXPECT_FALSE(has(ShaderCompose::composeSkyline(false, true, true), "VW_SKYLINE_COLUMNS 1"));
}

TEST(ShaderCompose, AReplacementThatMatchesNothingIsAFault) {
    std::string text = "abc abc";
    EXPECT_THROW(ShaderCompose::replaceOnce(text, "xyz", "1"), InternalFault);
    EXPECT_THROW(ShaderCompose::replaceEvery(text, "xyz", "1"), InternalFault);
    // The failed calls threw before editing, so the text is still "abc abc". Each of the two
    // matches doubles once; searching the inserted text again would never finish.
    ShaderCompose::replaceEvery(text, "abc", "abcabc");
    EXPECT_EQ(text, "abcabc abcabc");
}

} // namespace
} // namespace vw::renderer
