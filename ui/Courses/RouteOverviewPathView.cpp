#include "RouteOverviewPathView.h"

#include "ride/courses/RouteOutline.h"

#include <QPainter>
#include <QPainterPath>

namespace tarvik {

void RouteOverviewPathView::setHalo(const QColor& value) { if (value != haloColor) { haloColor = value; emit drawingChanged(); } }
void RouteOverviewPathView::setLine(const QColor& value) { if (value != lineColor) { lineColor = value; emit drawingChanged(); } }
void RouteOverviewPathView::setDot(const QColor& value) { if (value != dotColor) { dotColor = value; emit drawingChanged(); } }

void RouteOverviewPathView::paint(QPainter* painter)
{
    const auto course = route();
    if (!course)
        return;
    const auto points = RouteOutline::points(*course, width(), height());
    if (!points)
        return;
    QPainterPath path;
    path.moveTo(points->front().x, points->front().y);
    for (std::size_t i = 1; i < points->size(); ++i)
        path.lineTo((*points)[i].x, (*points)[i].y);
    painter->setRenderHint(QPainter::Antialiasing);
    QPen haloPen(haloColor, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter->strokePath(path, haloPen);
    QPen linePen(lineColor, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter->strokePath(path, linePen);
    painter->setPen(Qt::NoPen);
    painter->setBrush(dotColor);
    painter->drawEllipse(QPointF(points->front().x, points->front().y), 3.5, 3.5);
}

} // namespace tarvik
