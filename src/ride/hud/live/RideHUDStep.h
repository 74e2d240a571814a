#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace tarvik {

// One step of the interval card: the current one (with its time left) or one to come.
class RideHUDStep {
    Q_GADGET
    Q_PROPERTY(QString length MEMBER length CONSTANT)
    Q_PROPERTY(QString target MEMBER target CONSTANT)
    Q_PROPERTY(QVariant cadence MEMBER cadence CONSTANT)
    Q_PROPERTY(QString zoneText MEMBER zoneText CONSTANT)
    Q_PROPERTY(QVariant zoneSlot MEMBER zoneSlot CONSTANT)
    Q_PROPERTY(bool free MEMBER free CONSTANT)
    Q_PROPERTY(QString spoken MEMBER spoken CONSTANT)
    Q_PROPERTY(QString timeLeft MEMBER timeLeft CONSTANT)
    Q_PROPERTY(QString timeLeftSpoken MEMBER timeLeftSpoken CONSTANT)

public:
    QString length;
    QString target;
    QVariant cadence; // text, or none
    QString zoneText;
    QVariant zoneSlot;
    bool free = false; // a free ride step: no zone
    QString spoken;
    QString timeLeft; // the current step's only
    QString timeLeftSpoken;

    bool operator==(const RideHUDStep&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDStep)
