#pragma once

#include "ride/analysis/RidePagePreset.h"
#include "ride/page/RidePageEditor.h"
#include "ride/page/RidePagePresetStore.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The decisions of the ride page bar: its insets for a width, the context menu of a tab, the
// built-in presets the new-preset gallery offers with their widget summaries, and the state of
// the editing row's buttons.
struct RidePageBar {
    struct Inset {
        double leading = 84;
        double trailing = 36;
        bool operator==(const Inset&) const = default;
    };
    static Inset inset(double width, bool hasBack);
    static bool compact(double width) { return width < 1040; }

    struct MenuItem {
        enum class Action { customize, reset, removeTab, deletePreset };
        Action action = Action::customize;
        std::string title;
        bool enabled = true;
        bool destructive = false;
        bool operator==(const MenuItem&) const = default;
    };
    static std::vector<MenuItem> tabMenu(const RidePagePreset& preset, bool changed, bool customizes, std::size_t tabs);

    // The kinds hidden while beta features are off.
    static bool hidden(RideWidgetKind kind, bool beta);
    // The built-in presets that are not tabs and add something visible beyond Summary.
    static std::vector<RidePagePreset> galleryBuiltIns(const RidePagePresetStore::Saved& saved, bool customizes, bool beta);
    // "Time in zone · Peak power · …": the preset's widgets without hero, verdict, climbs, apps
    // and hidden kinds.
    static std::string widgetSummary(const RidePagePreset& preset, bool beta);

    // Done needs a name with more than spaces and tabs.
    static bool nameAccepted(const std::string& name);
    struct Undo {
        std::string title;
        std::optional<std::string> help;
        bool enabled = false;
        bool operator==(const Undo&) const = default;
    };
    static Undo undo(const std::optional<RidePageEditor>& editor);
    // Applies the undo button: the shipped widgets for a built-in layout, else the original.
    static void applyUndo(RidePageEditor& editor);
};

} // namespace tarvik
