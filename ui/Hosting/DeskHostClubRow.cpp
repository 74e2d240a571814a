/*
 * Turns a hosting club choice into the value row QML reads, filling members by position, so their
 * declaration order must match this list.
 */
#include "DeskHostClubRow.h"

#include "hosting/DeskHostClubChoice.h"

namespace tarvik {

DeskHostClubRow DeskHostClubRow::of(const DeskHostClubChoice& choice)
{
    return {QString::fromStdString(choice.id), QString::fromStdString(choice.name), QString::fromStdString(choice.initials),
            QColor::fromRgb(choice.color), QString::fromStdString(choice.logo), QString::fromStdString(choice.members),
            choice.selected};
}

} // namespace tarvik
