#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One number of the hero or the details widget: its field, the short label and the title it
// goes by, the number and unit (empty while the ride has none) and the metric kind it is
// drawn as.
class DeskRideNumber {
    Q_GADGET
    QML_VALUE_TYPE(rideNumber)
    Q_PROPERTY(QString field MEMBER field CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString number MEMBER number CONSTANT)
    Q_PROPERTY(QString unit MEMBER unit CONSTANT)
    Q_PROPERTY(QString metric MEMBER metric CONSTANT)

public:
    QString field;
    QString label;
    QString title;
    QString number;
    QString unit;
    QString metric;

    bool operator==(const DeskRideNumber&) const = default;
};

} // namespace tarvik
