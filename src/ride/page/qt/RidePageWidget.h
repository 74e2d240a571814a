#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace tarvik {

// One number a hero or details widget shows: its field, its title and its value in the ride.
class RidePageWidgetField {
    Q_GADGET
    Q_PROPERTY(QString field MEMBER field CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString metric MEMBER metric CONSTANT)

public:
    QString field;
    QString title;
    QString value;  // empty without a ride or a value
    QString metric; // the metric kind whose tile and tint the field wears ("power", ...)

    bool operator==(const RidePageWidgetField&) const = default;
};

// A widget of the page as its settings hold it; every text empty (`id` too) for a widget the
// page does not hold.
class RidePageWidget {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString size MEMBER size CONSTANT)
    Q_PROPERTY(QString banner MEMBER banner CONSTANT)
    Q_PROPERTY(QString stepsStyle MEMBER stepsStyle CONSTANT)
    Q_PROPERTY(bool tools MEMBER tools CONSTANT)
    Q_PROPERTY(QList<tarvik::RidePageWidgetField> fields MEMBER fields CONSTANT)

public:
    QString id;
    QString kind;
    QString title;
    QString size;
    QString banner;
    QString stepsStyle;
    bool tools = false;
    QList<RidePageWidgetField> fields;

    bool operator==(const RidePageWidget&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RidePageWidgetField)
Q_DECLARE_METATYPE(tarvik::RidePageWidget)
