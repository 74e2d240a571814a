#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The panes of the settings section, in the order the settings list shows them.
enum class SettingsPane { account,
                          zones,
                          friends,
                          integrations,
                          display,
                          sound,
                          updates,
                          simulation,
                          help };

inline constexpr std::array<SettingsPane, 9> allSettingsPanes {
    SettingsPane::account, SettingsPane::zones, SettingsPane::friends, SettingsPane::integrations, SettingsPane::display,
    SettingsPane::sound, SettingsPane::updates, SettingsPane::simulation, SettingsPane::help};

// The raw value ("Account", "Friends & privacy", ...).
std::string rawValue(SettingsPane pane);
// Exactly the nine raw values, case-sensitive; none for any other text.
std::optional<SettingsPane> settingsPane(std::string_view rawValue);
// The pane's title in the current language; the friends pane is titled "Privacy".
std::string title(SettingsPane pane);
// The case's own name ("account", "friends", ...), by which the views ask for a pane.
std::string name(SettingsPane pane);
// The pane of a case name; none for any other text.
std::optional<SettingsPane> settingsPaneNamed(std::string_view name);

} // namespace tarvik
