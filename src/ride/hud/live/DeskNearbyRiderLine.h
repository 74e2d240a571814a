#pragma once

#include "ride/hud/live/DeskNearbyFriendCell.h"

#include <QMetaType>
#include <QString>

namespace tarvik {

// One row of the nearby riders panel as the row view reads it: the rider (or the rider's own
// row), the picked and first-ride marks, the flag, the gap and W/kg, a cheer just received, the
// row's background ("picked", "own", "cheer" or "none") and the friend mark.
class DeskNearbyRiderLine {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(bool own MEMBER own CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(bool picked MEMBER picked CONSTANT)
    Q_PROPERTY(bool rookie MEMBER rookie CONSTANT)
    Q_PROPERTY(QString rookieLabel MEMBER rookieLabel CONSTANT)
    Q_PROPERTY(QString flag MEMBER flag CONSTANT)
    Q_PROPERTY(QString flagTooltip MEMBER flagTooltip CONSTANT)
    Q_PROPERTY(QString gap MEMBER gap CONSTANT)
    Q_PROPERTY(QString wkg MEMBER wkg CONSTANT)
    Q_PROPERTY(QString background MEMBER background CONSTANT)
    Q_PROPERTY(QString cheerGlyph MEMBER cheerGlyph CONSTANT)
    Q_PROPERTY(double cheerKey MEMBER cheerKey CONSTANT)
    Q_PROPERTY(QString cheerTooltip MEMBER cheerTooltip CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
    Q_PROPERTY(QString actionName MEMBER actionName CONSTANT)
    Q_PROPERTY(tarvik::DeskNearbyFriendCell friend MEMBER friendCell CONSTANT)

public:
    QString id;
    bool own = false;
    QString name;
    bool picked = false;
    bool rookie = false;
    QString rookieLabel;
    QString flag; // a file URL, empty for none
    QString flagTooltip;
    QString gap; // empty on the own row
    QString wkg;
    QString background;
    QString cheerGlyph; // empty without a cheer
    double cheerKey = 0;
    QString cheerTooltip;
    QString accessibleName;
    QString actionName;
    DeskNearbyFriendCell friendCell;

    bool operator==(const DeskNearbyRiderLine&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskNearbyRiderLine)
