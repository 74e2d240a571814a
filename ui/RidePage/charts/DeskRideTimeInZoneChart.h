#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One zone's segment of a time-in-zone bar: where it sits on the bar, whether its chip and
// percent fit under it, their texts, the key a hover names it by and the zone's colour.
class DeskRideZoneSegment {
    Q_GADGET
    QML_VALUE_TYPE(rideZoneSegment)
    Q_PROPERTY(int zone MEMBER zone CONSTANT)
    Q_PROPERTY(double width MEMBER width CONSTANT)
    Q_PROPERTY(double x MEMBER x CONSTANT)
    Q_PROPERTY(bool chip MEMBER chip CONSTANT)
    Q_PROPERTY(bool percent MEMBER percent CONSTANT)
    Q_PROPERTY(QString chipText MEMBER chipText CONSTANT)
    Q_PROPERTY(QString percentText MEMBER percentText CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)

public:
    int zone = 0;
    double width = 0;
    double x = 0;
    bool chip = false;
    bool percent = false;
    QString chipText;
    QString percentText;
    QString key;
    QColor color;

    bool operator==(const DeskRideZoneSegment&) const = default;
};

// One stacked bar of the time-in-zone widget (power, or heart rate): its title and unit, its
// segments and what a screen reader says of it.
class DeskRideZoneBar {
    Q_GADGET
    QML_VALUE_TYPE(rideZoneBar)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString unit MEMBER unit CONSTANT)
    Q_PROPERTY(bool heartRate MEMBER heartRate CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideZoneSegment> segments MEMBER segments CONSTANT)
    Q_PROPERTY(QString accessibility MEMBER accessibility CONSTANT)

public:
    QString title;
    QString unit;
    bool heartRate = false;
    QList<DeskRideZoneSegment> segments;
    QString accessibility;

    bool operator==(const DeskRideZoneBar&) const = default;
};

// The time-in-zone widget: its shown size, the caption under its title (empty: none) and its bars.
class DeskRideTimeInZoneChart {
    Q_GADGET
    QML_VALUE_TYPE(rideTimeInZoneChart)
    Q_PROPERTY(QString size MEMBER size CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideZoneBar> bars MEMBER bars CONSTANT)

public:
    QString size;
    QString caption;
    QList<DeskRideZoneBar> bars;

    bool operator==(const DeskRideTimeInZoneChart&) const = default;
};

// The card over a hovered segment: the zone's chip, name (empty for heart rate), range and time
// line, its left edge over the bar and the zone's colour; not shown when no segment is hovered.
class DeskRideZoneCard {
    Q_GADGET
    QML_VALUE_TYPE(rideZoneCard)
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
    Q_PROPERTY(QString chip MEMBER chip CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString range MEMBER range CONSTANT)
    Q_PROPERTY(QString line MEMBER line CONSTANT)
    Q_PROPERTY(double left MEMBER left CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)

public:
    bool shown = false;
    QString chip;
    QString name;
    QString range;
    QString line;
    double left = 0;
    QColor color;

    bool operator==(const DeskRideZoneCard&) const = default;
};

} // namespace tarvik
