#include "ShaderDiskCache.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {

namespace {

constexpr const char* cacheFolderName = "mesa_shader_cache";

const char* nonEmpty(const ShaderDiskCache::Lookup& variable, const char* name)
{
    const char* value = variable(name);
    return value && *value ? value : nullptr;
}

// Whether the rider set the driver's switch, whichever way: theirs to keep.
bool switchSet(const ShaderDiskCache::Lookup& variable)
{
    return variable(ShaderDiskCache::disableVariable) != nullptr || variable("MESA_GLSL_CACHE_DISABLE") != nullptr;
}

} // namespace

std::optional<std::filesystem::path> ShaderDiskCache::folder(const Lookup& variable)
{
    for (const char* name : {disableVariable, "MESA_GLSL_CACHE_DISABLE"}) {
        if (const char* value = nonEmpty(variable, name)) {
            const std::string text = value;
            if (text == "1" || text == "true" || text == "y" || text == "yes")
                return std::nullopt;
        }
    }
    // The driver's own order; a variable set but empty leaves it without a cache.
    for (const char* name : {"MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR", "XDG_CACHE_HOME"}) {
        if (const char* value = variable(name))
            return *value ? std::optional(std::filesystem::path(value) / cacheFolderName) : std::nullopt;
    }
    if (const char* home = nonEmpty(variable, "HOME"))
        return std::filesystem::path(home) / ".cache" / cacheFolderName;
    return std::nullopt;
}

bool ShaderDiskCache::holdsIndex(const std::filesystem::path& folder)
{
    // Made one level at a time, private, as the driver makes it.
    std::filesystem::path made;
    for (const auto& part : folder) {
        made /= part;
        if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    std::string name = (folder / ".space-XXXXXX").string();
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return false;
    unlink(name.c_str());
    // Reserved, not sized: a full filesystem refuses it here rather than under a mapping.
    const bool holds = posix_fallocate(fd, 0, off_t(indexBytes)) == 0;
    close(fd);
    return holds;
}

std::vector<std::string> ShaderDiskCache::variablesFor(const Lookup& variable)
{
    if (switchSet(variable))
        return {};
    const auto cache = folder(variable);
    if (!cache || holdsIndex(*cache))
        return {};
    return {std::string(disableVariable) + "=true"};
}

void ShaderDiskCache::apply()
{
    for (const std::string& assignment : variablesFor([](const char* name) { return std::getenv(name); })) {
        const auto equals = assignment.find('=');
        setenv(assignment.substr(0, equals).c_str(), assignment.substr(equals + 1).c_str(), 0);
    }
}

} // namespace tarvik
