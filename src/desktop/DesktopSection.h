#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The top-bar sections of the home page, in the order of the bar.
enum class DesktopSection { library, events, clubs, editor, calendar, history, devices, settings };

inline constexpr std::array<DesktopSection, 8> allDesktopSections {
    DesktopSection::library, DesktopSection::events, DesktopSection::clubs, DesktopSection::editor,
    DesktopSection::calendar, DesktopSection::history, DesktopSection::devices, DesktopSection::settings};

// The raw value ("Library", ...), also the English title.
std::string toString(DesktopSection section);
// Exactly the eight raw values, case-sensitive.
bool parse(std::string_view text, DesktopSection* section);
std::string title(DesktopSection section);
// "library", ...: the screen name reported to usage analytics.
std::string analyticsScreen(DesktopSection section);

// Whether the tab of `item` is lit: its own section, and the library tab while the editor shows.
bool isLit(DesktopSection item, DesktopSection selected);
// Only the library tab shows the draft dot, while the editor holds unsaved changes and neither
// the library nor the editor is selected.
bool showsDraft(DesktopSection item, DesktopSection selected, bool dirty);

} // namespace tarvik
