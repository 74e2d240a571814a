/*
 * Turns the pointer positions of a drag into snapped ranges. The first change() after an idle
 * spell starts a drag, later calls carry it on, and end() closes it, so the caller reports no
 * separate start. The view keeps the range itself and passes it in with each call.
 */
#include "DeskRangeSliderGesture.h"

#include <QVariant>

namespace tarvik {

void DeskRangeSliderGesture::setBoundsLower(qreal v)
{
    if (v == lower)
        return;
    lower = v;
    emit boundsChanged();
}

void DeskRangeSliderGesture::setBoundsUpper(qreal v)
{
    if (v == upper)
        return;
    upper = v;
    emit boundsChanged();
}

void DeskRangeSliderGesture::setStep(qreal v)
{
    if (v == stepValue)
        return;
    stepValue = v;
    emit boundsChanged();
}

QVariant DeskRangeSliderGesture::draggingUpper() const
{
    const auto upperEnd = drag.dragging();
    return upperEnd ? QVariant(*upperEnd) : QVariant();
}

qreal DeskRangeSliderGesture::position(qreal value, qreal width) const
{
    return logic().position(value, width);
}

QPointF DeskRangeSliderGesture::change(qreal x, qreal width, qreal rangeLower, qreal rangeUpper)
{
    const bool wasDragging = drag.dragging().has_value();
    // The bounds and step are copied only between drags, so values set mid-drag reach change()
    // with the next drag, while position() uses them at once.
    if (!wasDragging)
        drag = logic();
    const ClosedRange next = drag.dragChanged(x, width, {rangeLower, rangeUpper});
    // Only the move from idle to dragging is announced; end() announces the way back.
    if (!wasDragging && drag.dragging())
        emit draggingChanged();
    return {next.lower, next.upper};
}

void DeskRangeSliderGesture::end()
{
    if (!drag.dragging())
        return;
    drag.dragEnded();
    emit draggingChanged();
}

QPointF DeskRangeSliderGesture::withLower(qreal rangeLower, qreal rangeUpper, qreal value) const
{
    const auto r = DeskRangeSliderLogic::withLower({rangeLower, rangeUpper}, value);
    return {r.lower, r.upper};
}

QPointF DeskRangeSliderGesture::withUpper(qreal rangeLower, qreal rangeUpper, qreal value) const
{
    const auto r = DeskRangeSliderLogic::withUpper({rangeLower, rangeUpper}, value);
    return {r.lower, r.upper};
}

} // namespace tarvik
