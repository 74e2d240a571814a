#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One best effort of the peak-power widget: its duration's label, the watts, per kilo and share
// of FTP (empty: unknown), and the seconds of the ride it spans.
class DeskRideEffort {
    Q_GADGET
    QML_VALUE_TYPE(rideEffort)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString watts MEMBER watts CONSTANT)
    Q_PROPERTY(QString perKilo MEMBER perKilo CONSTANT)
    Q_PROPERTY(QString ofFTP MEMBER ofFTP CONSTANT)
    Q_PROPERTY(int start MEMBER start CONSTANT)
    Q_PROPERTY(int end MEMBER end CONSTANT)

public:
    QString label;
    QString watts;
    QString perKilo;
    QString ofFTP;
    int start = 0;
    int end = 0;

    bool operator==(const DeskRideEffort&) const = default;
};

// The peak-power widget: whether its cards are compact, and its efforts.
class DeskRidePeakPowerCard {
    Q_GADGET
    QML_VALUE_TYPE(ridePeakPowerCard)
    Q_PROPERTY(bool compact MEMBER compact CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideEffort> efforts MEMBER efforts CONSTANT)

public:
    bool compact = false;
    QList<DeskRideEffort> efforts;

    bool operator==(const DeskRidePeakPowerCard&) const = default;
};

} // namespace tarvik
