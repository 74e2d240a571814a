#pragma once

#include "editor/DeskBlockAction.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace tarvik {

// One entry of a block's context menu on the timeline: the command it performs, its title and
// whether it can be chosen.
class DeskBlockMenuEntry {
    Q_GADGET
    Q_PROPERTY(QString action MEMBER action CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
    Q_PROPERTY(bool destructive MEMBER destructive CONSTANT)

public:
    QString action; // "duplicate", "moveLeft", "moveRight", "delete"
    QString title;
    bool enabled = false;
    bool destructive = false;

    // The menu of the block at `index` of `count` blocks (none for a block that is gone, whose
    // entries are all off): a block moves only where it has a neighbour.
    static QList<DeskBlockMenuEntry> of(std::optional<int> index, int count);

    bool operator==(const DeskBlockMenuEntry&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskBlockMenuEntry)
