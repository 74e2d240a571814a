#pragma once

#include "editor/BlockDraft.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The six blocks of the editor's palette; the value is the index the drag payload carries, and
// the index plus 1 its Alt shortcut digit.
enum class DeskBlockPreset { warmup = 0,
                             steady = 1,
                             intervals = 2,
                             ramp = 3,
                             cooldown = 4,
                             freeRide = 5 };

inline constexpr std::array<DeskBlockPreset, 6> allDeskBlockPresets {
    DeskBlockPreset::warmup, DeskBlockPreset::steady, DeskBlockPreset::intervals,
    DeskBlockPreset::ramp, DeskBlockPreset::cooldown, DeskBlockPreset::freeRide};

namespace DeskBlockPresets {

std::string title(DeskBlockPreset preset);
std::string detail(DeskBlockPreset preset);
// The preset's draft with a new id.
BlockDraft draft(DeskBlockPreset preset);

// The drag payload: "velmora-block:" and the index.
std::string dragPayload(DeskBlockPreset preset);
// The preset of a dropped text; none for anything but a payload with an index from 0 to 5.
std::optional<DeskBlockPreset> decodeDragPayload(std::string_view text);

} // namespace DeskBlockPresets

} // namespace tarvik
