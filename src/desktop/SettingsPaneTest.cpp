// The settings panes: their order, raw values, titles and the names the views ask for them by.

#include "desktop/SettingsPane.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik {
namespace {

// Goes through the panes in list order and checks each text in both directions, from the pane and
// back to it.
TEST(SettingsPaneTest, PanesListInOrderWithTheirRawValuesAndTitles)
{
    struct Case {
        SettingsPane pane;
        const char* name;
        const char* raw;
        const char* title;
    };
    const std::vector<Case> cases {
        {SettingsPane::account, "account", "Account", "Account"},
        {SettingsPane::zones, "zones", "Training zones", "Training zones"},
        {SettingsPane::friends, "friends", "Friends & privacy", "Privacy"},
        {SettingsPane::integrations, "integrations", "Integrations", "Integrations"},
        {SettingsPane::display, "display", "Display", "Display"},
        {SettingsPane::sound, "sound", "Sound", "Sound"},
        {SettingsPane::updates, "updates", "Updates", "Updates"},
        {SettingsPane::simulation, "simulation", "Simulation", "Simulation"},
        {SettingsPane::help, "help", "Help", "Help"},
    };
    // Stops the test on a different count, since the loop indexes both lists with the same i.
    ASSERT_EQ(allSettingsPanes.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Names the pane in the message of any check that fails in this pass.
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(allSettingsPanes[i], c.pane);
        EXPECT_EQ(rawValue(c.pane), c.raw);
        EXPECT_EQ(title(c.pane), c.title);
        EXPECT_EQ(name(c.pane), c.name);
        EXPECT_EQ(settingsPane(c.raw), c.pane);
        EXPECT_EQ(settingsPaneNamed(c.name), c.pane);
    }
}

TEST(SettingsPaneTest, OnlyExactRawValuesAndNamesMakeAPane)
{
    // These are near misses: a case name, the friends pane's title, a changed capital, a trailing
    // blank and a shortened text.
    for (const char* text : {"", "account", "Privacy", "friends & privacy", "Friends & privacy ", "Friends"})
        EXPECT_EQ(settingsPane(text), std::nullopt) << text;
    // The same for names, where a raw value or a lower-case title must not pass for one.
    for (const char* text : {"", "Account", "Friends & privacy", "privacy", "updates "})
        EXPECT_EQ(settingsPaneNamed(text), std::nullopt) << text;
}

} // namespace
} // namespace tarvik
