#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One ride of a service page's "Rides" card: its id, name, the month and day of its date tile
// in the display locale and its length.
class DeskRideUploadRide {
    Q_GADGET
    QML_VALUE_TYPE(rideUploadRide)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString month MEMBER month CONSTANT)
    Q_PROPERTY(QString day MEMBER day CONSTANT)
    Q_PROPERTY(QString duration MEMBER duration CONSTANT)

public:
    QString id;
    QString name;
    QString month;
    QString day;
    QString duration;

    bool operator==(const DeskRideUploadRide&) const = default;
};

} // namespace tarvik
