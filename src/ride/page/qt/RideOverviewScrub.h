#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace tarvik {

// A dot of the overview chart's scrub rule: the series it marks and its height.
class RideOverviewDot {
    Q_GADGET
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)
    Q_PROPERTY(double y MEMBER y CONSTANT)

public:
    QString tint;
    double y = 0;

    bool operator==(const RideOverviewDot&) const = default;
};

// The overview chart's scrub rule: its x and its dots.
class RideOverviewScrub {
    Q_GADGET
    Q_PROPERTY(double x MEMBER x CONSTANT)
    Q_PROPERTY(QList<tarvik::RideOverviewDot> dots MEMBER dots CONSTANT)

public:
    double x = 0;
    QList<RideOverviewDot> dots;

    bool operator==(const RideOverviewScrub&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideOverviewDot)
Q_DECLARE_METATYPE(tarvik::RideOverviewScrub)
