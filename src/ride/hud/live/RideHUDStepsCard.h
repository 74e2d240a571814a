#pragma once

#include "ride/hud/live/RideHUDStep.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace tarvik {

// The interval card of a workout: its name, the step count, the current step and those to come;
// not present for an open-ended ride.
class RideHUDStepsCard {
    Q_GADGET
    Q_PROPERTY(bool present MEMBER present CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString total MEMBER total CONSTANT)
    Q_PROPERTY(QString spoken MEMBER spoken CONSTANT)
    Q_PROPERTY(QVariant current MEMBER current CONSTANT)
    Q_PROPERTY(QList<tarvik::RideHUDStep> rows MEMBER rows CONSTANT)
    Q_PROPERTY(QVariant more MEMBER more CONSTANT)

public:
    bool present = false;
    QString title;
    QString value; // the current step's number
    QString total;
    QString spoken;
    QVariant current; // RideHUDStep, or none past the last
    QList<RideHUDStep> rows;
    QVariant more; // "+3 more", or none

    bool isEmpty() const { return !present; }
    bool operator==(const RideHUDStepsCard&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDStepsCard)
