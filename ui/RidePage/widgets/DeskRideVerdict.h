#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One fact chip of the verdict line: its tone ("ok", "warning" or "heartRate"), the lead, the
// figure in ride numerals and the words after it.
class DeskRideVerdictFact {
    Q_GADGET
    QML_VALUE_TYPE(rideVerdictFact)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT)
    Q_PROPERTY(QString lead MEMBER lead CONSTANT)
    Q_PROPERTY(QString figure MEMBER figure CONSTANT)
    Q_PROPERTY(QString trail MEMBER trail CONSTANT)

public:
    QString id;
    QString tone;
    QString lead; // empty: none
    QString figure;
    QString trail;

    bool operator==(const DeskRideVerdictFact&) const = default;
};

// The verdict line: whether every step was on target, the sentence and its facts; nothing shown
// without a verdict.
class DeskRideVerdict {
    Q_GADGET
    QML_VALUE_TYPE(rideVerdict)
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
    Q_PROPERTY(bool allOnTarget MEMBER allOnTarget CONSTANT)
    Q_PROPERTY(QString sentence MEMBER sentence CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideVerdictFact> facts MEMBER facts CONSTANT)

public:
    bool shown = false; // the ride has a verdict
    bool allOnTarget = false;
    QString sentence;
    QList<DeskRideVerdictFact> facts;

    bool operator==(const DeskRideVerdict&) const = default;
};

} // namespace tarvik
