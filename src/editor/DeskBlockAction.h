#pragma once

#include <array>
#include <string>

namespace tarvik {

// The block commands of the timeline's context menu.
enum class DeskBlockAction { duplicate,
                             moveLeft,
                             moveRight,
                             delete_ };

inline constexpr std::array<DeskBlockAction, 4> allDeskBlockActions {DeskBlockAction::duplicate, DeskBlockAction::moveLeft,
                                                                     DeskBlockAction::moveRight, DeskBlockAction::delete_};

// "Duplicate", "Move left", "Move right", "Delete".
std::string title(DeskBlockAction action);

} // namespace tarvik
