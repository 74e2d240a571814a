/*
 * Keeps the appearance choice and the reduce-motion switch as text in a key-value store, and works
 * out whether the result is dark. Reads fall back to a default when the store throws an Error,
 * while writes let it through to the caller.
 */
#include "design/AppearanceSettings.h"

#include "foundation/EnumTable.h"
#include "foundation/Error.h"
#include "foundation/FailureNote.h"

namespace tarvik {

namespace {

// These spellings are what gets stored; changing one makes a choice saved earlier read as system.
constexpr EnumTable<AppearanceChoice, 3> rawValues {{{
    {AppearanceChoice::system, "system"},
    {AppearanceChoice::light, "light"},
    {AppearanceChoice::dark, "dark"},
}}};

} // namespace

std::string_view toString(AppearanceChoice choice)
{
    return rawValues.toString(choice);
}

std::optional<AppearanceChoice> parseAppearanceChoice(std::string_view text)
{
    return rawValues.find(text);
}

ColorSchemePreference colorSchemePreference(std::int64_t portalValue)
{
    switch (portalValue) {
    case 1: return ColorSchemePreference::preferDark;
    case 2: return ColorSchemePreference::preferLight;
    // A value such as 7 lands here, and isDark() then gives light for a rider who follows the
    // desktop.
    default: return ColorSchemePreference::noPreference;
    }
}

AppearanceSettings::AppearanceSettings(std::shared_ptr<KeyValueStore> store) : store(std::move(store)) {}

AppearanceChoice AppearanceSettings::choice() const
{
    try {
        // A missing key skips this branch, while unknown text such as "sepia" becomes system here.
        if (auto text = store->read(choiceKey))
            return parseAppearanceChoice(*text).value_or(AppearanceChoice::system);
    } catch (const Error&) {
        FailureNote::caughtOnce("read the appearance");
        // A settings file that cannot be read leaves the desktop's choice in force.
    }
    return AppearanceChoice::system;
}

void AppearanceSettings::setChoice(AppearanceChoice choice)
{
    store->write(choiceKey, toString(choice));
}

bool AppearanceSettings::reduceMotion() const
{
    try {
        // Only the exact text "true" turns it on; a missing key gives an empty optional, which
        // compares unequal and reads as off.
        return store->read(reduceMotionKey) == std::optional<std::string>("true");
    } catch (const Error&) {
        FailureNote::caughtOnce("read reduce motion");
        return false;
    }
}

void AppearanceSettings::setReduceMotion(bool on)
{
    store->write(reduceMotionKey, on ? "true" : "false");
}

bool AppearanceSettings::isDark(AppearanceChoice choice, ColorSchemePreference desktop)
{
    switch (choice) {
    case AppearanceChoice::light: return false;
    case AppearanceChoice::dark: return true;
    case AppearanceChoice::system: return desktop == ColorSchemePreference::preferDark;
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return false;
}

} // namespace tarvik
