#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The sizes and faces of the line read out at a scrubbed chart position.
class KitChartReadout {
    Q_GADGET
    QML_VALUE_TYPE(kitChartReadout)
    Q_PROPERTY(qreal spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(qreal dotDiameter MEMBER dotDiameter CONSTANT)
    Q_PROPERTY(qreal itemSpacing MEMBER itemSpacing CONSTANT)
    Q_PROPERTY(qreal minimumScale MEMBER minimumScale CONSTANT)
    Q_PROPERTY(QFont timeFont MEMBER timeFont CONSTANT)
    Q_PROPERTY(QFont valueFont MEMBER valueFont CONSTANT)

public:
    qreal spacing = 0;
    qreal dotDiameter = 0;
    qreal itemSpacing = 0;
    qreal minimumScale = 1;
    QFont timeFont;
    QFont valueFont;
};

// The charts of the shared screens for QML: the dash colours (the pattern is
// Desk.dashPattern()) and scrubbing: the rule, its ring, the read-out line and pinches.
class KitCharts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KitCharts(QObject* parent = nullptr) : QObject(parent) {}
    static KitCharts* create(QQmlEngine*, QJSEngine*) { return new KitCharts; }

    Q_INVOKABLE QColor markerColor(bool dark) const;
    Q_INVOKABLE QColor ftpColor(bool dark) const;

    // Where the rule is drawn for a pointer at `x` over a chart `width` wide.
    Q_INVOKABLE qreal ruleX(qreal x, qreal width) const;
    Q_INVOKABLE QColor ringColor(bool dark) const;
    // `fixedSize` is undefined for the standard size.
    Q_INVOKABLE tarvik::KitChartReadout readout(const QVariant& fixedSize) const;
    // Whether a pinch's scale is far enough from 1 to zoom.
    Q_INVOKABLE bool pinchChanged(qreal scale) const;
};

} // namespace tarvik
