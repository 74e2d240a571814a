/*
 * Keeps the texts of every settings pane in one switch, from which the other functions read. The
 * two lookups from text back to a pane walk allSettingsPanes and compare with the same texts, so
 * both directions agree.
 */
#include "desktop/SettingsPane.h"

#include "foundation/StringTable.h"

namespace tarvik {

namespace {

struct PaneTexts {
    const char* name;
    const char* raw;
    const char* title;
};

// The friends pane is the one whose name, raw value and title are three different words, so the
// fields cannot stand in for each other.
PaneTexts textsOf(SettingsPane pane)
{
    switch (pane) {
    case SettingsPane::account: return {"account", "Account", "Account"};
    case SettingsPane::zones: return {"zones", "Training zones", "Training zones"};
    case SettingsPane::friends: return {"friends", "Friends & privacy", "Privacy"};
    case SettingsPane::integrations: return {"integrations", "Integrations", "Integrations"};
    case SettingsPane::display: return {"display", "Display", "Display"};
    case SettingsPane::sound: return {"sound", "Sound", "Sound"};
    case SettingsPane::updates: return {"updates", "Updates", "Updates"};
    case SettingsPane::simulation: return {"simulation", "Simulation", "Simulation"};
    case SettingsPane::help: return {"help", "Help", "Help"};
    }
    // Reached only by a value that is none of the enumerators.
    return {"account", "Account", "Account"};
}

} // namespace

std::string rawValue(SettingsPane pane)
{
    return textsOf(pane).raw;
}

std::optional<SettingsPane> settingsPane(std::string_view rawValue)
{
    // A pane left out of allSettingsPanes would not be found here even if it had texts.
    for (const SettingsPane pane : allSettingsPanes)
        if (rawValue == textsOf(pane).raw)
            return pane;
    return std::nullopt;
}

std::string title(SettingsPane pane)
{
    // Only the title is translated; raw values and names stay the same in every language and can
    // be read back.
    return localizedText(textsOf(pane).title);
}

std::string name(SettingsPane pane)
{
    return textsOf(pane).name;
}

std::optional<SettingsPane> settingsPaneNamed(std::string_view name)
{
    for (const SettingsPane pane : allSettingsPanes)
        if (name == textsOf(pane).name)
            return pane;
    return std::nullopt;
}

} // namespace tarvik
