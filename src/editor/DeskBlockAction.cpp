/*
 * Gives the localized label of each block command by a plain switch; a value outside the
 * enumerators gives an empty string.
 */
#include "editor/DeskBlockAction.h"

#include "foundation/StringTable.h"

namespace tarvik {

std::string title(DeskBlockAction action)
{
    switch (action) {
    case DeskBlockAction::duplicate: return localizedText("Duplicate");
    case DeskBlockAction::moveLeft: return localizedText("Move left");
    case DeskBlockAction::moveRight: return localizedText("Move right");
    case DeskBlockAction::delete_: return localizedText("Delete");
    }
    return {};
}

} // namespace tarvik
