/*
 * Lets an exact, lower-case "on" or "off" overrule the device's answer; an unset variable becomes
 * nullopt and so falls through to cpuScene.
 */
#include "CpuSceneSwitch.h"

#include <cstdlib>

namespace tarvik {

bool CpuSceneSwitch::chosen(bool cpuScene, const std::optional<std::string>& forced)
{
    if (forced && *forced == "on")
        return true;
    if (forced && *forced == "off")
        return false;
    return cpuScene;
}

bool CpuSceneSwitch::chosen(bool cpuScene, const char* variable)
{
    const char* forced = std::getenv(variable);
    return chosen(cpuScene, forced ? std::optional<std::string>(forced) : std::nullopt);
}

} // namespace tarvik
