#include "design/VelmoraIcon.h"

namespace tarvik {
namespace {

constexpr std::array<std::string_view, velmoraIconCount> rawValues{
    "library", "home", "heart", "heart-fill", "pencil", "calendar", "calendar-plus", "history", "devices",
    "settings", "trainer", "power", "heart-rate", "cadence", "riders", "search", "clear", "filter",
    "download", "plus", "play", "pause", "close", "arrow-right", "arrow-up", "chevron-right",
    "chevron-left", "chevron-down", "check", "retry", "grip", "minus", "skip", "stop", "minimize",
    "speed", "copy", "quit", "trash", "undo", "redo", "share", "battery-low", "user", "sort",
    "mountain", "flag", "key", "repeat", "lock", "clock", "sun", "moon", "map", "box", "alert",
};

} // namespace

const std::array<VelmoraIcon, velmoraIconCount>& allVelmoraIcons()
{
    static const std::array<VelmoraIcon, velmoraIconCount> icons = [] {
        std::array<VelmoraIcon, velmoraIconCount> out{};
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<VelmoraIcon>(i);
        return out;
    }();
    return icons;
}

std::string_view toString(VelmoraIcon icon)
{
    const auto index = static_cast<std::size_t>(icon);
    return index < rawValues.size() ? rawValues[index] : std::string_view();
}

std::optional<VelmoraIcon> parseVelmoraIcon(std::string_view raw)
{
    for (std::size_t i = 0; i < rawValues.size(); ++i) {
        if (rawValues[i] == raw)
            return static_cast<VelmoraIcon>(i);
    }
    return std::nullopt;
}

} // namespace tarvik
