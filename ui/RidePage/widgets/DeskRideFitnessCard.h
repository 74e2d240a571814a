#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// What the fitness widget shows: fitness and fatigue with their changes over the week, the form
// and its band, the sentence under the spark and the first and last day it spans; nothing
// shown without fitness.
class DeskRideFitnessCard {
    Q_GADGET
    QML_VALUE_TYPE(rideFitnessCard)
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
    Q_PROPERTY(QString fitness MEMBER fitness CONSTANT)
    Q_PROPERTY(QString fatigue MEMBER fatigue CONSTANT)
    Q_PROPERTY(QString form MEMBER form CONSTANT)
    Q_PROPERTY(QString band MEMBER band CONSTANT)
    Q_PROPERTY(QColor bandColor MEMBER bandColor CONSTANT)
    Q_PROPERTY(QString fitnessDelta MEMBER fitnessDelta CONSTANT)
    Q_PROPERTY(QString fatigueDelta MEMBER fatigueDelta CONSTANT)
    Q_PROPERTY(QString sentence MEMBER sentence CONSTANT)
    Q_PROPERTY(QString first MEMBER first CONSTANT)
    Q_PROPERTY(QString last MEMBER last CONSTANT)

public:
    bool shown = false; // the ride has fitness to show
    QString fitness;
    QString fatigue;
    QString form;
    QString band;
    QColor bandColor; // invalid without fitness
    QString fitnessDelta;
    QString fatigueDelta;
    QString sentence;
    QString first;
    QString last;

    bool operator==(const DeskRideFitnessCard&) const = default;
};

} // namespace tarvik
