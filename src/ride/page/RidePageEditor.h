#pragma once

#include "ride/analysis/RidePagePreset.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The working copy of a ride page preset while the rider customises it, with every edit the grid,
// the edit cells, the gallery and the field picker make. `original` is the preset as editing began.
struct RidePageEditor {
    static constexpr std::size_t heroLimit = 5;

    RidePagePreset preset;
    RidePagePreset original;

    // As new, the copy gets a fresh "custom-" id and a name that no preset of `existing` has.
    RidePageEditor(const RidePagePreset& editing, const std::vector<RidePagePreset>& existing, bool asNew);

    // The id of the inserted widget; none when the preset holds the kind already.
    std::optional<std::string> insert(RideWidgetKind kind, std::optional<RideWidgetSize> size,
                                      const std::optional<std::string>& before);
    void move(const std::string& id, const std::optional<std::string>& before);
    void remove(const std::string& id);
    void resize(const std::string& id, RideWidgetSize size);
    void toggle(RideField field, const std::string& id);
    void moveField(const std::string& id, int from, int to);
    // The first widget with the id, for settings that write one member.
    RideWidget* widget(const std::string& id);

    bool contains(RideWidgetKind kind) const;
    std::optional<RidePagePreset> shipped() const;
    bool isDirty() const;

    // Whether the rider can turn `field` on or off in `widget`: a hero full of numbers takes
    // no more until one goes.
    static bool canToggle(const RideWidget& widget, RideField field);
    // The name a copy of `preset` takes among `existing`.
    static std::string copyName(const RidePagePreset& preset, const std::vector<RidePagePreset>& existing);

    bool operator==(const RidePageEditor&) const = default;
};

} // namespace tarvik
