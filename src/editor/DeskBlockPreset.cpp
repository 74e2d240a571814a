/*
 * Supplies the palette's ready-made blocks: their labels, the drafts they stand for and the text
 * that carries one through a drag. draft() changes only what differs from a default draft, so a
 * changed default in BlockDraft changes presets too. dragPayload() writes the preset's number
 * behind a fixed prefix, and decodeDragPayload() turns such a text back into the preset or refuses
 * it.
 */
#include "editor/DeskBlockPreset.h"

#include "foundation/StringTable.h"

#include <charconv>

namespace tarvik {

namespace {

// Shared by writing and reading, so the two cannot drift apart.
constexpr std::string_view prefix = "velmora-block:";

} // namespace

namespace DeskBlockPresets {

std::string title(DeskBlockPreset preset)
{
    switch (preset) {
    case DeskBlockPreset::warmup: return localizedText("Warm-up");
    case DeskBlockPreset::steady: return localizedText("Steady");
    case DeskBlockPreset::intervals: return localizedText("Intervals");
    case DeskBlockPreset::ramp: return localizedTextWithComment("Ramp", "Workout interval where power rises or falls steadily");
    case DeskBlockPreset::cooldown: return localizedText("Cool-down");
    case DeskBlockPreset::freeRide: return localizedText("Free ride");
    }
    return {};
}

// These texts are written by hand, not derived from draft(); a change to a preset's length or
// power has to be made in both places.
std::string detail(DeskBlockPreset preset)
{
    switch (preset) {
    case DeskBlockPreset::warmup: return "10′ · 45 → 75%";
    case DeskBlockPreset::steady: return "5′ · 75%";
    case DeskBlockPreset::intervals:
        return localizedTextWithComment("4 × 1′ on / 1′ off", "Interval block preset: 4 repeats of 1 minute on, 1 minute off");
    case DeskBlockPreset::ramp: return "5′ · 50 → 90%";
    case DeskBlockPreset::cooldown: return "8′ · 65 → 40%";
    case DeskBlockPreset::freeRide:
        return localizedTextWithComment("10′ · no target", "Free ride block preset: 10 minutes, no power target");
    }
    return {};
}

BlockDraft draft(DeskBlockPreset preset)
{
    BlockDraft d; // the draft defaults: 4 × 60 s at 1.10 / 0.50, low 0.50, high 0.90, power 0.60
    switch (preset) {
    case DeskBlockPreset::warmup:
        d.kind = EditableBlockKind::ramp;
        d.duration = 600;
        d.powerLowFTP = 0.45;
        d.powerHighFTP = 0.75;
        d.rampKind = RampKind::warmup;
        break;
    case DeskBlockPreset::steady:
        d.kind = EditableBlockKind::steady;
        d.duration = 300;
        d.powerFTP = 0.75;
        break;
    case DeskBlockPreset::intervals:
        d.kind = EditableBlockKind::interval;
        // Unused while the kind is interval, where the parts' lengths count: 4 × (60 + 60) = 480
        // s.
        d.duration = 300;
        break;
    case DeskBlockPreset::ramp:
        // Both powers and the ramp kind come from the defaults, 0.50 to 0.90.
        d.kind = EditableBlockKind::ramp;
        d.duration = 300;
        break;
    case DeskBlockPreset::cooldown:
        d.kind = EditableBlockKind::ramp;
        d.duration = 480;
        d.powerLowFTP = 0.65;
        // Low and high are start and end, so a cool-down has the larger value in `powerLowFTP`.
        d.powerHighFTP = 0.40;
        d.rampKind = RampKind::cooldown;
        break;
    case DeskBlockPreset::freeRide:
        d.kind = EditableBlockKind::freeRide;
        d.duration = 600;
        break;
    }
    return d;
}

std::string dragPayload(DeskBlockPreset preset)
{
    return std::string(prefix) + std::to_string(static_cast<int>(preset));
}

std::optional<DeskBlockPreset> decodeDragPayload(std::string_view text)
{
    if (!text.starts_with(prefix))
        return std::nullopt;
    const std::string_view rest = text.substr(prefix.size());
    // Signs are refused up front because from_chars accepts a minus, and "-0" would pass as preset
    // 0.
    if (rest.empty() || rest.front() == '+' || rest.front() == '-')
        return std::nullopt;
    int index = -1;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), index);
    // The number must reach the end of the text: "3" gives the ramp, while "3x", "6" and a number
    // too large for an int give none. The bound of 5 is the last enumerator and must grow with the
    // enum, as the cast below checks nothing.
    if (error != std::errc() || end != rest.data() + rest.size() || index < 0 || index > 5)
        return std::nullopt;
    return static_cast<DeskBlockPreset>(index);
}

} // namespace DeskBlockPresets
} // namespace tarvik
