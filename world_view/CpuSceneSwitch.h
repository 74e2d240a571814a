#pragma once
// The choices the app makes only where its pages are drawn on the CPU, each with an environment
// variable that forces it: "on" or "off", anything else leaves it to the device.

#include <optional>
#include <string>

namespace tarvik {

struct CpuSceneSwitch {
    static bool chosen(bool cpuScene, const std::optional<std::string>& forced);
    // Forced by the environment variable `variable`, if set.
    static bool chosen(bool cpuScene, const char* variable);
};

} // namespace tarvik
