#pragma once
// GLSL 450 to SPIR-V through shaderc, once per (text, stage, entry). A compile prepends the
// version, the samplerless-texture extension and VW_STAGE_* / VW_ENTRY_<entry> defines and
// appends a main() that calls the entry (and, in a fragment stage that writes `o_color`, encodes
// that colour when specialization constant 19 asks for it). SPIR-V is cached under
// $XDG_CACHE_HOME/tarvik/world/spirv/<sha256>.spv, checked when read (header, length, checksum)
// and written temp-then-rename. Each compile has a shaderc compiler of its own, so compiles run
// side by side; the same text, stage and entry asked for while it compiles shares that compile.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gpu/ShaderCode.h"

namespace vw::gpu {

enum class Stage : uint8_t { Vertex, Fragment };

class ShaderCompiler {
public:
    // On a build worker; a failure ("shader <entry> does not compile: ...") is rethrown by
    // whoever takes the words, pipeline creation included.
    static ShaderCode compileAsync(std::string_view text, Stage stage, std::string_view entry);
    // On the calling thread.
    static std::vector<uint32_t> compile(std::string_view text, Stage stage, std::string_view entry);
    // Compiles (into the cache) on the calling thread, unless the same compile is running already,
    // which it leaves to run, or compiles are held, which leaves it held: it never waits, so a
    // build worker may call it. A failure is not reported here but again where the code is used.
    static void prepare(std::string_view text, Stage stage, std::string_view entry);
    // The text handed to shaderc, for diagnostics and the cache key.
    static std::string wrap(std::string_view text, Stage stage, std::string_view entry);
    // The cache file of a compile (empty without a cache folder).
    static std::string cacheFile(std::string_view text, Stage stage, std::string_view entry);
    // How many compiles shaderc ran in this process (the disk cache serves the others).
    static uint64_t compilesRun();

    // While some Hold lives, compiles asked for whose code is not cached wait, in the order they
    // came, to be handed to the build workers when the last Hold ends; one waited for meanwhile
    // runs on the waiting thread. A CPU device's first frame, drawn with code compiled already,
    // then has the processors to itself rather than sharing them with the compiles of the passes
    // that join after it. Code read from the cache goes ahead of compiles waiting for workers.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
    };
    // The compiles waiting for the holds to end.
    static size_t held();
};

} // namespace vw::gpu
