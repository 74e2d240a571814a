#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One line of a chart's hover card: its label and value, its colour key when it has one
// (`keyed`), and the share of its target with the share's colour (empty: none).
class DeskRideHoverLine {
    Q_GADGET
    QML_VALUE_TYPE(rideHoverLine)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(bool keyed MEMBER keyed CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QString share MEMBER share CONSTANT)
    Q_PROPERTY(QColor shareColor MEMBER shareColor CONSTANT)

public:
    QString label;
    QString value;
    bool keyed = false;
    QColor color;
    QString share;
    QColor shareColor;

    bool operator==(const DeskRideHoverLine&) const = default;
};

// The hover card a painted chart hands its view: shown or not, where it stands, its title and
// time, the second it is of, a zone chip and range (empty: none), its lines and a gap sentence
// with its colour (empty: none).
class DeskRideChartHover {
    Q_GADGET
    QML_VALUE_TYPE(rideChartHover)
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
    Q_PROPERTY(double x MEMBER x CONSTANT)
    Q_PROPERTY(double y MEMBER y CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(int second MEMBER second CONSTANT)
    Q_PROPERTY(QString chip MEMBER chip CONSTANT)
    Q_PROPERTY(QColor chipColor MEMBER chipColor CONSTANT)
    Q_PROPERTY(QString range MEMBER range CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideHoverLine> rows MEMBER rows CONSTANT)
    Q_PROPERTY(QString gap MEMBER gap CONSTANT)
    Q_PROPERTY(QColor gapColor MEMBER gapColor CONSTANT)

public:
    bool shown = false;
    double x = 0;
    double y = 0;
    QString title;
    QString time;
    int second = 0;
    QString chip;
    QColor chipColor;
    QString range;
    QList<DeskRideHoverLine> rows;
    QString gap;
    QColor gapColor;

    bool operator==(const DeskRideChartHover&) const = default;
};

} // namespace tarvik
