/*
 * Builds five GLSL texts into the binary's read-only data at assembly time and hands them out by
 * short name. The assembler block defines the symbols that the extern declarations refer to, so a
 * returned view stays valid for the life of the program.
 */
#include "render/FieldShaders.h"

#include <string>

#include "core/base/Fault.h"

extern "C" const char vw_shader_grass[];
extern "C" const char vw_shader_road[];
extern "C" const char vw_shader_lens[];
extern "C" const char vw_shader_glow[];
extern "C" const char vw_shader_maize_top[];
// The zero byte after each text is needed because source() makes its view from a bare pointer,
// which finds the length by scanning for the terminator.
__asm__(".section .rodata\n"
        ".global vw_shader_grass\nvw_shader_grass:\n.incbin \"" VW_SHADERS_DIR "/grass.glsl\"\n.byte 0\n"
        ".global vw_shader_road\nvw_shader_road:\n.incbin \"" VW_SHADERS_DIR "/road.glsl\"\n.byte 0\n"
        ".global vw_shader_lens\nvw_shader_lens:\n.incbin \"" VW_SHADERS_DIR "/lens.glsl\"\n.byte 0\n"
        ".global vw_shader_glow\nvw_shader_glow:\n.incbin \"" VW_SHADERS_DIR "/glow.glsl\"\n.byte 0\n"
        ".global vw_shader_maize_top\nvw_shader_maize_top:\n.incbin \"" VW_SHADERS_DIR "/maize_top.glsl\"\n.byte 0\n"
        ".previous\n");

namespace vw::renderer {

std::string_view FieldShaders::source(std::string_view name) {
    if (name == "grass") return vw_shader_grass;
    if (name == "road") return vw_shader_road;
    if (name == "lens") return vw_shader_lens;
    if (name == "glow") return vw_shader_glow;
    if (name == "maize_top") return vw_shader_maize_top;
    VW_FAULT("no field shader text named " + std::string(name));
}

} // namespace vw::renderer
