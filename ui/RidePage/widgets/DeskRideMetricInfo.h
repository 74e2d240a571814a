#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One of the numbers a one-number card is made from: its value and what it is.
class DeskRideMetricSource {
    Q_GADGET
    QML_VALUE_TYPE(rideMetricSource)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)

public:
    QString value;
    QString label;

    bool operator==(const DeskRideMetricSource&) const = default;
};

// What a one-number card (decoupling, variability, efficiency) shows: the number and its unit
// (empty: none), what it means, and the numbers it is made from.
class DeskRideMetricInfo {
    Q_GADGET
    QML_VALUE_TYPE(rideMetricInfo)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString unit MEMBER unit CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideMetricSource> sources MEMBER sources CONSTANT)

public:
    QString value;
    QString unit;
    QString text;
    QList<DeskRideMetricSource> sources;

    bool operator==(const DeskRideMetricInfo&) const = default;
};

} // namespace tarvik
