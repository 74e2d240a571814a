#include "render/LeafSplice.h"

#include "core/base/Fault.h"
#include "render/ShaderCompose.h"

extern "C" const char vw_shader_leaves[];
extern "C" const char vw_shader_trees[];
__asm__(".section .rodata\n"
        ".global vw_shader_leaves\nvw_shader_leaves:\n.incbin \"" VW_SHADERS_DIR "/leaves.glsl\"\n.byte 0\n"
        ".global vw_shader_trees\nvw_shader_trees:\n.incbin \"" VW_SHADERS_DIR "/trees.glsl\"\n.byte 0\n"
        ".previous\n");

namespace vw::leaves {

using renderer::ShaderCompose;

std::string piece(std::string_view name) { return pieceOf(vw_shader_leaves, name); }

std::string pieceOf(std::string_view text, std::string_view name) {
    const std::string head = "//@@ " + std::string(name) + "\n";
    size_t at = text.find(head);
    if (at == std::string_view::npos) VW_FAULT("no shading piece named " + std::string(name));
    at += head.size();
    size_t end = text.find("//@@ ", at);
    if (end == std::string_view::npos) end = text.size();
    std::string out(text.substr(at, end - at));
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

std::string_view treeText() { return vw_shader_trees; }

std::string splice(std::string text, bool carved, bool mask, bool cut, CutCover cover) {
    // The tree light, painted bark and the world's own leaf and bark surfaces.
    std::string trees = piece("functions");
    if (carved) {
        ShaderCompose::replaceOnce(trees, "struct Bark {", piece("ridges") + "\nstruct Bark {");
        ShaderCompose::replaceOnce(trees, piece("stem"), piece("stem carved"));
        ShaderCompose::replaceOnce(trees, piece("albedo"), piece("albedo carved"));
    }
    // The foliage bindings beside the model's; the functions need the world's surface helpers,
    // so they go in ahead of the shading that calls them.
    const std::string model = "    vec4 hide;\n} m;\n";
    const bool cutHere = cut && !mask;
    if (!cutHere) cover = {};
    ShaderCompose::replaceOnce(text, model, model + piece("bindings") + "\n" + (cover.own() ? piece("cover binding") + "\n" : ""));
    const std::string shade = "vec4 shade_any(bool dusk) {";
    ShaderCompose::replaceOnce(text, shade, piece(mask ? "mask" : "keep") + "\n\n" + trees + "\n\n" + shade);
    ShaderCompose::replaceEvery(text, "    vec3 n = normalize(v_normal);", piece("locals"));
    const auto thresholds = [mask](std::string s) {
        ShaderCompose::replaceEvery(s, "LEAF_CUT", mask ? "0.2" : "0.45");
        ShaderCompose::replaceEvery(s, "LEAF_EDGE", mask ? "0.1" : "0.20");
        return s;
    };
    std::string branches = thresholds(piece("branches"));
    // Over a cut of its own the shading covers what the cut laid down, no less.
    if (cover.nearestMip) ShaderCompose::replaceOnce(branches, "        if (texel.a < 0.45) discard;\n", "");
    ShaderCompose::replaceEvery(text, "/*LEAF_BRANCH*/", branches);
    ShaderCompose::replaceEvery(text, "/*LEAF_SWAY*/", piece("sway"));
    // One shading function serves both looks here, so one light call (with the look's flag)
    // stands where the day look's map-view overlay begins.
    const std::string overlay = "    // map views: grade-coloured road and contour lines on the land";
    ShaderCompose::replaceOnce(text, overlay, piece("light") + "\n" + overlay);
    // The low sun's grazing light is for the world's own surfaces: bark, twigs, impostors and
    // maize cards have their own light through the leaves, and would take it twice.
    ShaderCompose::replaceOnce(text, "if (back > 0.05 && baked < 0.99 && roadNear > 0.5) {",
                               "if (back > 0.05 && baked < 0.99 && roadNear > 0.5 && kind < 14) {");
    ShaderCompose::replaceEvery(text, "return vec4(outc, 1.0);", "return vec4(outc, leaf_alpha);");
    // The cut beside the shading's entries, with the same thresholds.
    if (cutHere) {
        const std::string entries = "#if defined(VW_ENTRY_fs)\n";
        std::string cutPiece = thresholds(piece("cut"));
        ShaderCompose::replaceEvery(cutPiece, "LEAF_COVER", cover.own() ? "leaf_cover, leaf_cover_sampler" : "leaf_color, foliage_sampler");
        ShaderCompose::replaceOnce(text, entries, cutPiece + "\n" + entries);
    }
    if (mask) {
        ShaderCompose::replaceOnce(text, "void fs() { o_color = shade_any(false); }",
                                   "void fs() {\n    o_color = shade_any(false);\n    gl_SampleMask[0] = int(tree_mask(v_fade_bounce.x));\n}");
        ShaderCompose::replaceOnce(text, "void fs_dusk() { o_color = shade_any(true); }",
                                   "void fs_dusk() {\n    o_color = shade_any(true);\n    gl_SampleMask[0] = int(tree_mask(v_fade_bounce.x));\n}");
    } else {
        ShaderCompose::replaceOnce(text, "void fs() { o_color = shade_any(false); }",
                                   "void fs() {\n    vec4 leaf_c = shade_any(false);\n    if (!tree_keep(v_fade_bounce.x)) discard;\n    o_color = leaf_c;\n}");
        ShaderCompose::replaceOnce(text, "void fs_dusk() { o_color = shade_any(true); }",
                                   "void fs_dusk() {\n    vec4 leaf_c = shade_any(true);\n    if (!tree_keep(v_fade_bounce.x)) discard;\n    o_color = leaf_c;\n}");
    }
    return text;
}

} // namespace vw::leaves
