#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// The page bar's undo button while a preset is edited: its title, its help and whether a step
// can be undone.
class RidePageUndoButton {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString help MEMBER help CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)

public:
    QString title;
    QString help; // empty: none
    bool enabled = false;

    bool operator==(const RidePageUndoButton&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RidePageUndoButton)
