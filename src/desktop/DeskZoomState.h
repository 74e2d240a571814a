#pragma once

#include <map>
#include <optional>
#include <string>

namespace tarvik {

// The interface zoom of one window: the rider's choices per display, the display the window is
// on and the window's size, with the zoom they give. A value, copied freely.
struct DeskZoomState {
    struct Target {
        std::string id;
        double automaticZoom = 1.0;
        friend bool operator==(const Target&, const Target&) = default;
    };
    struct Size {
        double width = 0;
        double height = 0;
        friend bool operator==(const Size&, const Size&) = default;
    };

    // Only displays whose chosen zoom differs from their automatic one.
    std::map<std::string, double> overrides;
    // 0 x 0 until the window is known.
    Size windowSize;
    std::optional<Target> target;
    // Replaces every per-display value when present.
    std::optional<double> forced;

    double level() const;
    double effective() const;
    bool isLimited() const;
    // 3.0 until the window is known, else the window's limit, at most 3.0.
    double largestReachable() const;
    std::optional<double> nextIn() const;
    std::optional<double> nextOut() const;

    // The rider's choice for the current display (none: back to automatic). False, and nothing
    // changes, without a display.
    bool set(std::optional<double> factor);
    void update(const std::optional<Target>& value);

private:
    bool sizeKnown() const { return windowSize.width > 0 && windowSize.height > 0; }
};

} // namespace tarvik
