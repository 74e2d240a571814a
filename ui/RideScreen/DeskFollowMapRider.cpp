/*
 * Paints the map's rider marker around the item's centre, from shadow to disc to arrow, and
 * repaints when the colour changes.
 */
#include "DeskFollowMapRider.h"

#include <QPainter>
#include <QPainterPath>

namespace tarvik {

DeskFollowMapRider::DeskFollowMapRider(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setImplicitSize(60, 60);
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
}

void DeskFollowMapRider::setColor(const QColor& c)
{
    if (c == colorValue)
        return;
    colorValue = c;
    emit colorChanged();
    update();
}

void DeskFollowMapRider::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // With the origin in the middle, a larger item keeps the marker centred at its fixed size.
    painter->translate(width() / 2, height() / 2);
    // The shadow: black at 0.4 blurred by 5, 2 down, drawn as rings of falling strength.
    painter->setPen(Qt::NoPen);
    constexpr int steps = 10;
    // Radii shrink from 19.5 to 15, each disc at alpha 10 of 255. They overlap, so the rim gets
    // one layer and the middle all ten.
    for (int i = steps; i >= 1; --i) {
        const double spread = 5.0 * i / steps;
        painter->setBrush(QColor(0, 0, 0, static_cast<int>(0.4 * 255 / steps)));
        painter->drawEllipse(QPointF(0, 2), 17 + spread - 2.5, 17 + spread - 2.5);
    }
    painter->setBrush(Qt::white);
    painter->drawEllipse(QPointF(0, 0), 17, 17);
    QPainterPath arrow;
    arrow.moveTo(0, -10);
    arrow.lineTo(8.5, 8);
    // The notch in the tail, 4.5 above the two rear corners.
    arrow.lineTo(0, 3.5);
    arrow.lineTo(-8.5, 8);
    arrow.closeSubpath();
    painter->setBrush(colorValue);
    painter->drawPath(arrow);
}

} // namespace tarvik
