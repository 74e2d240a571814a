#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One step of the steps widget as its cards and list show it: its stretch of the ride in
// seconds, its title and time, its power, target and share of the target (-1 without one),
// heart rate, cadence, the fade note, its zone and whether it is work. Numbers as texts, empty
// where the ride has none.
class DeskRideStepRow {
    Q_GADGET
    QML_VALUE_TYPE(rideStepRow)
    Q_PROPERTY(int start MEMBER start CONSTANT)
    Q_PROPERTY(int end MEMBER end CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QString power MEMBER power CONSTANT)
    Q_PROPERTY(QString target MEMBER target CONSTANT)
    Q_PROPERTY(QString targetText MEMBER targetText CONSTANT)
    Q_PROPERTY(double share MEMBER share CONSTANT)
    Q_PROPERTY(QString heartRate MEMBER heartRate CONSTANT)
    Q_PROPERTY(QString cadence MEMBER cadence CONSTANT)
    Q_PROPERTY(QString fade MEMBER fade CONSTANT)
    Q_PROPERTY(int zone MEMBER zone CONSTANT)
    Q_PROPERTY(bool work MEMBER work CONSTANT)

public:
    int start = 0;
    int end = 0;
    QString title;
    QString time;
    QString power;
    QString target;
    QString targetText;
    double share = -1;
    QString heartRate;
    QString cadence;
    QString fade;
    int zone = 0;
    bool work = false;

    bool operator==(const DeskRideStepRow&) const = default;
};

} // namespace tarvik
