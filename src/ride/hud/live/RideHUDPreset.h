#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace tarvik {

// One row of the power presets: its slot, share of FTP, watts and zone, and whether the ride's
// target stands on it; the save item keeps the current target in its slot.
class RideHUDPreset {
    Q_GADGET
    Q_PROPERTY(int slot MEMBER slot CONSTANT)
    Q_PROPERTY(int percent MEMBER percent CONSTANT)
    Q_PROPERTY(int watts MEMBER watts CONSTANT)
    Q_PROPERTY(int zone MEMBER zone CONSTANT)
    Q_PROPERTY(QString zoneText MEMBER zoneText CONSTANT)
    Q_PROPERTY(int zoneSlot MEMBER zoneSlot CONSTANT)
    Q_PROPERTY(bool isCurrent MEMBER isCurrent CONSTANT)
    Q_PROPERTY(QVariant target MEMBER target CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString saveLabel MEMBER saveLabel CONSTANT)

public:
    int slot = 0;
    int percent = 0;
    int watts = 0;
    int zone = 0;
    QString zoneText;
    int zoneSlot = 0;
    bool isCurrent = false;
    QVariant target; // the ride's target in watts, or none
    QString label;
    QString saveLabel; // empty when the target is this preset's or none

    bool operator==(const RideHUDPreset&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDPreset)
