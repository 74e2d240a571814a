#include "render/ShaderCompose.h"

#include "core/base/Fault.h"

extern "C" const char vw_shader_prelude[];
extern "C" const char vw_shader_world[];
extern "C" const char vw_shader_backdrop[];
__asm__(".section .rodata\n"
        ".global vw_shader_prelude\nvw_shader_prelude:\n.incbin \"" VW_SHADERS_DIR "/prelude.glsl\"\n.byte 0\n"
        ".global vw_shader_world\nvw_shader_world:\n.incbin \"" VW_SHADERS_DIR "/world.glsl\"\n.byte 0\n"
        ".global vw_shader_backdrop\nvw_shader_backdrop:\n.incbin \"" VW_SHADERS_DIR "/backdrop.glsl\"\n.byte 0\n"
        ".previous\n");

namespace vw::renderer {

std::string_view ShaderCompose::source(std::string_view name) {
    if (name == "prelude") return vw_shader_prelude;
    if (name == "world") return vw_shader_world;
    if (name == "backdrop") return vw_shader_backdrop;
    VW_FAULT("no shader text named " + std::string(name));
}

void ShaderCompose::replaceOnce(std::string &text, std::string_view from, std::string_view to) {
    size_t at = text.find(from);
    if (at == std::string::npos) VW_FAULT("shader replacement matched nothing: " + std::string(from));
    text.replace(at, from.size(), to);
}

std::string ShaderCompose::compose(Module module, const std::vector<Replacement> &replacements) {
    std::string text(source("prelude"));
    text += "\n";
    text += module == Module::World ? source("world") : source("backdrop");
    for (const auto &r : replacements) replaceOnce(text, r.from, r.to);
    return text;
}

} // namespace vw::renderer
