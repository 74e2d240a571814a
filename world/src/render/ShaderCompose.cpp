/*
 * Carries the GLSL texts inside the binary and joins them into complete modules. Both composers
 * start from the prelude, append a scene text and then edit it by exact text matches, so a changed
 * line in a shader file stops composition with a fault instead of silently dropping a feature. The
 * strings matched here must therefore change together with the shader files.
 */
#include "render/ShaderCompose.h"

#include "core/base/Fault.h"
#include "render/FieldShaders.h"

extern "C" const char vw_shader_prelude[];
extern "C" const char vw_shader_world[];
extern "C" const char vw_shader_backdrop[];
extern "C" const char vw_shader_skyline[];
extern "C" const char vw_shader_skyline_field[];
// The included files bring no terminator, so each gets a zero byte: the conversion to string_view
// measures the text up to the first zero. The closing .previous returns the assembler to the
// section the compiler was in.
__asm__(".section .rodata\n"
        ".global vw_shader_prelude\nvw_shader_prelude:\n.incbin \"" VW_SHADERS_DIR "/prelude.glsl\"\n.byte 0\n"
        ".global vw_shader_world\nvw_shader_world:\n.incbin \"" VW_SHADERS_DIR "/world.glsl\"\n.byte 0\n"
        ".global vw_shader_backdrop\nvw_shader_backdrop:\n.incbin \"" VW_SHADERS_DIR "/backdrop.glsl\"\n.byte 0\n"
        ".global vw_shader_skyline\nvw_shader_skyline:\n.incbin \"" VW_SHADERS_DIR "/skyline.glsl\"\n.byte 0\n"
        ".global vw_shader_skyline_field\nvw_shader_skyline_field:\n.incbin \"" VW_SHADERS_DIR "/skyline_field.glsl\"\n.byte 0\n"
        ".previous\n");

namespace vw::renderer {

// The views point at data in the binary, so they stay valid for the whole run.
std::string_view ShaderCompose::source(std::string_view name) {
    if (name == "prelude") return vw_shader_prelude;
    if (name == "world") return vw_shader_world;
    if (name == "backdrop") return vw_shader_backdrop;
    if (name == "skyline") return vw_shader_skyline;
    if (name == "skyline_field") return vw_shader_skyline_field;
    VW_FAULT("no shader text named " + std::string(name));
}

void ShaderCompose::replaceOnce(std::string &text, std::string_view from, std::string_view to) {
    size_t at = text.find(from);
    if (at == std::string::npos) VW_FAULT("shader replacement matched nothing: " + std::string(from));
    text.replace(at, from.size(), to);
}

void ShaderCompose::replaceEvery(std::string &text, std::string_view from, std::string_view to) {
    size_t at = text.find(from);
    if (at == std::string::npos) VW_FAULT("shader replacement matched nothing: " + std::string(from));
    // The search resumes behind the inserted text, so a replacement that contains `from` is not
    // matched again and the loop ends.
    for (; at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

// `farField`, `columns`, `faces`, `nearestFirst` and `faceStep` are read only when `field` is set;
// the plain skyline ignores them.
std::string ShaderCompose::composeSkyline(bool dark, bool field, bool farField, bool columns, bool faces, bool nearestFirst, uint32_t faceStep) {
    std::string text(source("prelude"));
    text += "\n";
    text += source("backdrop");
    // Group 1 belongs to the skyline; the scene moves to group 3.
    replaceOnce(text, "layout(set = 1, binding = 0) uniform texture2D scene_tex;",
                "layout(set = 3, binding = 0) uniform texture2D scene_tex;");
    replaceOnce(text, "layout(set = 1, binding = 1) uniform sampler scene_sampler;",
                "layout(set = 3, binding = 1) uniform sampler scene_sampler;");
    if (dark) {
        replaceOnce(text, "float far_h = 0.012 + 0.085 * ridge(az, 23.0, 3.0) * ridge(az, 7.0, 9.0) + 0.018 * ridge(az, 89.0, 5.0);",
                    "float far_h = skyline_far(dir);");
        replaceOnce(text, "float near_h = 0.008 + 0.06 * ridge(az, 47.0, 11.0) * ridge(az, 11.0, 15.0);",
                    "float near_h = skyline_near(dir);");
        // The light look has no such edit: its field differs from its plain skyline only in the
        // spliced text and the pixel size below.
        if (field) replaceOnce(text, "if (up < 0.13) {", "if (up < 0.6 && skyline_under(dir)) {");
    } else {
        replaceOnce(text, "o_color = vec4(c, 1.0); // end of sky", "o_color = vec4(skyline_faded(dir, c), 1.0);");
    }
    std::string skyline;
    if (field) {
        // The pixel's size in radians, for the field's detail.
        replaceEvery(text, "vec3 dir = view_dir(v_ndc);", "vec3 dir = view_dir(v_ndc); sky_px = length(fwidth(dir));");
        skyline = source("skyline_field");
        if (!farField) replaceOnce(skyline, "const bool FAR_FIELD = true;", "const bool FAR_FIELD = false;");
        // The relief raster's 96 elevation rows, the first row's lower sine and the rows' step.
        replaceOnce(skyline, "/*FACE_ROWS*/0", "96");
        replaceOnce(skyline, "/*FACE_S0*/0.0", "-0.08");
        replaceOnce(skyline, "/*FACE_DS*/1.0", "0.0044");
        // The added ".0" keeps the value a float literal in GLSL: a step of 2 becomes "2.0".
        replaceOnce(skyline, "/*FACE_STEP*/2.0", std::to_string(faceStep) + ".0");
        // The defines go in front of the field's text because the preprocessor reads from top to
        // bottom, and a conditional above its define would not see it.
        if (columns) skyline = "#define VW_SKYLINE_COLUMNS 1\n" + skyline;
        if (faces) skyline = "#define VW_SKYLINE_FACES 1\n" + skyline;
        if (nearestFirst) skyline = "#define VW_SKYLINE_NEAREST_FIRST 1\n" + skyline;
    } else {
        skyline = source("skyline");
    }
    // GLSL wants functions before their use: the skyline goes in ahead of the sky entry points.
    replaceOnce(text, "/*SKYLINE*/", "\n" + skyline + "\n");
    return text;
}

std::string ShaderCompose::compose(Module module, const std::vector<Replacement> &replacements) {
    std::string text(source("prelude"));
    text += "\n";
    text += module == Module::World ? source("world") : source("backdrop");
    if (module == Module::World) replaceOnce(text, "/*ROAD_SURFACE*/", FieldShaders::source("road"));
    // Applied in order, each to the result of the one before, so a later replacement can match
    // text that an earlier one or the road surface brought in.
    for (const auto &r : replacements) replaceOnce(text, r.from, r.to);
    return text;
}

} // namespace vw::renderer
