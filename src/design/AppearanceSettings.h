#pragma once

#include "foundation/KeyValueStore.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace tarvik {

// The rider's appearance choice: follow the desktop, or always light, or always dark.
enum class AppearanceChoice { system, light, dark };

std::string_view toString(AppearanceChoice choice);
std::optional<AppearanceChoice> parseAppearanceChoice(std::string_view text);

// The desktop's colour-scheme preference as the XDG desktop portal reports it
// (org.freedesktop.appearance color-scheme: 0 no preference, 1 prefer dark, 2 prefer light).
enum class ColorSchemePreference { noPreference = 0, preferDark = 1, preferLight = 2 };

// The portal's value; a value the portal does not define reads as no preference.
ColorSchemePreference colorSchemePreference(std::int64_t portalValue);

// The kit's appearance settings kept in a key-value store: the appearance choice and the
// reduce-motion switch. Missing or unreadable values read as "system" and off.
class AppearanceSettings {
public:
    static constexpr std::string_view choiceKey = "appearance.choice";
    static constexpr std::string_view reduceMotionKey = "appearance.reduceMotion";

    explicit AppearanceSettings(std::shared_ptr<KeyValueStore> store);

    AppearanceChoice choice() const;
    // Throws what the store throws; nothing is kept then.
    void setChoice(AppearanceChoice choice);

    bool reduceMotion() const;
    void setReduceMotion(bool on);

    // Dark when chosen, or when following a desktop that prefers dark.
    static bool isDark(AppearanceChoice choice, ColorSchemePreference desktop);

private:
    std::shared_ptr<KeyValueStore> store;
};

} // namespace tarvik
