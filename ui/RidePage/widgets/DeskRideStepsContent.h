#pragma once

#include "DeskRideStepRow.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A step other than the intervals under the interval cards (warm-up, recoveries, cool-down):
// its title, time, watts and heart rate (empty without one).
class DeskRideOtherStep {
    Q_GADGET
    QML_VALUE_TYPE(rideOtherStep)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QString watts MEMBER watts CONSTANT)
    Q_PROPERTY(QString bpm MEMBER bpm CONSTANT)

public:
    QString title;
    QString time;
    QString watts;
    QString bpm;

    bool operator==(const DeskRideOtherStep&) const = default;
};

// What the steps widget shows: how ("cards", "list" or "table"), the shape of its intervals,
// the number of steps, the interval cards, every step for the list and the other steps.
// Empty (no presentation) for a widget the page does not hold.
class DeskRideStepsContent {
    Q_GADGET
    QML_VALUE_TYPE(rideStepsContent)
    Q_PROPERTY(QString presentation MEMBER presentation CONSTANT)
    Q_PROPERTY(QString shape MEMBER shape CONSTANT)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideStepRow> cards MEMBER cards CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideStepRow> rows MEMBER rows CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideOtherStep> others MEMBER others CONSTANT)

public:
    QString presentation;
    QString shape;
    int count = 0;
    QList<DeskRideStepRow> cards;
    QList<DeskRideStepRow> rows;
    QList<DeskRideOtherStep> others;

    bool operator==(const DeskRideStepsContent&) const = default;
};

} // namespace tarvik
