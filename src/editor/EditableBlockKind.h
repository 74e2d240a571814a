#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarvik {

// The four kinds of block the editor offers; a draft keeps the settings of all of them.
enum class EditableBlockKind { steady,
                               ramp,
                               interval,
                               freeRide };

inline constexpr std::array<EditableBlockKind, 4> allEditableBlockKinds {
    EditableBlockKind::steady, EditableBlockKind::ramp, EditableBlockKind::interval, EditableBlockKind::freeRide};

// "steady", "ramp", "interval", "freeRide".
std::string_view toString(EditableBlockKind kind);
std::optional<EditableBlockKind> parseEditableBlockKind(std::string_view text);

} // namespace tarvik
