/*
 * Paints a course's outline in layers: halo, line, start dot, then an optional fade over all of
 * them. The setters emit `drawingChanged` only for a real change, and paint() draws nothing
 * without a course or outline points.
 */
#include "RouteOverviewPathView.h"

#include "ride/courses/RouteOutline.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tarvik {

void RouteOverviewPathView::setHalo(const QColor& value)
{
    if (value != haloColor) {
        haloColor = value;
        emit drawingChanged();
    }
}

void RouteOverviewPathView::setLine(const QColor& value)
{
    if (value != lineColor) {
        lineColor = value;
        emit drawingChanged();
    }
}

void RouteOverviewPathView::setDot(const QColor& value)
{
    if (value != dotColor) {
        dotColor = value;
        emit drawingChanged();
    }
}

void RouteOverviewPathView::setFade(qreal value)
{
    if (value != fadeShare) {
        fadeShare = value;
        emit drawingChanged();
    }
}

void RouteOverviewPathView::paint(QPainter* painter)
{
    const auto course = route();
    if (!course)
        return;
    // The points come fitted to the item's current size, so they are worked out anew on each
    // paint.
    const auto points = RouteOutline::points(*course, width(), height());
    if (!points)
        return;
    // One open path in course order: a loop is not closed back to its start.
    QPainterPath path;
    path.moveTo(points->front().x, points->front().y);
    for (std::size_t i = 1; i < points->size(); ++i)
        path.lineTo((*points)[i].x, (*points)[i].y);
    painter->setRenderHint(QPainter::Antialiasing);
    QPen haloPen(haloColor, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    haloPen.setMiterLimit(10);
    painter->strokePath(path, haloPen);
    // The 1.5-wide line over the 4-wide halo leaves 1.25 of halo visible on each side.
    painter->strokePath(path, QPen(lineColor, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setPen(Qt::NoPen);
    painter->setBrush(dotColor);
    painter->drawEllipse(QPointF(points->front().x, points->front().y), 3.5, 3.5);
    if (fadeShare > 0) {
        // Keep what is drawn in proportion to a gradient clear at the leading edge.
        QLinearGradient mask(0, 0, width(), 0);
        mask.setColorAt(0, Qt::transparent);
        // A fade of 0.25 on a 400-wide item is fully opaque from x = 100. Gradient stops must lie
        // within 0 to 1, hence the cap.
        mask.setColorAt(std::min<qreal>(fadeShare, 1), Qt::black);
        mask.setColorAt(1, Qt::black);
        // DestinationIn multiplies what is already painted by the mask's alpha, so this must come
        // last; the mask's black never shows.
        painter->setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter->fillRect(QRectF(0, 0, width(), height()), mask);
    }
}

} // namespace tarvik
