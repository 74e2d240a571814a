#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The software GPU's shader disk cache (Mesa's, in mesa_shader_cache under MESA_SHADER_CACHE_DIR,
// XDG_CACHE_HOME or ~/.cache). The driver sizes its index file without reserving the space and
// writes it through a mapping, so where the filesystem is full the first write ends the process
// with SIGBUS, every start. Before a process draws, the cache folder is asked to hold a file of
// the index's size; where it cannot, that process runs with the driver's disk cache switched off
// (slower first frames, nothing else lost). A rider who set the driver's own variables keeps them.
class ShaderDiskCache {
public:
    // The index the driver maps: a 64-bit size and 65,536 keys of 20 bytes.
    static constexpr std::uint64_t indexBytes = 8 + 65536 * 20;
    static constexpr const char* disableVariable = "MESA_SHADER_CACHE_DISABLE";

    // Reads an environment variable (getenv in the app); null for one that is not set.
    using Lookup = std::function<const char*(const char*)>;

    // The folder the driver keeps its cache in for this environment; none when the environment
    // switches the cache off or names no folder at all.
    static std::optional<std::filesystem::path> folder(const Lookup& variable);
    // Whether `folder` (made as the driver would where it is missing) can hold a file of
    // indexBytes; the file it tries with is gone again.
    static bool holdsIndex(const std::filesystem::path& folder);
    // What a process of this environment needs added so the driver never maps an index it cannot
    // write: "MESA_SHADER_CACHE_DISABLE=true" where the cache folder cannot hold it, else nothing.
    static std::vector<std::string> variablesFor(const Lookup& variable);
    // Sets what variablesFor says in this process's environment, for the devices it makes and
    // the children it starts. Call while the process has one thread.
    static void apply();
};

} // namespace tarvik
