#pragma once

#include "design/DeskRangeSliderLogic.h"

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The drag of a DeskRangeSlider: which end moves, the snapped values and the thumb positions.
// The view hands in pointer positions and writes back the range it is given.
class DeskRangeSliderGesture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal boundsLower READ boundsLower WRITE setBoundsLower NOTIFY boundsChanged)
    Q_PROPERTY(qreal boundsUpper READ boundsUpper WRITE setBoundsUpper NOTIFY boundsChanged)
    Q_PROPERTY(qreal step READ step WRITE setStep NOTIFY boundsChanged)
    // True while a drag moves the upper end, false while it moves the lower one, undefined
    // between drags.
    Q_PROPERTY(QVariant draggingUpper READ draggingUpper NOTIFY draggingChanged)

public:
    explicit DeskRangeSliderGesture(QObject* parent = nullptr) : QObject(parent) {}

    qreal boundsLower() const { return lower; }
    void setBoundsLower(qreal v);
    qreal boundsUpper() const { return upper; }
    void setBoundsUpper(qreal v);
    qreal step() const { return stepValue; }
    void setStep(qreal v);
    QVariant draggingUpper() const;

    // Thumb centre of a value in a control of that width.
    Q_INVOKABLE qreal position(qreal value, qreal width) const;
    // One change of a drag: the range to write, as a point (x = lower, y = upper).
    Q_INVOKABLE QPointF change(qreal x, qreal width, qreal rangeLower, qreal rangeUpper);
    Q_INVOKABLE void end();
    // The accessible sliders: one end set, stopping at the other.
    Q_INVOKABLE QPointF withLower(qreal rangeLower, qreal rangeUpper, qreal value) const;
    Q_INVOKABLE QPointF withUpper(qreal rangeLower, qreal rangeUpper, qreal value) const;

signals:
    void boundsChanged();
    void draggingChanged();

private:
    DeskRangeSliderLogic logic() const { return DeskRangeSliderLogic({lower, upper}, stepValue); }

    qreal lower = 0;
    qreal upper = 1;
    qreal stepValue = 1;
    DeskRangeSliderLogic drag {{0, 1}, 1};
};

} // namespace tarvik
