/*
 * Paints the logic's picture so that the crop's centre falls on the item's middle and the crop
 * square measures `side`. A change in the logic, side or radius asks for a repaint, and paint()
 * reads the crop afresh.
 */
#include "DeskLogoPlacement.h"

#include "DeskClubLogoLogic.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tarvik {

DeskLogoPlacement::DeskLogoPlacement(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void DeskLogoPlacement::setLogic(DeskClubLogoLogic* value)
{
    if (editor == value)
        return;
    // Without this, the former logic would go on triggering repaints.
    disconnect(watching);
    editor = value;
    if (value)
        watching = connect(value, &DeskClubLogoLogic::changed, this, [this] { update(); });
    emit logicChanged();
    update();
}

void DeskLogoPlacement::setSide(double value)
{
    if (squareSide == value)
        return;
    squareSide = value;
    emit sideChanged();
    update();
}

void DeskLogoPlacement::setRadius(double value)
{
    if (cornerRadius == value)
        return;
    cornerRadius = value;
    emit sideChanged();
    update();
}

void DeskLogoPlacement::paint(QPainter* painter)
{
    if (!editor || editor->image().isNull() || !editor->state().crop)
        return;
    const DeskLogoCrop& crop = *editor->state().crop;
    // Points per image pixel, so the crop square measures `side`.
    const double k = squareSide / (std::min(crop.width, crop.height) / crop.zoom);
    // For a 1000 × 600 picture at zoom 1, centred, with side 240 in a 240 × 240 item, k is 0.4 and
    // the picture lands at (-80, 0), 400 × 240.
    const QRectF drawn(width() / 2 - crop.center.x * k, height() / 2 - crop.center.y * k, crop.width * k, crop.height * k);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (cornerRadius > 0) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(0, 0, width(), height()), cornerRadius, cornerRadius);
        painter->setClipPath(shape);
    }
    // Transparent parts of the picture show white.
    painter->fillRect(drawn, Qt::white);
    painter->drawImage(drawn, editor->image());
}

} // namespace tarvik
