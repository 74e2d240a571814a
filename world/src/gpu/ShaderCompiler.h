#pragma once
// GLSL 450 to SPIR-V through shaderc, once per (text, stage, entry). A compile prepends the
// version, the samplerless-texture extension and VW_STAGE_* / VW_ENTRY_<entry> defines and
// appends a main() that calls the entry. SPIR-V is cached under
// $XDG_CACHE_HOME/tarvik/world/spirv/<sha256>.spv, written temp-then-rename.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vw::gpu {

enum class Stage : uint8_t { Vertex, Fragment };

class ShaderCompiler {
public:
    static std::vector<uint32_t> compile(std::string_view text, Stage stage, std::string_view entry);
    // The text handed to shaderc, for diagnostics and the cache key.
    static std::string wrap(std::string_view text, Stage stage, std::string_view entry);
};

} // namespace vw::gpu
