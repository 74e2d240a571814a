/*
 * Offers the same entries for every block and only switches them on or off, so the menu keeps its
 * shape.
 */
#include "editor/page/DeskBlockMenuEntry.h"

namespace tarvik {

QList<DeskBlockMenuEntry> DeskBlockMenuEntry::of(std::optional<int> index, int count)
{
    QList<DeskBlockMenuEntry> list;
    for (const DeskBlockAction action : allDeskBlockActions) {
        bool enabled = index.has_value();
        if (action == DeskBlockAction::moveLeft)
            enabled = enabled && *index > 0;
        // With two blocks, index 1 fails 1 < 1 and cannot move right.
        if (action == DeskBlockAction::moveRight)
            enabled = enabled && *index < count - 1;
        // Looked up by the enumerator's value, so the order must match DeskBlockAction.
        static const char* names[] = {"duplicate", "moveLeft", "moveRight", "delete"};
        list.append({QString::fromLatin1(names[static_cast<int>(action)]), QString::fromStdString(tarvik::title(action)), enabled,
                     action == DeskBlockAction::delete_});
    }
    return list;
}

} // namespace tarvik
