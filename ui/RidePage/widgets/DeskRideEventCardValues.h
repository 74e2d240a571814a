#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The card of the event a ride belonged to: the event's id, the icon and its tone ("success",
// "warning" or "brand"), the line above the title, the title and who hosted it. Every text
// empty (`id` too) when the ride belonged to none.
class DeskRideEventCardValues {
    Q_GADGET
    QML_VALUE_TYPE(rideEventCard)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT)
    Q_PROPERTY(QString meta MEMBER meta CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString host MEMBER host CONSTANT)

public:
    QString id;
    QString icon;
    QString tone;
    QString meta;
    QString title;
    QString host;

    bool operator==(const DeskRideEventCardValues&) const = default;
};

} // namespace tarvik
