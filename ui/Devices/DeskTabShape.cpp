/*
 * Paints a tab and its panel as one rounded outline. Each setter stores a changed value and emits
 * shapeChanged, which schedules a repaint; paint() then builds the outline afresh through path()
 * and keeps no copy of it.
 */
#include "DeskTabShape.h"

#include "desktop/devices/DeskTabOutline.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tarvik {

DeskTabShape::DeskTabShape(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // This one connection serves all the setters, so a new property repaints as long as it emits
    // shapeChanged.
    connect(this, &DeskTabShape::shapeChanged, this, [this] { update(); });
}

void DeskTabShape::setTab(const QRectF& value)
{
    if (value != tabRect) {
        tabRect = value;
        emit shapeChanged();
    }
}
void DeskTabShape::setPanel(const QRectF& value)
{
    if (value != panelRect) {
        panelRect = value;
        emit shapeChanged();
    }
}
void DeskTabShape::setRadius(qreal value)
{
    if (value != cornerRadius) {
        cornerRadius = value;
        emit shapeChanged();
    }
}
void DeskTabShape::setFillColor(const QColor& value)
{
    if (value != fill) {
        fill = value;
        emit shapeChanged();
    }
}
void DeskTabShape::setStrokeColor(const QColor& value)
{
    if (value != stroke) {
        stroke = value;
        emit shapeChanged();
    }
}
void DeskTabShape::setStrokeWidth(qreal value)
{
    if (value != width) {
        width = value;
        emit shapeChanged();
    }
}

QPainterPath DeskTabShape::path(const QRectF& tab, const QRectF& panel, qreal radius)
{
    const auto toRect = [](const QRectF& r) { return DeskTabOutline::Rect {r.x(), r.y(), r.width(), r.height()}; };
    const auto corners = DeskTabOutline::corners(toRect(tab), toRect(panel), radius);
    QPainterPath outline;
    const auto n = corners.size();
    if (n < 3)
        return outline;
    // Starting halfway along the top edge keeps the seam out of a rounded corner. The loop then
    // visits corners 1, 2 and so on, with 0 last, so the top edge has to run from corner 0 to
    // corner 1.
    QPointF current(tab.center().x(), tab.top());
    outline.moveTo(current);
    // An arc tangent to the line into each corner and the line out of it, as far as both allow.
    for (std::size_t step = 1; step <= n; ++step) {
        const std::size_t k = step % n;
        const QPointF corner(corners[k].x, corners[k].y);
        const QPointF next(corners[(k + 1) % n].x, corners[(k + 1) % n].y);
        const QPointF in = current - corner, out = next - corner;
        const double lenIn = std::hypot(in.x(), in.y()), lenOut = std::hypot(out.x(), out.y());
        // A repeated corner, or an arc before it that used up the whole line, leaves no direction
        // to divide by, so the corner stays sharp.
        if (lenIn < 1e-9 || lenOut < 1e-9) {
            outline.lineTo(corner);
            current = corner;
            continue;
        }
        const QPointF uIn = in / lenIn, uOut = out / lenOut;
        // Rounding can push the product slightly past 1, where acos would give NaN.
        const double cosTheta = std::clamp(uIn.x() * uOut.x() + uIn.y() * uOut.y(), -1.0, 1.0);
        const double theta = std::acos(cosTheta);
        // The distance from the corner to where the arc begins: radius 16 gives 16 at a right
        // angle and about 9.2 at 120 degrees. Straight or folded-back lines get 0.
        double offset = theta > 1e-6 && theta < M_PI - 1e-6 ? corners[k].radius / std::tan(theta / 2) : 0;
        // Only half of the outgoing line may be used, so the next corner has room. On a 20 long
        // line between two corners of radius 16, the first takes 10 and the second finds 10 left
        // as its lenIn.
        offset = std::min({offset, lenIn, lenOut / 2});
        const QPointF start = corner + uIn * offset, end = corner + uOut * offset;
        outline.lineTo(start);
        // A cubic through the corner's tangents approximates the circular arc closely.
        const double kappa = 0.5523 * (theta > 0 ? 1.0 : 0.0);
        outline.cubicTo(start + (corner - start) * kappa * 1.2, end + (corner - end) * kappa * 1.2, end);
        current = end;
    }
    outline.closeSubpath();
    return outline;
}

void DeskTabShape::paint(QPainter* painter)
{
    if (tabRect.isEmpty() || panelRect.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = path(tabRect, panelRect, cornerRadius);
    painter->fillPath(outline, fill);
    if (stroke.alpha() > 0 && width > 0) {
        // The pen is centred on the outline, so half its width, 0.75 by default, falls outside the
        // tab and panel.
        QPen pen(stroke, width);
        pen.setJoinStyle(Qt::RoundJoin);
        painter->strokePath(outline, pen);
    }
}

} // namespace tarvik
