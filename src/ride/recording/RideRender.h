#pragma once

#include "foundation/JsonFwd.h"

#include <map>
#include <optional>
#include <string>

namespace tarvik {

// Render statistics of one ride over the 3D world; every field optional.
struct RideRender {
    std::optional<double> fpsMedian;
    std::optional<double> fpsP95;
    std::optional<double> fpsP99;
    std::optional<double> droppedFramePct;
    std::optional<std::string> gpu;        // at most 128 characters
    std::optional<std::string> resolution; // "3024x1890"
    std::optional<int> displayHz;          // at most 1000
    std::optional<double> renderScale;     // 0 to 10
    std::optional<double> gpuFrameMs;
    std::optional<std::string> appVersion; // at most 128 characters

    Json toJson() const;
    static RideRender fromJson(const Json& j);

    // The history column: the JSON text, none for none.
    static std::optional<std::string> column(const std::optional<RideRender>& render);
    // None for none and for text that does not decode.
    static std::optional<RideRender> decode(const std::optional<std::string>& column);
    // The upload form: present fields only, texts only when not empty and cut to 128 characters.
    Json payload() const;

    bool operator==(const RideRender&) const = default;
};

} // namespace tarvik
