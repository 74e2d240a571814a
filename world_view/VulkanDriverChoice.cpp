/*
 * Finds out whether loading hardware Vulkan drivers is pointless here, and narrows the loader to
 * one driver if so. The cheap checks of environment and device folder decide whether the device
 * question is asked; its answer passes through selection() into the environment, which the loader
 * reads when an instance is made.
 */
#include "VulkanDriverChoice.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <velmora_world.h>

namespace tarvik {

bool VulkanDriverChoice::riderChose()
{
    constexpr std::array<const char*, 5> chosen {"VK_ICD_FILENAMES", "VK_DRIVER_FILES", "VK_ADD_DRIVER_FILES",
                                                 "VK_LOADER_DRIVERS_SELECT", "VK_LOADER_DRIVERS_DISABLE"};
    // A variable set to an empty string counts as not set.
    for (const char* name : chosen)
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

bool VulkanDriverChoice::hasGpuNodes(const std::string& devices)
{
    namespace fs = std::filesystem;
    auto any = [](const fs::path& folder, std::string_view prefix) {
        std::error_code error; // a folder that is not there holds no node
        // The error-code overloads keep an unreadable folder from throwing: the scan just ends and
        // finds nothing.
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            if (it->path().filename().string().starts_with(prefix))
                return true;
        return false;
    };
    return any(fs::path(devices) / "dri", "renderD") || any(fs::path(devices), "nvidia");
}

bool VulkanDriverChoice::worthAsking() { return !riderChose() && !hasGpuNodes(); }

std::optional<std::string> VulkanDriverChoice::probe()
{
    switch (vw_device_probe()) {
    case VW_DEVICE_LLVMPIPE:
        return std::string("llvmpipe");
    case VW_DEVICE_OTHER:
        return std::string("other");
    default:
        return std::nullopt;
    }
}

std::optional<std::string> VulkanDriverChoice::selection(const std::optional<std::string>& answer, bool chosenByRider)
{
    // An empty answer compares unequal to the text, so no device gives no selection, just as
    // "other" does.
    if (chosenByRider || answer != "llvmpipe")
        return std::nullopt;
    // The loader matches the pattern against its drivers' manifest files: Mesa's CPU driver's is
    // lvp_icd.<architecture>.json.
    return std::string("*lvp*");
}

void VulkanDriverChoice::apply(const std::optional<std::string>& answer)
{
    if (const auto drivers = selection(answer, riderChose()))
        setenv("VK_LOADER_DRIVERS_SELECT", drivers->c_str(), 0);
}

} // namespace tarvik
