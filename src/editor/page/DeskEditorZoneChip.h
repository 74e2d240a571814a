#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One zone chip under a power's slider: a click sets the power to that zone.
class DeskEditorZoneChip {
    Q_GADGET
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString help MEMBER help CONSTANT)
    Q_PROPERTY(QString accessible MEMBER accessible CONSTANT)

public:
    int index = 0;
    QString label; // "Z2"
    QString help;  // the zone's name and range in watts
    QString accessible;

    bool operator==(const DeskEditorZoneChip&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskEditorZoneChip)
