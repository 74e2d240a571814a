#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One number of the range strip: its title, value and unit (empty: none), and its colour when
// it has one of its own (`inked`; else the strip's ink).
class DeskRideRangeCell {
    Q_GADGET
    QML_VALUE_TYPE(rideRangeCell)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString unit MEMBER unit CONSTANT)
    Q_PROPERTY(bool inked MEMBER inked CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)

public:
    QString title;
    QString value;
    QString unit;
    bool inked = false;
    QColor color;

    bool operator==(const DeskRideRangeCell&) const = default;
};

// The numbers under the profile chart: whether they are of the whole ride, the eyebrow, title
// and span of the ride or the selection, and the cells the strip's width holds.
class DeskRideRangeStripContent {
    Q_GADGET
    QML_VALUE_TYPE(rideRangeStripContent)
    Q_PROPERTY(bool whole MEMBER whole CONSTANT)
    Q_PROPERTY(QString eyebrow MEMBER eyebrow CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString span MEMBER span CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideRangeCell> cells MEMBER cells CONSTANT)

public:
    bool whole = false;
    QString eyebrow;
    QString title;
    QString span;
    QList<DeskRideRangeCell> cells;

    bool operator==(const DeskRideRangeStripContent&) const = default;
};

} // namespace tarvik
