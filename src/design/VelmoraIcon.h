#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarvik {

// The closed set of desktop pictograms. The raw value is the base name of the icon's SVG file.
enum class VelmoraIcon {
    library,
    home,
    heart,
    heartFill,
    pencil,
    calendar,
    calendarPlus,
    history,
    devices,
    settings,
    trainer,
    power,
    heartRate,
    cadence,
    riders,
    search,
    clear,
    filter,
    download,
    plus,
    play,
    pause,
    close,
    arrowRight,
    arrowUp,
    chevronRight,
    chevronLeft,
    chevronDown,
    check,
    retry,
    grip,
    minus,
    skip,
    stop,
    minimize,
    speed,
    copy,
    quit,
    trash,
    undo,
    redo,
    share,
    batteryLow,
    user,
    sort,
    mountain,
    flag,
    key,
    repeat,
    lock,
    clock,
    sun,
    moon,
    map,
    box,
    alert,
};

inline constexpr std::size_t velmoraIconCount = 56;

// Every icon in declaration order.
const std::array<VelmoraIcon, velmoraIconCount>& allVelmoraIcons();

// The case name, or for two-word cases the two words in lower case joined by a hyphen
// ("heart-fill").
std::string_view toString(VelmoraIcon icon);
// The icon whose raw value is exactly `raw` (case-sensitive); none for any other text.
std::optional<VelmoraIcon> parseVelmoraIcon(std::string_view raw);

} // namespace tarvik
