#pragma once

#include <optional>
#include <string>

namespace tarvik {

// One reading of the climb widget or toast: value, unit and the symbol before it on the widget.
struct DeskClimbReading {
    enum class Icon { toTop, climbLeft, timeOnClimb };

    std::string value;
    std::string unit;
    std::optional<Icon> icon;

    friend bool operator==(const DeskClimbReading&, const DeskClimbReading&) = default;
};

} // namespace tarvik
