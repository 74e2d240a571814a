#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One climb of the climbs widget: its stretch of the ride in seconds, its category (0 for Cat 4
// up to 4 for HC) with its label, its title and details, and one text per column.
class DeskRideClimbRow {
    Q_GADGET
    QML_VALUE_TYPE(rideClimbRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(int start MEMBER start CONSTANT)
    Q_PROPERTY(int end MEMBER end CONSTANT)
    Q_PROPERTY(int category MEMBER category CONSTANT)
    Q_PROPERTY(QString categoryLabel MEMBER categoryLabel CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString details MEMBER details CONSTANT)
    Q_PROPERTY(QStringList values MEMBER values CONSTANT)

public:
    QString id;
    int start = 0;
    int end = 0;
    int category = 0;
    QString categoryLabel;
    QString title;
    QString details;
    QStringList values;

    bool operator==(const DeskRideClimbRow&) const = default;
};

} // namespace tarvik
