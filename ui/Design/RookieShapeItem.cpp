/*
 * Turns the segment list from RookieMark into a painter path and fills it with one colour. The
 * path is rebuilt on every paint, so it follows the item's current width.
 */
#include "RookieShapeItem.h"

#include "design/RookieMark.h"

#include <QPainter>

namespace tarvik {

RookieShapeItem::RookieShapeItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(14, 14);
}

void RookieShapeItem::setColor(const QColor& c)
{
    if (c == colorValue)
        return;
    colorValue = c;
    emit colorChanged();
    update();
}

QPainterPath RookieShapeItem::path(const QRectF& rect)
{
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    const double dx = rect.x();
    const double dy = rect.y();
    // Only the width reaches the segment list; the rect's height has no effect. Its corner is
    // added to each point, control points included, since the segments start from zero.
    for (const auto& s : RookieMark::segments(rect.width(), 7)) {
        switch (s.kind) {
        case RookieMark::Segment::Kind::move: p.moveTo(s.x + dx, s.y + dy); break;
        case RookieMark::Segment::Kind::line: p.lineTo(s.x + dx, s.y + dy); break;
        case RookieMark::Segment::Kind::quad: p.quadTo(s.cx + dx, s.cy + dy, s.x + dx, s.y + dy); break;
        case RookieMark::Segment::Kind::close: p.closeSubpath(); break;
        }
    }
    return p;
}

void RookieShapeItem::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path(QRectF(0, 0, width(), height())), colorValue);
}

} // namespace tarvik
