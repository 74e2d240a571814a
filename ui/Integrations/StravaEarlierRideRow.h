#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One ride of the earlier-rides sheet: its id, title and detail lines and whether its switch is on.
class StravaEarlierRideRow {
    Q_GADGET
    QML_VALUE_TYPE(stravaEarlierRideRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(bool on MEMBER on CONSTANT)

public:
    QString id;
    QString title;
    QString detail;
    bool on = true;

    bool operator==(const StravaEarlierRideRow&) const = default;
};

} // namespace tarvik
